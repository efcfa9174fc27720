// PopupWindow: a window that saves the screen cells under itself and its shadow when it
// is drawn and puts them back when it leaves, so nothing below it is redrawn. It never
// moves, and it leaves the screen when another window comes on top of it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "textui/core/window.h"

namespace mivo {

class PopupWindow : public Window {
 public:
  PopupWindow(std::string_view title, const ScreenRect& bounds, const WindowLook& look,
              uint16_t typeNumber = 0);

  void Done(bool dispose = false) override;
  void MoveBy(int16_t dx, int16_t dy) override;
  void Move(int16_t x, int16_t y) override;
  void Redraw() override;
  void DrawTitleInactive() override;
  void Remove() override;

  std::vector<uint8_t> SaveUnder;  // empty while the window is off screen
  uint16_t SaveUnderSize;

 protected:
  // Bounds widened by the shadow column and row, as far as the screen reaches.
  ScreenRect SaveUnderRect() const;
};

}  // namespace mivo
