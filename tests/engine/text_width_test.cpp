// How texts are judged and measured: UTF-8 in characters, anything else in bytes.
#include "engine/text_width.h"

#include "platform/codepage/line_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <string>
#include <vector>

namespace mivo {
namespace {

// Tables of cases pin down how KindOf sorts a text, how many bytes FitInColumns takes up to a
// given column, and how many columns TextColumns counts. The rows for FitInColumns first ask
// KindOf whether to read characters or bytes, so the two are tested together. A further test
// compares FitInColumns on random UTF-8 lines with FitOfCells, a plain model that walks the cells
// one by one. The tests share no state and can run in any order.
TEST(TextWidth, KindOf) {
  struct Case {
    std::string name;
    std::string text;
    // An escape takes the byte after it along, whatever that is, and neither counts towards the
    // kind. With '~' the bytes 7E C3 BC lose C3, and the stray continuation BC that is left makes
    // the text Other.
    CodeEscape escape;
    // True for a piece that more text follows: a sequence cut by its end is then left out of the
    // verdict, so "ab" and E6 stay Ascii. When false, such a cut makes the text Other.
    bool goesOn;
    TextKind kind;
  };
  const CodeEscape none;
  constexpr TextKind A = TextKind::Ascii, U = TextKind::Utf8, O = TextKind::Other;
  const std::vector<Case> cases = {
      {"empty", "", none, false, A},
      {"ASCII", "plain text\t~\x7F", none, false, A},
      {"Latin", "grüße", none, false, U},
      {"Cyrillic", "Жизнь", none, false, U},
      {"combining", "e\u0301", none, false, U},
      {"East Asian", "日本語", none, false, U},
      {"four bytes", "\U0001F600", none, false, U},
      {"highest", "\xF4\x8F\xBF\xBF", none, false, U},
      {"last before the surrogates", "\xED\x9F\xBF", none, false, U},
      {"code page 437",
       "\x84"
       "ber",
       none, false, O},
      {"truncated at the end", "gr\xC3", none, false, O},
      {"truncated inside", "gr\xC3x", none, false, O},
      {"truncated four", "\xF0\x9F\x98x", none, false, O},
      {"overlong two", "\xC0\xAF", none, false, O},
      {"overlong two, C1", "\xC1\xBF", none, false, O},
      {"overlong three", "\xE0\x80\xAF", none, false, O},
      {"overlong four", "\xF0\x80\x80\xAF", none, false, O},
      {"surrogate", "\xED\xA0\x80", none, false, O},
      {"above U+10FFFF", "\xF4\x90\x80\x80", none, false, O},
      {"lead F5", "\xF5\x80\x80\x80", none, false, O},
      {"byte FF", "ab\xFF", none, false, O},
      {"stray continuation", "a\x80", none, false, O},
      {"cut by the end of a piece", "ü\xE6\x97", none, true, U},
      {"only ASCII before the cut", "ab\xE6", none, true, A},
      {"invalid before the cut", "\xFF\xE6", none, true, O},
      {"codes aside",
       "\xFB"
       "Bgrün\xFB"
       "b",
       '\xFB', false, U},
      {"escape without codes",
       "\xFB"
       "Bgrün",
       none, false, O},
      {"codes in ASCII",
       "\xFB"
       "Bbold\xFB"
       "b",
       '\xFB', false, A},
      {"a code takes any letter", "~\xC3\xBC", '~', false, O},
      {"escape at the end", "grün\xFB", '\xFB', false, U},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOf(c.text, c.escape, c.goesOn), c.kind) << c.name;
}

TEST(TextWidth, FitInColumns) {
  struct Case {
    std::string name;
    std::string text;
    // The limit is a column of the line, not a width after start. From 6 with limit 9, "ab" ends
    // at column 8 and the next tab stop is 16, so the tab stays behind; a tab at once goes only to
    // 8 and leaves room for c.
    std::size_t start, columns;
    CodeEscape escape;
    // With firstAlways the first character is taken even when it is too wide: at one column "日本語"
    // gives 3 bytes with it and 0 without.
    bool goesOn, firstAlways;
    std::size_t bytes;
    // Set when what comes next has no room. It stays false when the text is used up, a form feed
    // ends the line or the rest waits for the next piece, so bytes left over do not by themselves
    // mean a full line.
    bool full;
  };
  const CodeEscape none;
  const std::vector<Case> cases = {
      {"Latin", "grüße!", 0, 4, none, false, true, 6, true},
      {"Cyrillic", "Жизнь", 0, 5, none, false, true, 10, false},
      {"wide moves whole", "日本語", 0, 3, none, false, true, 3, true},
      {"wide that fits", "日本語", 0, 4, none, false, true, 6, true},
      {"wide alone when nothing fits", "日本語", 0, 1, none, false, true, 3, true},
      {"wide dropped from a cut", "日本語", 0, 1, none, false, false, 0, true},
      {"marks stay with their letter", "e\u0301e\u0301x", 0, 2, none, false, true, 6, true},
      {"marks after a full line", "ab\u0301\u0302", 0, 2, none, false, true, 6, false},
      {"zero-width spaces take none", "A\u200BA\u200BA\u200B", 0, 3, none, false, true, 12, false},
      {"emoji with skin tone", "\U0001F44D\U0001F3FD\U0001F44D", 0, 3, none, false, true, 8, true},
      {"flags stay whole", "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", 0, 3, none, false, true, 8,
       true},
      {"a cut sequence waits", "ab\xE6\x97", 0, 5, none, true, true, 2, false},
      {"a letter at the end may take a mark", "abc", 0, 5, none, true, true, 2, false},
      {"a code is whole", "ab~Bcd", 0, 3, '~', false, true, 4, true},
      {"a code after the last column", "ab~Bcd", 0, 2, '~', false, true, 2, true},
      {"a code at the start", "~Bcd", 0, 1, '~', false, true, 2, true},
      {"an escape waits for its letter", "ü~", 0, 5, '~', true, true, 2, false},
      {"an escape at the end", "ü~", 0, 5, '~', false, true, 3, false},
      {"a stray byte takes a column",
       "a\xFF"
       "b",
       0, 2, none, false, true, 2, true},
      {"nothing", "", 0, 3, none, false, true, 0, false},
      {"a tab to the last column", "\t\tx", 0, 16, none, false, true, 2, true},
      {"a tab past the edge stays for the next line", "abcdefg\tx", 0, 7, none, false, true, 7,
       true},
      {"tab stops count from the line's start", "ab\tc", 6, 9, none, false, true, 2, true},
      {"a tab after the prefix", "\tc", 6, 9, none, false, true, 2, false},
      {"an overstrike takes one column", "a\ba_\bbc", 0, 2, none, false, true, 6, true},
      {"bold underlined stays whole", "x_\bX\bXy", 0, 1, none, false, true, 1, true},
      {"bold underlined in one column", "_\bX\bXy", 0, 1, none, false, true, 5, true},
      {"a backspace at the start goes nowhere", "\bab", 0, 1, none, false, true, 2, true},
      {"a wide overstrike", "日\b日x", 0, 3, none, false, true, 7, true},
      {"an overstrike cut by the piece waits", "ab\b", 0, 5, none, true, true, 1, false},
      {"one past the edge waits when the piece may go on with it", "abcdef日\b\b\b\b", 0, 6, none,
       true, true, 6, false},
      {"a form feed ends the line", "ab\fcd", 0, 5, none, false, true, 2, false},
  };
  for (const Case& c : cases) {
    // The kind decides how a row is read: FF makes the text of the stray byte row Other, so each
    // byte takes a column and two columns hold 2 bytes.
    const bool utf8 = KindOf(c.text, c.escape, c.goesOn) != TextKind::Other;
    ColumnFit fit =
        FitInColumns(c.text, utf8, c.start, c.columns, c.escape, c.goesOn, c.firstAlways);
    EXPECT_EQ(fit.Bytes, c.bytes) << c.name;
    EXPECT_EQ(fit.Full, c.full) << c.name;
  }
}

// The fit of a UTF-8 line, computed plainly from its cells: a cell, and while a backspace
// follows, the backspace and the cell it strikes over, taken while they reach no farther
// than the last column.
std::size_t FitOfCells(std::string_view text, std::size_t start, std::size_t columns) {
  std::vector<Cell> cells;
  CellReader reader(text, true);
  for (Cell cell; reader.Next(cell);) cells.push_back(cell);
  std::size_t taken = 0, column = start;
  for (std::size_t i = 0; i < cells.size() && cells[i].Action != CellAction::FormFeed;) {
    // The column the group ends at is after; reach is the farthest one touched on the way. For
    // "日\b日" from 0 the column goes 2, 1, 3, so reach is 3 and an x behind it would need a fourth.
    std::size_t after = column, reach = column, j = i;
    bool struck;
    do {
      after = ColumnAfter(after, cells[j]);
      reach = std::max(reach, after);
      struck = cells[j].Action == CellAction::Backspace;
      ++j;
      // A group goes on across a border with a backspace on either side of it. For "b\bb" struck
      // is true, true, false, which makes one group of three cells.
      if (j < cells.size() && cells[j].Action == CellAction::Backspace) struck = true;
    } while (struck && j < cells.size() && cells[j].Action != CellAction::FormFeed);
    // A group is taken whole or not at all: stopping here leaves taken at the end of the last
    // group that fitted.
    if (reach > columns) break;
    taken = cells[j - 1].Offset + cells[j - 1].Bytes;
    column = after;
    i = j;
  }
  return taken;
}

// Random lines of clusters, tabs and overstrikes fit as their cells say, at every width,
// after a line number or none: the quick ways through plain characters change nothing.
TEST(TextWidth, FitsAsTheCellsSay) {
  // A lone mark or backspace can act on whatever piece lands before it. No piece holds a form
  // feed, and the check of Full below relies on that.
  const std::vector<std::string> pieces = {"a",
                                           " ",
                                           "xyz",
                                           "é",
                                           "Жизнь",
                                           "日本",
                                           "の",
                                           "e\u0301",
                                           "\u200B",
                                           "😀",
                                           "\U0001F44D\U0001F3FD",
                                           "\U0001F1E9\U0001F1EA",
                                           "\u2764\uFE0F",
                                           "\t",
                                           "b\bb",
                                           "_\bX\bX",
                                           "\b",
                                           "\u1100\u1161\u11A8",
                                           "\u0301",
                                           "\u00AD",
                                           "\u0600"
                                           "1",
                                           "–",
                                           "\uFEFF"};
  // The fixed seed gives the same lines on every run, so a failure can be repeated.
  std::mt19937 random(1993);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int n = static_cast<int>(random() % 40); n > 0; --n)
      text += pieces[random() % pieces.size()];
    for (std::size_t start : {0, 6})
      for (std::size_t columns = start; columns < start + 40; ++columns) {
        // The last argument, firstAlways, is false because FitOfCells knows no such exception: at
        // a width of 0 it does not take an "a".
        const ColumnFit fit = FitInColumns(text, true, start, columns, std::nullopt, false, false);
        ASSERT_EQ(fit.Bytes, FitOfCells(text, start, columns))
            << text << " from " << start << " in " << columns;
        // With no form feed and no further piece, lack of room is the only reason to leave bytes
        // behind.
        ASSERT_EQ(fit.Full, fit.Bytes < text.size()) << text;
      }
  }
}

// The count is the farthest column reached, not the last: "ab\b" gives 2 although the backspace
// returns to 1. One invalid byte makes the whole text count in bytes, so "Ж\xFF" is 2 + 1 = 3.
TEST(TextWidth, TextColumns) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"", 0},
      {"Größe", 5},
      {"日本語", 6},
      {"e\u0301te\u0301", 3},
      {"Ｆｕｌｌ", 8},
      {"\x84"
       "ber",
       4},
      {"Ж\xFF", 3},
      {"\xFB"
       "Bx",
       3},
      {"a\tb", 9},
      {"B\bBold", 4},
      {"ab\b", 2},
      {"\uFEFF😀😀|", 5},
  };
  for (const auto& [text, columns] : cases) EXPECT_EQ(TextColumns(text), columns) << text;
}

}  // namespace
}  // namespace mivo
