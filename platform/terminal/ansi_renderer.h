// Turns the changed cells of the text page into the bytes a terminal of the xterm family
// needs to show them: cursor moves only where a run of changed cells starts, colour
// changes only for the part (foreground or background) that changes, code page 437 as
// UTF-8. It keeps what the terminal shows, so that each render sends only the difference.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/display.h"
#include "platform/terminal/text_page.h"

namespace mivo {

class AnsiRenderer {
 public:
  // Colours: 16 (bright colours of their own), 8 (bright foregrounds as bold, bright
  // backgrounds dark) or 0 (monochrome attributes: bold, underline, reverse, invisible).
  explicit AnsiRenderer(int colors) : colors_(colors) {}

  // The bytes that bring the terminal from what it shows to the page, cursor included.
  // The terminal shows `columns` x `rows` cells; cells of the page outside are left out.
  std::string Render(const TextPage& page, const CursorState& cursor, int columns, int rows);
  // The terminal's contents are not known (at the start, after a resize): the next render
  // paints every cell.
  void Forget();

  // Terminal strings for the cursor (from the terminal description).
  std::string HideCursor = "\033[?25l";
  std::string ShowCursor = "\033[?25h\033[?12l";
  std::string BlockCursor = "\033[?25h\033[?12h";

 private:
  void MoveTo(std::string& out, int column, int row);
  void SetAttribute(std::string& out, uint8_t attribute);
  void FillGap(std::string& out, const uint8_t* memory, int pageColumns, int column, int row);
  int colors_;
  std::vector<uint8_t> shown_;
  int column_ = -1, row_ = -1;  // where the terminal's cursor is; -1: not known
  int attribute_ = -1;          // the attribute in force; -1: not known
  int cursorShape_ = -1;        // 0 hidden, 1 normal, 2 block; -1: not known
};

}  // namespace mivo
