/*
 * Checks how a stream of bytes becomes cells in a rectangle of a text page: control characters,
 * wrapping, scrolling and where the cursor ends up. The page is filled with a marker character
 * first, so cells the output did not write can be told from blanks it did. Tests set the BIOS
 * cursor, build the output object from it, write, then read back the page and the cursor.
 */
#include "textui/widgets/capture_output.h"

#include <gtest/gtest.h>

#include <string>

namespace mivo {
namespace {

// An output area of 20 x 4 cells at (10, 5) on a page filled with '#'.
class CaptureOutputTest : public testing::Test {
 protected:
  CaptureOutputTest() : page(80, 25), bios(VideoHardware{}) {
    for (int row = 0; row < 25; ++row)
      for (int column = 0; column < 80; ++column) page.Put(column, row, '#', 0x07);
  }
  // The BIOS cursor must be set before the object is built, because construction takes its start
  // from there and clamps it to the area.
  CaptureOutput Start(int column, int row) {
    bios.SetCursorPosition(static_cast<uint8_t>(row), static_cast<uint8_t>(column));
    return CaptureOutput(page, bios, Area, 0x1E);
  }
  std::string Row(int row, int from = 10, int length = 20) const {
    std::string text;
    for (int c = from; c < from + length; ++c) text += static_cast<char>(page.CharAt(c, row));
    return text;
  }
  bool OutsideUntouched() const {
    for (int row = 0; row < 25; ++row)
      for (int column = 0; column < 80; ++column) {
        // These limits repeat Area, whose right column and bottom row are inclusive, so the two
        // must change together.
        bool inside = column >= 10 && column <= 29 && row >= 5 && row <= 8;
        if (!inside && (page.CharAt(column, row) != '#' || page.AttrAt(column, row) != 0x07))
          return false;
      }
    return true;
  }

  const ScreenRect Area{10, 5, 29, 8};
  TextPage page;
  VideoBios bios;
};

// Each axis is clamped on its own: (50, 20) goes to the corner (29, 8), while (12, 24) keeps its
// column and only the row becomes 8.
TEST_F(CaptureOutputTest, TheCursorIsMovedIntoTheArea) {
  struct {
    int Column, Row, ExpectedColumn, ExpectedRow;
  } cases[] = {{0, 0, 10, 5}, {50, 20, 29, 8}, {15, 6, 15, 6}, {12, 24, 12, 8}};
  for (const auto& c : cases) {
    CaptureOutput out = Start(c.Column, c.Row);
    EXPECT_EQ(out.Column(), c.ExpectedColumn);
    EXPECT_EQ(out.Row(), c.ExpectedRow);
    EXPECT_EQ(bios.CursorColumn(), c.ExpectedColumn);
    EXPECT_EQ(bios.CursorRow(), c.ExpectedRow);
  }
}

// Tab stops count from the area's left edge, not the screen's: column 13 is 3 cells in, so 5
// blanks lead to 18.
TEST_F(CaptureOutputTest, ControlCharacters) {
  struct {
    const char* Name;
    int StartColumn;
    std::string Bytes;
    int Column;  // the cursor afterwards, in the first row
    std::string Shown;
  } cases[] = {
      {"bell does nothing", 12, "\a", 12, "##"},
      {"backspace erases to the left", 12, "\b", 11, "# #"},
      {"backspace at the left edge does nothing", 10, "\b", 10, "##"},
      {"tab 3 cells right of the edge writes 5 blanks", 13, "\t", 18, "###     #"},
      {"tab at a multiple of 8 writes 8 blanks", 18, "\t", 26, "########        #"},
      {"carriage return goes to the left edge", 15, "ab\r", 10, "#####ab#"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    CaptureOutput out = Start(c.StartColumn, 5);
    out.Write(c.Bytes);
    EXPECT_EQ(out.Column(), c.Column);
    EXPECT_EQ(out.Row(), 5);
    EXPECT_EQ(Row(5, 10, static_cast<int>(c.Shown.size())), c.Shown);
    // The cases share one page, and their expected text counts on '#' in cells not written, so the
    // row is refilled.
    for (int col = 10; col < 30; ++col) page.Put(col, 5, '#', 0x07);
  }
}

TEST_F(CaptureOutputTest, CharactersTakeTheAreaAttributeAndWrapAtTheRightEdge) {
  CaptureOutput out = Start(28, 5);
  out.Write("xyz");
  EXPECT_EQ(Row(5, 28, 2), "xy");
  EXPECT_EQ(page.CharAt(10, 6), 'z');
  EXPECT_EQ(page.AttrAt(28, 5), 0x1E);
  EXPECT_EQ(out.Column(), 11);
  EXPECT_EQ(out.Row(), 6);
  EXPECT_TRUE(OutsideUntouched());
}

// Five lines in four rows scroll once: "one" is lost and "two" moves up to row 5 with the '#'
// cells after it, while the new bottom row is blank in the area's attribute.
TEST_F(CaptureOutputTest, LineFeedOnTheBottomRowScrollsOnlyTheArea) {
  CaptureOutput out = Start(10, 5);
  out.Write("one\r\ntwo\r\nthree\r\nfour\r\nfive");
  EXPECT_EQ(Row(5, 10, 5), "two##");
  EXPECT_EQ(Row(7, 10, 5), "four#");
  EXPECT_EQ(Row(8), "five                ");
  EXPECT_EQ(page.AttrAt(29, 8), 0x1E);
  EXPECT_EQ(out.Row(), 8);
  EXPECT_EQ(out.Column(), 14);
  EXPECT_TRUE(OutsideUntouched());
}

TEST_F(CaptureOutputTest, WrappingOnTheBottomRowScrollsAndStaysThere) {
  CaptureOutput out = Start(28, 8);
  out.Write("abc");
  EXPECT_EQ(Row(7, 28, 2), "ab");
  EXPECT_EQ(Row(8, 10, 2), "c ");
  EXPECT_EQ(out.Row(), 8);
  EXPECT_TRUE(OutsideUntouched());
}

}  // namespace
}  // namespace mivo
