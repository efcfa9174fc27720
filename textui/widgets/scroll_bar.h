// ScrollBar: a one-cell-wide horizontal or vertical bar with an arrow at each end, a
// shaded track and a thumb that shows Value between Min and Max. The mouse steps it by 1
// on the arrows, by PageStep on the track, or drags the thumb; every change is reported
// through Action, so the view that owns the bar can follow.
#pragma once

#include <cstdint>
#include <string_view>

#include "textui/core/action_view.h"
#include "textui/core/look.h"

namespace mivo {

class ScrollBar : public ActionView {
 public:
  // Bounds (x, y, x + length, y) when horizontal, (x, y, x, y + length) when vertical.
  // The bar is drawn in the normal attribute of the look; the selected one is not used.
  ScrollBar(int16_t x, int16_t y, int16_t length, int16_t pageStep, int32_t min, int32_t max,
            int32_t value, bool horizontal, const ControlLook& look, std::string_view caption,
            uint16_t typeNumber = 0);

  void SetRange(int32_t min, int32_t max);
  void SetValue(int32_t value);
  int16_t GetValue() const { return static_cast<int16_t>(Value); }
  void SetBounds(int16_t x, int16_t y, int16_t length);
  // What an owner calls when it grows: hide, drop the saved images, new bounds.
  void Resize(int16_t x, int16_t y, int16_t length);

  void Draw() override;
  void MoveBy(int16_t dx, int16_t dy) override;
  void Click(int16_t x, int16_t y) override;

  // The thumb's cell, 0-based, from Value (computed when not valid).
  void ComputeThumb();
  int16_t ThumbColumn() { return (ComputeThumb(), ThumbX - 1); }
  int16_t ThumbRow() { return (ComputeThumb(), ThumbY - 1); }

  int32_t Min;
  int32_t Max;
  int32_t Value;
  int16_t PageStep;
  uint8_t Horizontal;
  uint8_t EndArrow;
  uint8_t StartArrow;
  uint8_t BarColor;
  uint8_t ThumbX = 0, ThumbY = 0;  // 1-based
  bool ThumbValid = false;

 private:
  void PutCell(int column, int row, uint8_t character);
  void DrawThumb();
  void EraseThumb();
  // Changes Value and shows the new thumb; answers whether it changed.
  bool Change(int32_t value);
  void Drag();
  // The value for a cell of the track along the bar's axis.
  int32_t ValueAt(int cell) const;
};

}  // namespace mivo
