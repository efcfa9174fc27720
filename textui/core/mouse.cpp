/*
 * Passes the toolkit's mouse calls to the driver of the current PC and keeps the last event in
 * globals. Events arrive through ToolkitMouseHandler, while the Get and button functions ask the
 * driver afresh and leave those globals alone. ResetMouse works from ScreenCols and ScreenRows, so
 * the screen geometry must be set first.
 */
#include "textui/core/mouse.h"

#include <utility>

#include "platform/terminal/pc.h"
#include "textui/core/screen.h"

namespace mivo {

bool MousePresent = false;
uint16_t MouseX = 0;
uint16_t MouseY = 0;
uint16_t MouseButtons = 0;
volatile bool MouseEventPending = false;
uint16_t MouseHandlerMask = 0;
MouseEventHandler MouseHandlerProc = nullptr;

namespace {
MouseDriver& Driver() { return Pc::Current().Mouse(); }

struct MouseState {
  uint16_t Buttons, X, Y;
};
MouseState Poll() {
  MouseState state{};
  Driver().GetState(state.Buttons, state.X, state.Y);
  return state;
}
}  // namespace

void ResetMouse() {
  MousePresent = Driver().Reset() != 0;
  // The last pixel of the last cell is the limit: 80 columns give 0 to 639, 25 rows give 0 to 199.
  SetMouseArea(0, 0, uint16_t(PixelOfCell(ScreenCols) - 1), uint16_t(PixelOfCell(ScreenRows) - 1));
  SetMousePos(uint16_t(PixelOfCell(ScreenCols) / 2), uint16_t(PixelOfCell(ScreenRows) / 2));
  MouseX = GetMouseX();
  MouseY = GetMouseY();
}

void ShowMouse() { Driver().ShowCursor(); }
void HideMouse() { Driver().HideCursor(); }
int MouseShowCount() { return Driver().CursorCount(); }
uint16_t GetMouseX() { return Poll().X; }
uint16_t GetMouseY() { return Poll().Y; }
// The mask 7 covers bits 0 to 2, the left, right and middle buttons.
bool AnyButtonDown() { return (Poll().Buttons & 7) != 0; }
bool ButtonsUp(uint16_t mask) { return (Poll().Buttons & mask) == 0; }
void SetMousePos(uint16_t x, uint16_t y) { Driver().SetPosition(x, y); }

void SetMouseArea(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Driver().SetHorizontalRange(x1, x2);
  Driver().SetVerticalRange(y1, y2);
}

void SetMouseHandler(uint16_t mask, MouseEventHandler handler) {
  Driver().SetEventHandler(mask, handler);
  // The globals mirror what the driver was given, because MouseHandlerScope reads them to know
  // what to put back.
  MouseHandlerMask = mask;
  MouseHandlerProc = handler;
}

void InstallMouseHandler(uint16_t mask) { SetMouseHandler(mask, ToolkitMouseHandler); }

void ToolkitMouseHandler(uint16_t, uint16_t buttons, uint16_t x, uint16_t y) {
  MouseX = x;
  MouseY = y;
  MouseButtons = buttons;
  // Raised last, after the event's position and buttons have been stored.
  MouseEventPending = true;
}

void InitMouse() {
  MouseX = 0;
  MouseY = 0;
  MouseEventPending = false;
  MouseButtons = 0;
  MouseHandlerMask = 0;
  MouseHandlerProc = nullptr;
  // Replaces the zero position with the one the driver reports after the move to the centre.
  ResetMouse();
}

void ExitMouse() { ResetMouse(); }

}  // namespace mivo
