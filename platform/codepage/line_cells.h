// How the page treats a printed line, cell by cell: each cell is one cluster of a UTF-8
// line (or one byte of a line measured in bytes) with its columns and what the page does
// with it. The engine's fit of a line into the page's columns and the renderer's placement
// walk the same cells, so the page shows what the engine measured.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mivo {

enum class CellAction : uint8_t {
  Draw,       // draws its characters over its columns
  Tab,        // moves to the next tab stop
  Backspace,  // moves one column back (none at the start of the line): overstrikes
  FormFeed,   // ends the page
};

// Tab stops stand at every TabStop columns from the line's first column.
inline constexpr int TabStop = 8;

struct Cell {
  std::size_t Offset;  // of its first byte in the line
  std::size_t Bytes;
  uint8_t Columns;  // of a Draw cell; 0 for the others (their move depends on the column)
  CellAction Action;
};

// The cell at text[at]: a tab, a backspace or a form feed by itself; in a UTF-8 line
// (`utf8`) a grapheme cluster; else one byte of one column.
Cell CellAt(std::string_view text, std::size_t at, bool utf8);

// The column after `cell` for a cell that starts at `column`.
inline std::size_t ColumnAfter(std::size_t column, const Cell& cell) {
  switch (cell.Action) {
    case CellAction::Draw: return column + cell.Columns;
    case CellAction::Tab: return column + TabStop - column % TabStop;
    case CellAction::Backspace: return column == 0 ? 0 : column - 1;
    case CellAction::FormFeed: return column;
  }
  return column;
}

// Whether the columns of `text` may differ from its bytes: it holds a byte above 127, a
// tab, a backspace or a form feed (or a line feed or vertical tab, which lie between
// them). When not, each byte is a cell of one column. A quick test of whole blocks.
bool ColumnsMayDiffer(std::string_view text);

// Reads a line into cells, from its start to its end.
class CellReader {
 public:
  CellReader(std::string_view text, bool utf8) : text_(text), utf8_(utf8) {}
  // The next cell into `cell`; false at the end of the line.
  bool Next(Cell& cell) {
    if (at_ >= text_.size()) return false;
    cell = CellAt(text_, at_, utf8_);
    at_ += cell.Bytes;
    return true;
  }

 private:
  std::string_view text_;
  bool utf8_;
  std::size_t at_ = 0;
};

}  // namespace mivo
