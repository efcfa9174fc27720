// Writes what a captured command prints into a rectangle of the text page, the way a
// terminal would and never outside it: bell ignored, backspace erases to the left, tab to
// the next multiple of 8 from the left edge, line feed down (scrolling only the area),
// carriage return to the left edge, wrapping at the right edge. The hardware cursor
// (video BIOS, page 0) is the capture cursor and follows every step.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/terminal/text_page.h"
#include "platform/terminal/video_bios.h"
#include "textui/core/screen_rect.h"

namespace mivo {

class CaptureOutput {
 public:
  // The hardware cursor is moved into the area (a row above it to its top row, and so
  // on) and becomes the capture cursor.
  CaptureOutput(TextPage& page, VideoBios& bios, const ScreenRect& area, uint8_t attribute);

  void Write(std::string_view bytes);
  void WriteChar(uint8_t c);

  int Column() const { return column_; }
  int Row() const { return row_; }

 private:
  void PutCell(uint8_t c);
  void LineFeed();
  void ScrollUp();
  void PlaceCursor();

  TextPage& page_;
  VideoBios& bios_;
  ScreenRect area_;
  uint8_t attribute_;
  int column_, row_;
};

}  // namespace mivo
