/*
 * Puts up a centred dialog with one usable button and keeps the mouse cursor visible meanwhile.
 * Activate notes the show count and raises it above zero; Remove and Done lower it to the noted
 * value again. Activate has to come first, as the noted value is 0 until then.
 */
#include "textui/widgets/alert_box.h"

#include "textui/core/colors.h"
#include "textui/core/mouse.h"
#include "textui/core/object_type.h"
#include "textui/core/screen.h"

namespace mivo {
namespace {

ScreenRect Centred(int16_t width, int16_t height) {
  auto x = static_cast<int16_t>((ScreenCols - width) / 2);
  auto y = static_cast<int16_t>((ScreenRows - height) / 2);
  // The far corner is x + width, not x + width - 1: on 80 columns a width of 13 gives columns 33
  // to 46.
  return ScreenRect{x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)};
}

}  // namespace

AlertBox::AlertBox(int16_t width, int16_t height, int16_t okX, int16_t okY, const AttrPair& first,
                   const AttrPair& second, uint16_t typeNumber)
    : Dialog(Centred(width, height),
             DialogButtonPlaces{.Cancel = {}, .Reset = {}, .Ok = {okX, okY}}, "!!! ALERT !!!",
             WindowLook{.FrameStyle = DoubleFrame,
                        .Frame = first,
                        .Interior = first,
                        .Title = second,
                        .Spare = second,
                        .TitlePos = TitleTopCentre},
             TypeOr(typeNumber, ObjectType::AlertBox)) {
  ResetButton.Disable();
  CancelButton.Disable();
  OkButton.NormalAttr = first.Pick();
  OkButton.SelectedAttr = second.Pick();
}

void AlertBox::Activate() {
  // The qualified name is the toolkit's function; the bare one is the member, which hides it.
  MouseShowCount = static_cast<int16_t>(mivo::MouseShowCount());
  while (mivo::MouseShowCount() <= 0) ShowMouse();
  Dialog::Activate();
}

void AlertBox::Remove() {
  while (mivo::MouseShowCount() > MouseShowCount) HideMouse();
  Dialog::Remove();
}

void AlertBox::Done(bool dispose) {
  // Disposal waits for the last call, because the loop below still reads a member of this object.
  Dialog::Done(false);
  while (mivo::MouseShowCount() > MouseShowCount) HideMouse();
  BaseObject::Done(dispose);
}

void Alert(std::string_view message) {
  auto n = static_cast<int16_t>(message.size());
  auto* box = new AlertBox(static_cast<int16_t>(n + 4), 7, static_cast<int16_t>((n + 4) / 2), 4,
                           {Colors::BlackOnGrey, Colors::YellowOnRed},
                           {Colors::GreyOnBlack, Colors::WhiteOnBlue});
  AddText(*box, 3, 2, message);
  box->Activate();
  box->Execute(0, 0);
}

}  // namespace mivo
