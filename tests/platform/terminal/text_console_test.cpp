/*
 * The tests write through a text console and read the result back from a headless display. Console
 * positions count from 1 with the column first, and are relative to the current window, while the
 * display's cells count from 0. Write obeys control characters; WriteRun and WriteRunCells put
 * text on the page and also collect it in a transcript.
 */
#include "platform/terminal/text_console.h"

#include <gtest/gtest.h>

#include "platform/terminal/headless_display.h"
#include "platform/terminal/pc.h"

namespace mivo {
namespace {

class TextConsoleTest : public testing::Test {
 protected:
  HeadlessDisplay screen{80, 25};
  Pc pc{screen};
  TextConsole& console = pc.Console();
  std::string Text(int column, int row, int length) { return screen.Text(column, row, length); }
};

TEST_F(TextConsoleTest, WritesAtTheCursorWithTheAttribute) {
  console.TextAttr = 0x1E;
  console.GotoXY(3, 2);
  console.Write("abc");
  // Position 3, 2 is cell 2, 1. Three characters later the console stands at column 6 and the
  // video cursor at 5.
  EXPECT_EQ(Text(2, 1, 3), "abc");
  EXPECT_EQ(screen.AttrAt(2, 1), 0x1E);
  EXPECT_EQ(console.WhereX(), 6);
  EXPECT_EQ(console.WhereY(), 2);
  EXPECT_EQ(pc.Video().CursorColumn(), 5);
  EXPECT_EQ(pc.Video().CursorRow(), 1);
}

TEST_F(TextConsoleTest, WrapsAndScrollsInsideTheWindowOnly) {
  console.Window(11, 6, 15, 7);  // 5 x 2 cells
  EXPECT_EQ(console.WhereX(), 1);
  console.Write("abcdefgh");
  // Window columns 11 to 15 are cells 10 to 14, so the sixth character starts the second row.
  EXPECT_EQ(Text(10, 5, 5), "abcde");
  EXPECT_EQ(Text(10, 6, 5), "fgh  ");
  console.Write("ij");  // fills the last row and scrolls
  // The tenth character fills the last cell, and the window scrolls at once instead of waiting for
  // the next character.
  EXPECT_EQ(Text(10, 5, 5), "fghij");
  EXPECT_EQ(Text(10, 6, 5), "     ");
  EXPECT_EQ(console.WhereX(), 1);
  EXPECT_EQ(console.WhereY(), 2);
  EXPECT_EQ(Text(9, 5, 1), " ");
  EXPECT_EQ(Text(15, 5, 1), " ");
}

TEST_F(TextConsoleTest, ControlCharacters) {
  console.Window(1, 1, 10, 3);
  console.Write("ab\bc\r\nx\ay");
  // The backspace steps back onto the b and c overwrites it; the bell takes no cell, so x and y
  // are neighbours.
  EXPECT_EQ(Text(0, 0, 3), "ac ");
  EXPECT_EQ(Text(0, 1, 2), "xy");
  EXPECT_EQ(screen.Beeps(), 1);
  console.Write("\n\n\n");  // line feeds keep the column and scroll at the bottom
  // From row 2 the first line feed reaches row 3 and the other two scroll, which pushes both
  // written rows out.
  EXPECT_EQ(console.WhereX(), 3);
  EXPECT_EQ(console.WhereY(), 3);
  EXPECT_EQ(Text(0, 0, 2), "  ");
}

TEST_F(TextConsoleTest, WriteRunTakesNewlinesAsLineEndsAndKeepsTheText) {
  console.Window(1, 1, 20, 5);
  console.WriteRun(" processed 3 lines\nnext");
  EXPECT_EQ(Text(0, 0, 18), " processed 3 lines");
  EXPECT_EQ(Text(0, 1, 4), "next");
  EXPECT_EQ(console.Transcript(), " processed 3 lines\nnext");
}

// Nothing in the run's text acts: a control code is a cell, and in the transcript the
// character that cell shows; WriteRunCells makes a cell of a line end too.
TEST_F(TextConsoleTest, RunTextHasNoControlThatActs) {
  console.Window(1, 1, 20, 5);
  console.WriteRun("a\x1b\a\b\rb\n");
  // The literal is split because a hex escape would take the d as a further digit.
  console.WriteRunCells(
      "c\n\x1b"
      "d");
  EXPECT_EQ(Text(0, 0, 6), "a\x1b\a\b\rb");
  EXPECT_EQ(Text(0, 1, 4),
            "c\n\x1b"
            "d");
  EXPECT_EQ(screen.Beeps(), 0);
  // The newline ending the first run stays a line end; the one given to WriteRunCells appears as
  // the character of cell 10.
  EXPECT_EQ(console.Transcript(), "a←•◘♪b\nc◙←d");
}

TEST_F(TextConsoleTest, ClearInsertAndDeleteLines) {
  console.Window(1, 1, 3, 3);
  // Eight characters leave the ninth cell free; filling it would scroll the window.
  console.Write("11122233");
  console.GotoXY(1, 2);
  console.InsLine();
  // The inserted line pushes 222 down, and the row with 33 falls out of the window.
  EXPECT_EQ(Text(0, 0, 3), "111");
  EXPECT_EQ(Text(0, 1, 3), "   ");
  EXPECT_EQ(Text(0, 2, 3), "222");
  console.GotoXY(1, 1);
  console.DelLine();
  EXPECT_EQ(Text(0, 0, 3), "   ");
  EXPECT_EQ(Text(0, 1, 3), "222");
  EXPECT_EQ(Text(0, 2, 3), "   ");
  console.GotoXY(2, 2);
  console.ClrEol();
  EXPECT_EQ(Text(0, 1, 3), "2  ");
  console.TextAttr = 0x47;
  console.ClrScr();
  EXPECT_EQ(screen.AttrAt(2, 2), 0x47);
  // Column 3 is just right of the window, so ClrScr leaves its old attribute.
  EXPECT_EQ(screen.AttrAt(3, 2), 0x07);
}

TEST_F(TextConsoleTest, IgnoresPositionsAndWindowsOffThePage) {
  console.Window(5, 5, 10, 10);
  console.GotoXY(7, 1);
  // The window is six columns wide, so column 7 is refused and the cursor stays where it was.
  EXPECT_EQ(console.WhereX(), 1);
  console.Window(0, 1, 10, 10);
  console.Window(1, 1, 81, 10);
  // A window with one edge off the page is refused whole: the earlier one stays, with nothing
  // clamped.
  EXPECT_EQ(console.WindowLeft(), 5);
  EXPECT_EQ(console.WindowRight(), 10);
}

}  // namespace
}  // namespace mivo
