// The language runtime's text console: writes at the cursor with the current attribute
// inside the current text window (1-based corners), wrapping at the window's right edge
// and scrolling inside the window; cursor moves, clear, line insert and delete.
// It writes into the text page and keeps the hardware cursor at its own cursor.
// Text written with WriteRun is also kept as the run's transcript, which the user sees on
// the normal terminal after the program ends: in UTF-8, each cell as the character it
// shows, so that no byte of it can act on the terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mivo {

class Pc;

class TextConsole {
 public:
  explicit TextConsole(Pc& pc);

  uint8_t TextAttr = 0x07;

  // The text window, 1-based screen columns and rows, corners included. Moves the cursor
  // to the window's top-left corner. A window that does not fit the page is ignored.
  void Window(int left, int top, int right, int bottom);
  int WindowLeft() const { return left_; }
  int WindowTop() const { return top_; }
  int WindowRight() const { return right_; }
  int WindowBottom() const { return bottom_; }

  // Cursor, 1-based inside the window.
  void GotoXY(int x, int y);
  int WhereX() const;
  int WhereY() const;

  // Code page 437 text. CR returns to the window's left edge, LF goes down a line
  // (scrolling at the bottom), BS moves left, BEL beeps; every other byte is a cell.
  void Write(std::string_view text);
  void WriteLine(std::string_view text = {}) {
    Write(text);
    Write("\r\n");
  }
  // Console text of the run (messages, listings), kept in the transcript: '\n' ends a line
  // and every other byte is a cell, control codes included, so that nothing in it acts.
  void WriteRun(std::string_view text);
  // The same for a text from outside (a name), in which '\n' is a cell too.
  void WriteRunCells(std::string_view text);
  // The transcript in UTF-8; '\n' ends its lines.
  const std::string& Transcript() const { return transcript_; }

  void ClrScr();   // the window in the current attribute, cursor to (1, 1)
  void ClrEol();   // from the cursor to the window's right edge
  void InsLine();  // a blank line at the cursor's row, the rest moves down
  void DelLine();  // the cursor's row goes, the rest moves up

 private:
  void PutCell(uint8_t c);
  void LineEnd();
  void RunCell(uint8_t c);
  void ScrollUp(int fromRow);
  void ScrollDown(int fromRow);
  void BlankRow(int row);
  void PlaceHardwareCursor();
  Pc& pc_;
  int left_ = 1, top_ = 1, right_ = 80, bottom_ = 25;
  int x_ = 1, y_ = 1;  // screen position of the cursor, 1-based
  std::string transcript_;
};

}  // namespace mivo
