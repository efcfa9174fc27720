/*
 * Moves character and attribute pairs between the text page and buffers the caller owns. Whole
 * rectangles go row by row, and edges go through WalkEdges, which saving and restoring share so
 * that both number the cells alike. Nothing is clipped or allocated: the rectangle must lie on the
 * page, VideoBuffer must be set, and the buffer must have the size RectBytes or EdgeBytes gives.
 */
#include "textui/core/screen_rects.h"

#include <cstring>

#include "textui/core/mouse.h"
#include "textui/core/screen.h"

namespace mivo {

namespace {
// Two bytes per cell, rows end to end: on 80 columns, column 3 of row 2 is at byte (160 + 3) * 2 =
// 326.
uint8_t* Cell(int column, int row) { return VideoBuffer + (row * ScreenCols + column) * 2; }

void CopyCell(uint8_t* to, const uint8_t* from) {
  to[0] = from[0];
  to[1] = from[1];
}

// Walks the cells of the edges in buffer order: top row, bottom row, left column, right
// column.
template <typename Step>
void WalkEdges(const ScreenRect& rect, Step step) {
  // The index runs on across all four edges, and each corner is visited twice. A 4 by 3 rectangle
  // gives 4 + 4 + 3 + 3 = 14 steps, the 28 bytes of EdgeBytes.
  int i = 0;
  for (int x = rect.X1; x <= rect.X2; ++x) step(Cell(x, rect.Y1), i++);
  for (int x = rect.X1; x <= rect.X2; ++x) step(Cell(x, rect.Y2), i++);
  for (int y = rect.Y1; y <= rect.Y2; ++y) step(Cell(rect.X1, y), i++);
  for (int y = rect.Y1; y <= rect.Y2; ++y) step(Cell(rect.X2, y), i++);
}
}  // namespace

void SaveRect(const ScreenRect& rect, uint8_t* buffer) {
  MouseHidden hidden;
  uint8_t width = uint8_t(rect.Width()), height = uint8_t(rect.Height());
  for (int row = 0; row < height; ++row)
    std::memcpy(buffer + row * width * 2, Cell(rect.X1, rect.Y1 + row), width * 2);
}

// Takes no MouseHidden guard of its own, so hiding the cursor is up to the caller.
void RestoreRect(const ScreenRect& rect, const uint8_t* buffer) {
  uint8_t width = uint8_t(rect.Width()), height = uint8_t(rect.Height());
  for (int row = 0; row < height; ++row)
    std::memcpy(Cell(rect.X1, rect.Y1 + row), buffer + row * width * 2, width * 2);
}

void ClearRect(const ScreenRect& rect) { ClearRectWith(rect, ClearAttr, ClearChar); }

void ClearRectWith(const ScreenRect& rect, uint8_t attribute, uint8_t character) {
  uint8_t width = uint8_t(rect.Width()), height = uint8_t(rect.Height());
  for (int row = 0; row < height; ++row) {
    uint8_t* cell = Cell(rect.X1, rect.Y1 + row);
    for (int i = 0; i < width; ++i, cell += 2) {
      cell[0] = character;
      cell[1] = attribute;
    }
  }
}

void SaveRectEdges(const ScreenRect& rect, uint8_t* buffer) {
  WalkEdges(rect, [buffer](uint8_t* cell, int i) { CopyCell(buffer + i * 2, cell); });
}

void RestoreRectEdges(const ScreenRect& rect, const uint8_t* buffer) {
  WalkEdges(rect, [buffer](uint8_t* cell, int i) { CopyCell(cell, buffer + i * 2); });
}

}  // namespace mivo
