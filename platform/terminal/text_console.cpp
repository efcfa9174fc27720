/*
 * Turns bytes into cells of the PC's text page, tracking the cursor in 1-based screen coordinates
 * and subtracting 1 wherever the page or the video BIOS is addressed. Write acts on control codes,
 * while WriteRun and WriteRunCells go through RunCell, which also extends the transcript. Both
 * paths share PutCell and the scrolling, which stay within the window's columns. The hardware
 * cursor is placed once after a whole text, not per cell.
 */
#include "platform/terminal/text_console.h"

#include <cstring>

#include "platform/codepage/cp437.h"
#include "platform/codepage/utf8.h"
#include "platform/terminal/pc.h"

namespace mivo {

TextConsole::TextConsole(Pc& pc) : pc_(pc) {
  right_ = pc.Page().Columns();
  bottom_ = pc.Page().Rows();
}

void TextConsole::Window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || left > right || top > bottom || right > pc_.Page().Columns() ||
      bottom > pc_.Page().Rows())
    return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  x_ = left_;
  y_ = top_;
  PlaceHardwareCursor();
}

// A target outside the window leaves the cursor where it was: with columns 11 to 70, x = 60 lands
// on 70 and x = 61 is ignored.
void TextConsole::GotoXY(int x, int y) {
  int column = left_ + x - 1, row = top_ + y - 1;
  if (x < 1 || y < 1 || column > right_ || row > bottom_) return;
  x_ = column;
  y_ = row;
  PlaceHardwareCursor();
}

int TextConsole::WhereX() const { return x_ - left_ + 1; }
int TextConsole::WhereY() const { return y_ - top_ + 1; }

void TextConsole::Write(std::string_view text) {
  for (unsigned char c : text) {
    switch (c) {
      case '\r': x_ = left_; break;
      // The column is kept here, whereas LineEnd also returns to the left edge.
      case '\n':
        if (y_ < bottom_)
          ++y_;
        else
          ScrollUp(top_);
        break;
      case '\b':
        if (x_ > left_) --x_;
        break;
      case 7: pc_.Beep(); break;
      default: PutCell(c);
    }
  }
  PlaceHardwareCursor();
}

void TextConsole::PutCell(uint8_t c) {
  pc_.Page().Put(x_ - 1, y_ - 1, c, TextAttr);
  // Wrapping happens at once, so filling the window's bottom-right cell already scrolls, and a
  // line end after an exactly full row leaves a blank row.
  if (++x_ > right_) {
    x_ = left_;
    if (y_ < bottom_)
      ++y_;
    else
      ScrollUp(top_);
  }
}

void TextConsole::LineEnd() {
  x_ = left_;
  if (y_ < bottom_)
    ++y_;
  else
    ScrollUp(top_);
}

void TextConsole::RunCell(uint8_t c) {
  PutCell(c);
  // Wraps made by PutCell are not recorded, so a long line stays one line in the transcript.
  AppendUtf8(transcript_, Cp437ToUnicode(c));
}

void TextConsole::WriteRun(std::string_view text) {
  for (unsigned char c : text) {
    if (c == '\n') {
      LineEnd();
      transcript_ += '\n';
    } else {
      RunCell(c);
    }
  }
  PlaceHardwareCursor();
}

void TextConsole::WriteRunCells(std::string_view text) {
  for (unsigned char c : text) RunCell(c);
  PlaceHardwareCursor();
}

void TextConsole::ClrScr() {
  for (int row = top_; row <= bottom_; ++row) BlankRow(row);
  x_ = left_;
  y_ = top_;
  PlaceHardwareCursor();
}

void TextConsole::ClrEol() {
  for (int column = x_; column <= right_; ++column)
    pc_.Page().Put(column - 1, y_ - 1, ' ', TextAttr);
}

void TextConsole::InsLine() { ScrollDown(y_); }
void TextConsole::DelLine() { ScrollUp(y_); }

// Rows fromRow + 1 .. bottom move up one row; the bottom row becomes blank.
void TextConsole::ScrollUp(int fromRow) {
  uint8_t* memory = pc_.Page().Memory();
  int columns = pc_.Page().Columns(), width = (right_ - left_ + 1) * 2;
  for (int row = fromRow; row < bottom_; ++row)
    std::memmove(memory + ((row - 1) * columns + left_ - 1) * 2,
                 memory + (row * columns + left_ - 1) * 2, width);
  BlankRow(bottom_);
}

// Rows fromRow .. bottom - 1 move down one row; fromRow becomes blank.
void TextConsole::ScrollDown(int fromRow) {
  uint8_t* memory = pc_.Page().Memory();
  int columns = pc_.Page().Columns(), width = (right_ - left_ + 1) * 2;
  // Runs from the bottom upwards so that each row is copied before it is overwritten; when fromRow
  // is the bottom row, nothing moves and it is only blanked.
  for (int row = bottom_; row > fromRow; --row)
    std::memmove(memory + ((row - 1) * columns + left_ - 1) * 2,
                 memory + ((row - 2) * columns + left_ - 1) * 2, width);
  BlankRow(fromRow);
}

void TextConsole::BlankRow(int row) {
  for (int column = left_; column <= right_; ++column)
    pc_.Page().Put(column - 1, row - 1, ' ', TextAttr);
}

void TextConsole::PlaceHardwareCursor() {
  pc_.Video().SetCursorPosition(uint8_t(y_ - 1), uint8_t(x_ - 1));
}

}  // namespace mivo
