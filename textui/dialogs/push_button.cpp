/*
 * Draws a caption in one of two attributes picked at construction and keeps an image of each look.
 * The two drawing methods share one helper and differ in the attribute and in the image they save.
 * A command button adds an Action that hands its own address to Link.
 */
#include "textui/dialogs/push_button.h"

#include "textui/core/object_type.h"
#include "textui/core/text_state.h"

namespace mivo {

namespace {
ScreenRect CaptionRect(int16_t x, int16_t y, std::string_view caption) {
  // X2 is inclusive: a caption of 4 characters at x = 10 ends at column 13.
  return ScreenRect{x, y, int16_t(x + int(caption.size()) - 1), y};
}

void WriteCaption(const View& view, uint8_t attribute) {
  WriteOnScreen(view.Bounds.X1 + 1, view.Bounds.Y1 + 1, view.Caption, attribute);
}
}  // namespace

PushButton::PushButton(int16_t x, int16_t y, std::string_view caption, const ControlLook& look,
                       bool trackPress, uint16_t typeNumber)
    : ActionView(CaptionRect(x, y, caption), caption, {}, {}, trackPress,
                 TypeOr(typeNumber, ObjectType::PushButton)),
      NormalAttr(look.Normal.Pick()),
      SelectedAttr(look.Selected.Pick()) {}

void PushButton::Draw() {
  WriteCaption(*this, NormalAttr);
  SaveImage();
}

void PushButton::DrawSelected() {
  WriteCaption(*this, SelectedAttr);
  SaveSelectedImage();
}

CommandButton::CommandButton(int16_t x, int16_t y, std::string_view caption,
                             const ControlLook& look, bool trackPress, BaseObject* link,
                             uint16_t typeNumber)
    : PushButton(x, y, caption, look, trackPress, TypeOr(typeNumber, ObjectType::CommandButton)) {
  Link = link;
}

void CommandButton::Action() {
  // Notify gets the address of this local, so the receiver must read the pointer during the call
  // and take it as a View*. Link must not be null by then.
  void* sender = static_cast<View*>(this);
  Link->Notify(0, CommandButtonPressed, &sender);
}

}  // namespace mivo
