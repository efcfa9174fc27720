// The mouse driver (interrupt 33h) of the stand-in PC: reset, show and hide counter,
// position and buttons in text-mode pixels (8 per cell both ways), set position, ranges
// and an event handler. The handler is called from the PC's input pump (there are no
// interrupts), with the event bits, buttons and position. No cursor cell is drawn in the
// page: the terminal's own pointer shows where the mouse is.
#pragma once

#include <cstdint>

namespace mivo {

class Pc;

// Event bits of the handler mask and of the events it receives.
namespace MouseEvent {
inline constexpr uint16_t Moved = 1;
inline constexpr uint16_t LeftPressed = 2;
inline constexpr uint16_t LeftReleased = 4;
inline constexpr uint16_t RightPressed = 8;
inline constexpr uint16_t RightReleased = 16;
inline constexpr uint16_t MiddlePressed = 32;
inline constexpr uint16_t MiddleReleased = 64;
}  // namespace MouseEvent

using MouseEventHandler = void (*)(uint16_t events, uint16_t buttons, uint16_t x, uint16_t y);

class MouseDriver {
 public:
  MouseDriver(Pc& pc, bool present) : pc_(pc), present_(present) {}

  // Function 0: answers the status (FFFFh with a mouse, 0 without); hides the cursor,
  // removes the handler, ranges to the whole page, position to its centre.
  uint16_t Reset();
  void ShowCursor() { ++cursorCount_; }             // function 1
  void HideCursor() { --cursorCount_; }             // function 2
  int CursorCount() const { return cursorCount_; }  // shown while positive
  // Function 3. Polls the input pump briefly so that waiting loops do not spin.
  void GetState(uint16_t& buttons, uint16_t& x, uint16_t& y);
  void SetPosition(uint16_t x, uint16_t y);                        // function 4
  void SetHorizontalRange(uint16_t min, uint16_t max);             // function 7
  void SetVerticalRange(uint16_t min, uint16_t max);               // function 8
  void SetEventHandler(uint16_t mask, MouseEventHandler handler);  // function 0Ch

  // Called by the input pump with a report from the display.
  void Report(uint16_t column, uint16_t row, uint16_t buttons);

 private:
  uint16_t Clamp(uint16_t value, uint16_t min, uint16_t max) const;
  Pc& pc_;
  bool present_;
  int cursorCount_ = -1;
  uint16_t x_ = 0, y_ = 0, buttons_ = 0;
  uint16_t xMin_ = 0, xMax_ = 639, yMin_ = 0, yMax_ = 199;
  uint16_t mask_ = 0;
  MouseEventHandler handler_ = nullptr;
};

}  // namespace mivo
