// ScreenRect: a rectangle of screen cells, 0-based column and row of its top-left and
// bottom-right cells, both corners included.
#pragma once

#include <cstdint>

namespace mivo {

struct ScreenRect {
  int16_t X1 = 0;
  int16_t Y1 = 0;
  int16_t X2 = 0;
  int16_t Y2 = 0;
  int Width() const { return X2 - X1 + 1; }
  int Height() const { return Y2 - Y1 + 1; }
  bool operator==(const ScreenRect&) const = default;
};

// A cell: its 0-based column and row.
struct ScreenPoint {
  int16_t X = 0;
  int16_t Y = 0;
};

}  // namespace mivo
