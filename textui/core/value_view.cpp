/*
 * Keeps a number with two separate fallback copies: SaveUndo and Undo work on one, SaveReset and
 * Reset on the other. Saved as 5 with SaveReset and then changed to 9, the value goes back to 5 on
 * Reset, and UndoValue stays as it was.
 */
#include "textui/core/value_view.h"
#include "textui/core/object_type.h"

namespace mivo {

ValueView::ValueView(const ScreenRect& bounds, const ScreenRect& hitRect, std::string_view caption,
                     std::vector<uint8_t> image, std::vector<uint8_t> selectedImage,
                     bool trackPress, uint16_t typeNumber)
    : View(bounds, hitRect, caption, std::move(image), std::move(selectedImage), trackPress,
           TypeOr(typeNumber, ObjectType::ValueView)) {}

void ValueView::SaveUndo() { UndoValue = Value; }
void ValueView::Undo() { Value = UndoValue; }

void ValueView::Reset() {
  // The value is restored before Hide and Show, so they already run with it in place. Undo, in
  // contrast, changes the value alone.
  Value = ResetValue;
  Hide();
  Show();
}

void ValueView::GetText(std::string& text) { text = std::to_string(Value); }
bool ValueView::IsTrue() { return Value != 0; }
int16_t ValueView::GetValue() { return Value; }
double ValueView::GetReal() { return Value; }
void ValueView::SaveReset() { ResetValue = Value; }

}  // namespace mivo
