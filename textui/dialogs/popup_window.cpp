/*
 * Saves the screen cells under a window at its first Redraw and copies them back in Remove. A
 * filled SaveUnder therefore also marks the window as being on screen. The size is computed once,
 * at construction, which holds because Move and MoveBy do nothing.
 */
#include "textui/dialogs/popup_window.h"

#include <algorithm>

#include "textui/core/mouse.h"
#include "textui/core/object_type.h"
#include "textui/core/screen.h"
#include "textui/core/screen_rects.h"

namespace mivo {

PopupWindow::PopupWindow(std::string_view title, const ScreenRect& bounds, const WindowLook& look,
                         uint16_t typeNumber)
    : Window(title, bounds, look, TypeOr(typeNumber, ObjectType::PopupWindow)),
      SaveUnderSize(uint16_t(RectBytes(SaveUnderRect()))) {}

// The shadow column and row are saved too; at the screen's last column or row there is no
// shadow cell to save.
ScreenRect PopupWindow::SaveUnderRect() const {
  ScreenRect rect = Bounds;
  rect.X2 = int16_t(std::min<int>(rect.X2 + 1, MaxCol));
  rect.Y2 = int16_t(std::min<int>(rect.Y2 + 1, MaxRow));
  return rect;
}

void PopupWindow::Done(bool dispose) {
  Title.clear();
  Image.clear();
  Remove();
  SaveUnder.clear();
  if (TopWindow) TopWindow->DrawTitleActive();
  BaseObject::Done(dispose);
}

void PopupWindow::MoveBy(int16_t, int16_t) {}

void PopupWindow::Move(int16_t, int16_t) {}

void PopupWindow::Redraw() {
  MouseHidden hidden;
  // A repaint while the window is shown must not save again, or its own cells would become the
  // background.
  if (SaveUnder.empty()) {
    SaveUnder.resize(SaveUnderSize);
    SaveRect(SaveUnderRect(), SaveUnder.data());
  }
  Window::Redraw();
}

void PopupWindow::DrawTitleInactive() {
  // The image is taken before Remove puts the old cells back over the window.
  SaveImage();
  Remove();
}

void PopupWindow::Remove() {
  MouseHidden hidden;
  if (InStack()) UnlinkWindow();
  if (!SaveUnder.empty()) {
    RestoreRect(SaveUnderRect(), SaveUnder.data());
    SaveUnder.clear();
  }
}

}  // namespace mivo
