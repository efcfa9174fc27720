/*
 * Holds the hit test, the trimming, the beep and the window cascade, whose counter is the one
 * state kept here between calls.
 */
#include "textui/core/screen_services.h"

#include "textui/core/console.h"
#include "textui/core/mouse.h"

namespace mivo {

namespace {
uint8_t cascade = 0;  // the window-cascade counter
}

bool PixelInRect(const ScreenRect& rect, int x, int y) {
  // Whole cells are compared: pixels 16 to 23 are all column 2.
  int column = CellOfPixel(x), row = CellOfPixel(y);
  return column >= rect.X1 && column <= rect.X2 && row >= rect.Y1 && row <= rect.Y2;
}

std::string TrimRight(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  // An empty or all-blank text has no last non-blank and gives an empty string; only spaces are
  // trimmed, not tabs.
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

void Beep() { Console().Write("\a"); }

void NextWindowRect(ScreenRect& rect) {
  int16_t n = cascade;
  rect = ScreenRect{int16_t(n + 3), int16_t(n + 3), int16_t(n + 53), int16_t(n + 17)};
  // The counter runs 0, 2, 4, 6, 1, 3, 5 and then repeats, giving seven different places.
  cascade = uint8_t((cascade + 2) % 7);
}

void ResetWindowCascade() { cascade = 0; }

}  // namespace mivo
