/*
 * Holds the mouse state that the program queries and turns reports in cells into pixel positions
 * and event bits. Report, reached from the input pump, compares each report with the stored state
 * and calls the handler for the events in its mask. GetState runs that same pump first, so the
 * handler may be called during a query.
 */
#include "platform/terminal/mouse_driver.h"

#include "platform/terminal/pc.h"

namespace mivo {

namespace {
constexpr int PollWaitMs = 10;  // a position query waits this long for input
}

uint16_t MouseDriver::Reset() {
  cursorCount_ = -1;
  mask_ = 0;
  handler_ = nullptr;
  // For 80 x 25 cells this is 640 x 200 pixels: ranges 0..639 and 0..199, position 320, 100. The
  // buttons keep their state, since the next report is compared with them.
  uint16_t width = uint16_t(pc_.Page().Columns() * 8);
  uint16_t height = uint16_t(pc_.Page().Rows() * 8);
  xMin_ = 0;
  xMax_ = uint16_t(width - 1);
  yMin_ = 0;
  yMax_ = uint16_t(height - 1);
  x_ = uint16_t(width / 2);
  y_ = uint16_t(height / 2);
  return present_ ? 0xFFFF : 0;
}

void MouseDriver::GetState(uint16_t& buttons, uint16_t& x, uint16_t& y) {
  pc_.PumpInput(PollWaitMs);
  buttons = buttons_;
  x = x_;
  y = y_;
}

uint16_t MouseDriver::Clamp(uint16_t value, uint16_t min, uint16_t max) const {
  return value < min ? min : value > max ? max : value;
}

void MouseDriver::SetPosition(uint16_t x, uint16_t y) {
  x_ = Clamp(x, xMin_, xMax_);
  y_ = Clamp(y, yMin_, yMax_);
}

void MouseDriver::SetHorizontalRange(uint16_t min, uint16_t max) {
  xMin_ = min;
  xMax_ = max;
  // A narrower range may move the position at once, but the handler is not told.
  x_ = Clamp(x_, xMin_, xMax_);
}

void MouseDriver::SetVerticalRange(uint16_t min, uint16_t max) {
  yMin_ = min;
  yMax_ = max;
  y_ = Clamp(y_, yMin_, yMax_);
}

void MouseDriver::SetEventHandler(uint16_t mask, MouseEventHandler handler) {
  mask_ = mask;
  handler_ = handler;
}

void MouseDriver::Report(uint16_t column, uint16_t row, uint16_t buttons) {
  if (!present_) return;
  // Clamping comes before the comparison, so motion beyond the range that leaves the clamped
  // position unchanged does not count as Moved.
  uint16_t x = Clamp(uint16_t(column * 8), xMin_, xMax_);
  uint16_t y = Clamp(uint16_t(row * 8), yMin_, yMax_);
  uint16_t events = 0;
  if (x != x_ || y != y_) events |= MouseEvent::Moved;
  static constexpr uint16_t Pressed[3] = {MouseEvent::LeftPressed, MouseEvent::RightPressed,
                                          MouseEvent::MiddlePressed};
  static constexpr uint16_t Released[3] = {MouseEvent::LeftReleased, MouseEvent::RightReleased,
                                           MouseEvent::MiddleReleased};
  for (int b = 0; b < 3; ++b) {
    bool was = (buttons_ >> b) & 1, is = (buttons >> b) & 1;
    if (is && !was) events |= Pressed[b];
    if (was && !is) events |= Released[b];
  }
  // Stored before the handler runs, so that a position the handler sets is not overwritten
  // afterwards.
  x_ = x;
  y_ = y;
  buttons_ = buttons & 7;
  if (handler_ && (events & mask_)) handler_(uint16_t(events & mask_), buttons_, x_, y_);
}

}  // namespace mivo
