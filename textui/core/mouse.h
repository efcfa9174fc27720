// The mouse of the toolkit: the driver's calls, and the toolkit's event handler, which
// stores the last event's position and buttons and raises MouseEventPending for the
// polling loops. Positions are text-mode pixels, PixelsPerCell per cell both ways.
#pragma once

#include <cstdint>

#include "platform/terminal/mouse_driver.h"

namespace mivo {

inline constexpr int PixelsPerCell = 8;
// The cell (column or row) of a pixel, and the first pixel of a cell.
constexpr int CellOfPixel(int pixel) { return pixel / PixelsPerCell; }
constexpr int PixelOfCell(int cell) { return cell * PixelsPerCell; }

extern bool MousePresent;
extern uint16_t MouseX;
extern uint16_t MouseY;
extern uint16_t MouseButtons;  // bit 0 left, bit 1 right, bit 2 middle
extern volatile bool MouseEventPending;
extern uint16_t MouseHandlerMask;
extern MouseEventHandler MouseHandlerProc;

void ResetMouse();
void ShowMouse();
void HideMouse();
int MouseShowCount();  // the driver's show counter: the cursor is visible while positive
uint16_t GetMouseX();
uint16_t GetMouseY();
bool AnyButtonDown();
bool ButtonsUp(uint16_t mask);
void SetMousePos(uint16_t x, uint16_t y);
void SetMouseArea(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
void SetMouseHandler(uint16_t mask, MouseEventHandler handler);
void InstallMouseHandler(uint16_t mask);  // with ToolkitMouseHandler
void ToolkitMouseHandler(uint16_t events, uint16_t buttons, uint16_t x, uint16_t y);

// Start-up: position 0, no pending event, reset. The exit action resets the mouse again.
void InitMouse();
void ExitMouse();

// The mouse cursor hidden for as long as the guard lives: every direct write to the text
// page is made under one, so the cursor never leaves a stale cell behind.
class MouseHidden {
 public:
  MouseHidden() { HideMouse(); }
  ~MouseHidden() { ShowMouse(); }
  MouseHidden(const MouseHidden&) = delete;
  MouseHidden& operator=(const MouseHidden&) = delete;
};

// The mouse cursor shown for as long as the guard lives, inside a stretch that hides it:
// a nested dialog that the user works with the mouse.
class MouseShown {
 public:
  MouseShown() { ShowMouse(); }
  ~MouseShown() { HideMouse(); }
  MouseShown(const MouseShown&) = delete;
  MouseShown& operator=(const MouseShown&) = delete;
};

// A mouse event handler installed for as long as the guard lives; the one before comes
// back afterwards.
class MouseHandlerScope {
 public:
  explicit MouseHandlerScope(uint16_t mask)
      : savedMask_(MouseHandlerMask), savedHandler_(MouseHandlerProc) {
    InstallMouseHandler(mask);
  }
  ~MouseHandlerScope() { SetMouseHandler(savedMask_, savedHandler_); }
  MouseHandlerScope(const MouseHandlerScope&) = delete;
  MouseHandlerScope& operator=(const MouseHandlerScope&) = delete;

 private:
  uint16_t savedMask_;
  MouseEventHandler savedHandler_;
};

}  // namespace mivo
