#include "textui/dialogs/check_box.h"

#include <string>

#include "textui/core/object_type.h"
#include "textui/core/text_state.h"

namespace mivo {

namespace {
ScreenRect LineRect(int16_t x, int16_t y, std::string_view caption) {
  return ScreenRect{int16_t(x + 1), y, int16_t(x + int(caption.size()) + 5), y};
}

// The opening bracket and the mark.
ScreenRect MarkRect(int16_t x, int16_t y) {
  return ScreenRect{int16_t(x + 1), y, int16_t(x + 2), y};
}
}  // namespace

CheckBox::CheckBox(int16_t x, int16_t y, bool checked, std::string_view caption, char checkedChar,
                   char uncheckedChar, const CheckBoxLook& look, bool trackPress,
                   uint16_t typeNumber)
    : ValueView(LineRect(x, y, caption), MarkRect(x, y), "[ ] " + std::string(caption), {}, {},
                trackPress, TypeOr(typeNumber, ObjectType::CheckBox)),
      CheckedChar(checkedChar),
      UncheckedChar(uncheckedChar),
      CheckedMarkAttr(look.CheckedMark.Pick()),
      UncheckedMarkAttr(look.UncheckedMark.Pick()),
      SelectedAttr(look.Selected.Pick()),
      NormalAttr(look.Normal.Pick()) {
  Value = checked ? 1 : 0;
  ResetValue = Value;
}

void CheckBox::WriteLine(uint8_t attribute) {
  WriteOnScreen(Bounds.X1 + 1, Bounds.Y1 + 1, Caption, attribute);
  WriteMark(attribute);
}

void CheckBox::WriteMark(uint8_t attribute) {
  WriteOnScreen(Bounds.X1 + 2, Bounds.Y1 + 1, std::string(1, Mark()), attribute);
}

void CheckBox::Draw() {
  WriteLine(NormalAttr);
  SaveImage();
}

// Drawn afresh every time, never cached, so it always shows the current mark.
void CheckBox::DrawSelected() { WriteLine(SelectedAttr); }

void CheckBox::ShowNormal() {
  if (!Shown) return;
  Image.clear();
  Draw();
}

void CheckBox::Show() {
  View::Show();
  if (Shown) WriteMark(IsTrue() ? CheckedMarkAttr : UncheckedMarkAttr);
}

// The look Show gives, drawn in place: showing the box again would take its own cells as
// the background to put back when it is hidden.
void CheckBox::Click(int16_t, int16_t) {
  if (!Shown) return;
  Value = IsTrue() ? 0 : 1;
  Image.clear();
  Draw();
  WriteMark(IsTrue() ? CheckedMarkAttr : UncheckedMarkAttr);
}

void SetChecked(CheckBox& box, bool checked) { box.Value = checked ? 1 : 0; }

}  // namespace mivo
