// A printed line read into cells: clusters or bytes, and the cells that move the column.
#include "platform/codepage/line_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mivo {
namespace {

// The cells of a line, one word each: D<bytes>/<columns>, T, B or F.
std::string CellsOf(std::string_view text, bool utf8) {
  std::string words;
  CellReader reader(text, utf8);
  Cell cell;
  std::size_t offset = 0;
  while (reader.Next(cell)) {
    // Each cell must begin where the one before it ended, and the check after the loop wants the
    // last to end at the text's end, so no byte is skipped, read twice or left over.
    EXPECT_EQ(cell.Offset, offset);
    offset += cell.Bytes;
    if (!words.empty()) words += ' ';
    switch (cell.Action) {
      case CellAction::Draw:
        words += "D" + std::to_string(cell.Bytes) + "/" + std::to_string(cell.Columns);
        break;
      case CellAction::Tab: words += 'T'; break;
      case CellAction::Backspace: words += 'B'; break;
      case CellAction::FormFeed: words += 'F'; break;
    }
  }
  EXPECT_EQ(offset, text.size());
  return words;
}

TEST(LineCells, ReadsClustersOrBytes) {
  struct Case {
    std::string name, text;
    bool utf8;
    std::string cells;
  };
  // In UTF-8 a whole cluster is one cell: e and its accent are 1 + 2 bytes in one column, so D3/1.
  // A zero-width space still gets a cell, D3/0. Outside UTF-8 each byte is a cell, so é gives D1/1
  // twice.
  const std::vector<Case> cases = {
      {"ASCII", "ab", true, "D1/1 D1/1"},
      {"tab, backspace, form feed", "a\tb\bc\fd", true, "D1/1 T D1/1 B D1/1 F D1/1"},
      {"a cluster", "e\u0301\t", true, "D3/1 T"},
      {"a wide character", "日\b日", true, "D3/2 B D3/2"},
      {"zero-width space", "A\u200BB", true, "D1/1 D3/0 D1/1"},
      {"code page bytes", "caf\x82\t", false, "D1/1 D1/1 D1/1 D1/1 T"},
      {"UTF-8 read as bytes", "é", false, "D1/1 D1/1"},
      {"other controls draw", "\x1B\r", true, "D1/1 D1/1"},
      {"empty", "", true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CellsOf(c.text, c.utf8), c.cells) << c.name;
}

TEST(LineCells, ColumnAfter) {
  const Cell tab{0, 1, 0, CellAction::Tab}, back{0, 1, 0, CellAction::Backspace},
      wide{0, 3, 2, CellAction::Draw}, feed{0, 1, 0, CellAction::FormFeed};
  // A tab goes on to the next multiple of 8, even from a multiple: 7 gives 8, 8 gives 16. A
  // backspace takes off one column but stops at 0, and a form feed leaves the column alone.
  const struct {
    std::size_t column;
    Cell cell;
    std::size_t after;
  } cases[] = {
      {0, tab, 8},  {7, tab, 8},  {8, tab, 16}, {13, tab, 16},
      {0, back, 0}, {5, back, 4}, {3, wide, 5}, {9, feed, 9},
  };
  for (const auto& c : cases) EXPECT_EQ(ColumnAfter(c.column, c.cell), c.after) << c.column;
}

TEST(LineCells, ColumnsMayDiffer) {
  for (std::size_t size = 1; size < 40; ++size) {
    std::string text(size, ' ');
    EXPECT_FALSE(ColumnsMayDiffer(text)) << size;
    for (std::size_t at = 0; at < size; ++at) {
      for (char byte : {'\t', '\b', '\f', '\x80', '\xFF', '\x07', '\r', '\x1B'}) {
        text[at] = byte;
        // Where char is signed, the bytes above 127 are negative, so the last test covers \x80 and
        // \xFF.
        const bool differs = byte == '\t' || byte == '\b' || byte == '\f' || byte < 0;
        EXPECT_EQ(ColumnsMayDiffer(text), differs) << size << " at " << at << " " << int(byte);
      }
      // Back to a space, so that each round has one special byte only.
      text[at] = ' ';
    }
  }
}

}  // namespace
}  // namespace mivo
