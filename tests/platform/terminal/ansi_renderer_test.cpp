#include "platform/terminal/ansi_renderer.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

CursorState Hidden() {
  CursorState cursor;
  cursor.FirstLine = 0x20;
  return cursor;
}

class AnsiRendererTest : public testing::Test {
 protected:
  std::string Render(AnsiRenderer& renderer, CursorState cursor = Hidden()) {
    return renderer.Render(page, cursor, columns, rows);
  }
  int columns = 80, rows = 25;
  TextPage page{80, 25};
};

TEST_F(AnsiRendererTest, SendsOnlyWhatChanged) {
  AnsiRenderer renderer(16);
  columns = 2;
  rows = 1;
  EXPECT_EQ(Render(renderer), "\033[1;1H\033[0;37;40m  \033[?25l");  // everything at first
  EXPECT_EQ(Render(renderer), "");
  columns = 80;
  rows = 25;
  renderer.Forget();
  Render(renderer);
  page.Put(4, 2, 'A', 0x1E);  // yellow on blue
  EXPECT_EQ(Render(renderer), "\033[3;5H\033[93;44mA");
  page.Put(5, 2, 'B', 0x1F);  // right after it: no cursor move, only the foreground
  EXPECT_EQ(Render(renderer), "\033[97mB");
  page.Put(0, 3, 0xC9, 0x4F);  // the start of the next row; bright white on red
  EXPECT_EQ(Render(renderer), "\r\n\033[41m\xE2\x95\x94");
  EXPECT_EQ(Render(renderer), "");
}

// After the first render the terminal shows the blank page in light grey on black.
TEST_F(AnsiRendererTest, ShortGapsAreWrittenAgainLongOnesSkipped) {
  AnsiRenderer renderer(16);
  Render(renderer);
  page.Put(0, 0, 'a', 0x07);
  page.Put(3, 0, 'b', 0x07);
  page.Put(20, 0, 'c', 0x07);
  EXPECT_EQ(Render(renderer), "\033[1;1Ha  b\033[16Cc");
}

TEST_F(AnsiRendererTest, BrightBackgroundsAndTheLastColumn) {
  AnsiRenderer renderer(16);
  Render(renderer);
  page.Put(79, 0, 'x', 0xF0);  // black on bright white
  page.Put(0, 1, 'y', 0xF0);
  // After the last column the terminal's cursor place is not known: a full move.
  EXPECT_EQ(Render(renderer), "\033[1;80H\033[30;107mx\033[2;1Hy");
}

TEST_F(AnsiRendererTest, EightColoursShowBrightForegroundsAsBold) {
  AnsiRenderer renderer(8);
  Render(renderer);
  page.Put(0, 0, 'a', 0x1F);
  page.Put(1, 0, 'b', 0x17);
  page.Put(2, 0, 'c', 0xC7);  // bright red background: dark red here
  EXPECT_EQ(Render(renderer), "\033[1;1H\033[44;1ma\033[0;37;44mb\033[41mc");
}

TEST_F(AnsiRendererTest, MonochromeAttributes) {
  AnsiRenderer renderer(0);
  Render(renderer);
  page.Put(0, 0, 'r', 0x70);
  page.Put(1, 0, 'u', 0x01);
  page.Put(2, 0, 'i', 0x00);
  page.Put(3, 0, 'b', 0x0F);
  EXPECT_EQ(Render(renderer), "\033[1;1H\033[7mr\033[0;4mu\033[0m \033[1mb");
}

TEST_F(AnsiRendererTest, CursorShapesAndPlace) {
  AnsiRenderer renderer(16);
  Render(renderer);
  CursorState normal;
  normal.Row = 4;
  normal.Column = 9;
  normal.FirstLine = 14;
  normal.LastLine = 15;
  EXPECT_EQ(Render(renderer, normal), "\033[5;10H" + renderer.ShowCursor);
  EXPECT_EQ(Render(renderer, normal), "");
  CursorState block = normal;
  block.FirstLine = 11;
  EXPECT_EQ(Render(renderer, block), renderer.BlockCursor);
  EXPECT_EQ(Render(renderer), renderer.HideCursor);
}

TEST_F(AnsiRendererTest, AfterForgetEveryCellComesAgain) {
  AnsiRenderer renderer(16);
  columns = 3;
  rows = 2;
  page.Put(2, 0, 'z', 0x1F);
  Render(renderer);
  renderer.Forget();
  EXPECT_EQ(Render(renderer),
            "\033[1;1H\033[0;37;40m  \033[97;44mz\033[2;1H\033[37;40m   \033[?25l");
}

}  // namespace
}  // namespace mivo
