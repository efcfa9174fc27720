// Small services of the screen: hit-testing a mouse position, trimming a text, the beep
// and the cascade of new windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "textui/core/screen_rect.h"

namespace mivo {

// The mouse pixel (x, y) lies in the rectangle's cells.
bool PixelInRect(const ScreenRect& rect, int x, int y);
std::string TrimRight(std::string_view text);
void Beep();
// The next rectangle of the window cascade: (n + 3, n + 3, n + 53, n + 17), then n
// advances by 2 modulo 7.
void NextWindowRect(ScreenRect& rect);
// Start-up: the cascade begins again at 0.
void ResetWindowCascade();

}  // namespace mivo
