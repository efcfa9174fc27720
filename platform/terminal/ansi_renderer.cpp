#include "platform/terminal/ansi_renderer.h"

#include "platform/codepage/cp437.h"
#include "platform/codepage/utf8.h"

namespace mivo {

namespace {
// DOS colour numbers (blue = 1, red = 4) to the terminal's (red = 1, blue = 4).
int TerminalColor(int dos) {
  static constexpr int Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return Ansi[dos & 7];
}

// How an attribute looks on the terminal.
struct Look {
  int Fg = 7, Bg = 0;  // terminal colour numbers; 16-colour mode uses 8..15 for bright
  bool Bold = false, Underline = false, Reverse = false, Invisible = false;
};

Look LookOf(uint8_t attribute, int colors) {
  Look look;
  int fg = attribute & 0x0F, bg = (attribute >> 4) & 0x0F;  // bit 7: bright background
  if (colors == 0) {
    look.Invisible = (attribute & 0x77) == 0;
    look.Reverse = (bg & 7) == 7 && (fg & 7) == 0;
    look.Underline = !look.Reverse && (fg & 7) == 1;
    look.Bold = (fg & 8) != 0;
    return look;
  }
  look.Fg = TerminalColor(fg) + (fg & 8);
  look.Bg = TerminalColor(bg) + (bg & 8);
  if (colors < 16) {
    look.Bold = look.Fg >= 8;
    look.Fg &= 7;
    look.Bg &= 7;
  }
  return look;
}

void AddParameter(std::string& sgr, int value) {
  if (!sgr.empty()) sgr += ';';
  sgr += std::to_string(value);
}
}  // namespace

void AnsiRenderer::Forget() {
  shown_.clear();
  column_ = row_ = attribute_ = cursorShape_ = -1;
}

void AnsiRenderer::MoveTo(std::string& out, int column, int row) {
  if (row == row_ && column == column_) return;
  if (row == row_ && column_ >= 0 && column > column_) {
    int gap = column - column_;
    out += gap == 1 ? "\033[C" : "\033[" + std::to_string(gap) + "C";
  } else if (column == 0 && row_ >= 0 && row == row_ + 1) {
    out += "\r\n";
  } else {
    out += "\033[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  }
  column_ = column;
  row_ = row;
}

// A short gap of unchanged cells in the current attribute is cheaper to write again than
// to step over.
void AnsiRenderer::FillGap(std::string& out, const uint8_t* memory, int pageColumns, int column,
                           int row) {
  constexpr int LongestGap = 3;
  if (row != row_ || column_ < 0 || column <= column_ || column - column_ > LongestGap) return;
  for (int c = column_; c < column; ++c) {
    const uint8_t* cell = memory + (std::size_t(row) * pageColumns + c) * 2;
    if (cell[1] != attribute_ || cell[0] < 0x20 || cell[0] >= 0x7F) return;
  }
  for (int c = column_; c < column; ++c)
    out += char(memory[(std::size_t(row) * pageColumns + c) * 2]);
  column_ = column;
}

void AnsiRenderer::SetAttribute(std::string& out, uint8_t attribute) {
  if (attribute_ == attribute) return;
  Look want = LookOf(attribute, colors_);
  std::string sgr;
  bool reset = attribute_ < 0;
  if (!reset) {
    Look have = LookOf(uint8_t(attribute_), colors_);
    // Turning bold, underline or reverse off needs a reset.
    reset = (have.Bold && !want.Bold) || (have.Underline && !want.Underline) ||
            (have.Reverse && !want.Reverse);
    if (!reset && colors_ != 0) {
      if (have.Fg != want.Fg) AddParameter(sgr, want.Fg < 8 ? 30 + want.Fg : 82 + want.Fg);
      if (have.Bg != want.Bg) AddParameter(sgr, want.Bg < 8 ? 40 + want.Bg : 92 + want.Bg);
      if (want.Bold && !have.Bold) AddParameter(sgr, 1);
    }
    if (!reset && colors_ == 0) {
      if (want.Bold && !have.Bold) AddParameter(sgr, 1);
      if (want.Underline && !have.Underline) AddParameter(sgr, 4);
      if (want.Reverse && !have.Reverse) AddParameter(sgr, 7);
    }
  }
  if (reset) {
    // Started afresh rather than assigned a literal: g++ 12 at -O3 cannot see that the
    // string is still empty here and warns of an overlapping copy (-Wrestrict).
    sgr.clear();
    AddParameter(sgr, 0);
    if (want.Bold) AddParameter(sgr, 1);
    if (want.Underline) AddParameter(sgr, 4);
    if (want.Reverse) AddParameter(sgr, 7);
    if (colors_ != 0) {
      AddParameter(sgr, want.Fg < 8 ? 30 + want.Fg : 82 + want.Fg);
      AddParameter(sgr, want.Bg < 8 ? 40 + want.Bg : 92 + want.Bg);
    }
  }
  if (!sgr.empty()) out += "\033[" + sgr + "m";
  attribute_ = attribute;
}

std::string AnsiRenderer::Render(const TextPage& page, const CursorState& cursor, int columns,
                                 int rows) {
  std::string out;
  const uint8_t* memory = page.Memory();
  if (shown_.size() != page.Bytes()) {
    // A cleared terminal shows its own default colours, which no attribute stands for:
    // every cell is marked as different.
    shown_.assign(memory, memory + page.Bytes());
    for (std::size_t i = 1; i < shown_.size(); i += 2) shown_[i] = uint8_t(~shown_[i]);
  }
  columns = std::min<int>(columns, page.Columns());
  rows = std::min<int>(rows, page.Rows());
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      std::size_t at = (std::size_t(row) * page.Columns() + column) * 2;
      uint8_t character = memory[at], attribute = memory[at + 1];
      if (shown_[at] == character && shown_[at + 1] == attribute) continue;
      FillGap(out, memory, page.Columns(), column, row);
      MoveTo(out, column, row);
      SetAttribute(out, attribute);
      bool invisible = colors_ == 0 && (attribute & 0x77) == 0;
      AppendUtf8(out, invisible ? U' ' : Cp437ToUnicode(character));
      shown_[at] = character;
      shown_[at + 1] = attribute;
      // After the last column the terminal's cursor waits to wrap: its place is not known.
      if (++column_ >= columns) column_ = row_ = -1;
    }
  }
  int shape = cursor.Hidden() ? 0 : (cursor.LastLine - cursor.FirstLine >= 3 ? 2 : 1);
  if (cursor.Row >= rows || cursor.Column >= columns) shape = 0;
  if (shape != 0) MoveTo(out, cursor.Column, cursor.Row);
  if (shape != cursorShape_) {
    out += shape == 0 ? HideCursor : shape == 2 ? BlockCursor : ShowCursor;
    cursorShape_ = shape;
  }
  return out;
}

}  // namespace mivo
