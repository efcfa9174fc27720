// Copying, filling and edge-saving of screen rectangles in the text page. Buffers hold the
// rectangle's cells (character, attribute) row after row; edge buffers hold the top row,
// the bottom row, the left column and the right column, in that order. Rectangles must lie
// on the page.
#pragma once

#include <cstdint>

#include "textui/core/screen_rect.h"

namespace mivo {

void SaveRect(const ScreenRect& rect, uint8_t* buffer);  // hides the mouse while it reads
void RestoreRect(const ScreenRect& rect, const uint8_t* buffer);
void ClearRect(const ScreenRect& rect);  // with ClearChar and ClearAttr
void ClearRectWith(const ScreenRect& rect, uint8_t attribute, uint8_t character);
// 2 x width + 2 x height cells.
void SaveRectEdges(const ScreenRect& rect, uint8_t* buffer);
void RestoreRectEdges(const ScreenRect& rect, const uint8_t* buffer);
// Bytes of the buffers.
inline int RectBytes(const ScreenRect& rect) { return rect.Width() * rect.Height() * 2; }
inline int EdgeBytes(const ScreenRect& rect) { return 4 * (rect.Width() + rect.Height()); }

}  // namespace mivo
