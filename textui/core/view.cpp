/*
 * Paints a view from a cached cell image, or through the virtual Draw and DrawSelected when there
 * is none, and puts back the cells underneath when it is hidden. Show must save Background before
 * it paints, and Hide uses that copy up. ShowSelected and ShowNormal then swap looks in place
 * without touching Background. Image, SelectedImage and Background are all captured from Bounds at
 * ImageSize bytes, two per cell.
 */
#include "textui/core/view.h"

#include "base/text_limits.h"

#include "textui/core/mouse.h"
#include "textui/core/object_type.h"
#include "textui/core/screen_rects.h"
#include "textui/core/screen_services.h"

namespace mivo {

namespace {
// Allocates only on the first save; later saves overwrite the same buffer. An image passed to the
// constructor is never resized here, so it must already hold size bytes.
void SaveLook(const ScreenRect& bounds, std::vector<uint8_t>& buffer, uint16_t size) {
  if (buffer.empty()) buffer.resize(size);
  SaveRect(bounds, buffer.data());
}
}  // namespace

View::View(const ScreenRect& bounds, const ScreenRect& hitRect, std::string_view caption,
           std::vector<uint8_t> image, std::vector<uint8_t> selectedImage, bool trackPress,
           uint16_t typeNumber)
    : BaseObject(TypeOr(typeNumber, ObjectType::View)),
      Bounds(bounds),
      HitRect(hitRect),
      Image(std::move(image)),
      SelectedImage(std::move(selectedImage)),
      ImageSize(uint16_t(bounds.Width() * bounds.Height() * 2)),
      Caption(caption.substr(0, MaxTextLength)),
      TrackPress(trackPress) {}

void View::Done(bool dispose) {
  Hide();
  Disabled = true;
  BaseObject::Done(dispose);
}

void View::Show() {
  if (Disabled) return;
  MouseHidden hidden;
  Shown = true;
  SaveBackground();
  if (!Image.empty())
    RestoreRect(Bounds, Image.data());
  else
    Draw();
}

void View::Draw() {}

void View::Hide() {
  MouseHidden hidden;
  if (!Background.empty()) {
    RestoreRect(Bounds, Background.data());
    Background = {};
  }
  // Dropping the normal image makes the next Show call Draw again, so changed content appears.
  // SelectedImage survives hiding.
  Image = {};
  Shown = false;
}

void View::ShowSelected() {
  if (!Shown) return;
  MouseHidden hidden;
  if (!SelectedImage.empty())
    RestoreRect(Bounds, SelectedImage.data());
  else
    DrawSelected();
}

void View::ShowNormal() {
  if (!Shown) return;
  MouseHidden hidden;
  if (!Image.empty())
    RestoreRect(Bounds, Image.data());
  else
    Draw();
}

void View::DrawSelected() {}

bool View::HitTest(int16_t x, int16_t y) {
  return Shown && !Disabled && PixelInRect(HitRect, x, y);
}

// Changes coordinates only and repaints nothing. Hide a shown view first, because Hide restores
// Background at the current Bounds.
void View::MoveBy(int16_t dx, int16_t dy) {
  for (ScreenRect* rect : {&Bounds, &HitRect}) {
    rect->X1 = int16_t(rect->X1 + dx);
    rect->X2 = int16_t(rect->X2 + dx);
    rect->Y1 = int16_t(rect->Y1 + dy);
    rect->Y2 = int16_t(rect->Y2 + dy);
  }
}

void View::MoveTo(int16_t x, int16_t y) { MoveBy(int16_t(x - Bounds.X1), int16_t(y - Bounds.Y1)); }

void View::Click(int16_t, int16_t) { ShowSelected(); }
void View::SaveUndo() {}
void View::Undo() {}
void View::Reset() {}
void View::HandleKey(KeyCode) {}

void View::SaveImage() { SaveLook(Bounds, Image, ImageSize); }
void View::SaveSelectedImage() { SaveLook(Bounds, SelectedImage, ImageSize); }
void View::SaveBackground() { SaveLook(Bounds, Background, ImageSize); }

void View::Enable() { Disabled = false; }

void View::Disable() {
  if (Shown) Hide();
  Disabled = true;
}

void View::TrackClick(int16_t x, int16_t y) {
  if (!TrackPress) {
    Click(x, y);
    return;
  }
  ShowSelected();
  bool inside = true;
  while (AnyButtonDown()) {
    bool now = PixelInRect(HitRect, GetMouseX(), GetMouseY());
    // Repaints only when the pointer crosses the edge of HitRect, not on each pass of the loop.
    if (now && !inside) ShowSelected();
    if (!now && inside) ShowNormal();
    inside = now;
  }
  // Releasing outside cancels the click; the normal look was already restored on leaving.
  if (inside) {
    ShowNormal();
    Click(int16_t(GetMouseX()), int16_t(GetMouseY()));
  }
}

}  // namespace mivo
