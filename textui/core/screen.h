// The screen globals and the screen's start-up: geometry, adapter, monochrome or colour,
// the cursor shapes, bright backgrounds and the border colour.
#pragma once

#include <cstdint>

#include "textui/core/video_adapter.h"

namespace mivo {

extern VideoAdapter ActiveAdapter;
extern bool MonoScreen;
extern uint8_t* VideoBuffer;  // the text page; null for adapter None
extern uint8_t ScreenCols;
extern uint8_t ScreenRows;
extern uint16_t ScreenBytes;
extern uint16_t MaxCol;
extern uint16_t MaxRow;
extern uint8_t CharHeight;
extern uint8_t ClearChar;  // the cell ClearRect writes
extern uint8_t ClearAttr;

// Fills ScreenCols, ScreenRows and ScreenBytes.
void QueryGeometry(uint8_t& columns, uint8_t& rows, uint16_t& bytes);
// Start-up step 1: the geometry, MaxCol, MaxRow, CharHeight.
void InitScreenGeometry();
// Start-up step 2: adapter, MonoScreen, VideoBuffer, geometry again, bright backgrounds,
// hidden cursor.
void InitScreen();
// The screen's exit action: cursor to column 1 of the last row, normal cursor shape.
void ExitScreen();

void SetCursorShape(uint8_t first, uint8_t last);
void HideCursor();
void NormalCursor();
void BlockCursor();
void SetBrightBackground(bool on);
void SetBorderColor(uint8_t color);
uint8_t GetBorderColor();

}  // namespace mivo
