// The mouse of the toolkit: the driver's calls, and the toolkit's event handler, which
// stores the last event's position and buttons and raises MouseEventPending for the
// polling loops. Positions are text-mode pixels, 8 per cell both ways.
#pragma once

#include <cstdint>

#include "platform/terminal/mouse_driver.h"

namespace mivo {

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

}  // namespace mivo
