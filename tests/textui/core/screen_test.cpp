/*
 * Checks the screen core against a simulated video BIOS: adapter detection, cursor shapes,
 * rectangle copies, the text state stack and small geometry helpers. Starting a Toolkit fills
 * globals such as ScreenRows and VideoBuffer, and the drawing calls then work on that buffer,
 * which the tests read back through Screen(). Rectangles are zero-based with inclusive corners,
 * while console windows count from 1. A cell takes two bytes, the character and then its
 * attribute.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/terminal/pc.h"
#include "tests/textui/core/toolkit_core_test.h"
#include "textui/core/console.h"
#include "textui/core/mouse.h"
#include "textui/core/screen.h"
#include "textui/core/screen_rects.h"
#include "textui/core/screen_services.h"
#include "textui/core/text_state.h"

namespace mivo {
namespace {

// The video BIOS's answers for each kind of adapter.
struct AdapterCase {
  const char* Name;
  VideoHardware Hardware;
  VideoAdapter Adapter;
  uint8_t Rows;
  uint8_t CharHeight;
  bool Mono;
};

// Hardware that answers the display combination call with the given code. Fields not set here keep
// the defaults of VideoHardware.
VideoHardware Combination(uint8_t code, uint8_t bytesPerChar, uint8_t rows) {
  VideoHardware h;
  h.DisplayCode = code;
  h.BytesPerChar = bytesPerChar;
  h.Rows = rows;
  return h;
}

// Hardware without the display combination call, so detection has to fall back on the EGA
// information. The code 0 passed on is no answer here, because HasDisplayCombination is off.
VideoHardware Ega(bool mono, uint8_t bytesPerChar, uint8_t rows) {
  VideoHardware h = Combination(0, bytesPerChar, rows);
  h.HasDisplayCombination = false;
  h.EgaMono = mono;
  return h;
}

// Hardware with neither the combination call nor an EGA, which leaves the equipment word to
// decide. In the cases below 0x10 and 0x20 give a CGA, 0x30 an MDA and 0 no adapter. The 16 bytes
// per character set here are not what a CGA reports: its cases expect a height of 8.
VideoHardware Equipment(uint16_t word, uint8_t rows = 25) {
  VideoHardware h = Ega(false, 16, rows);
  h.HasEga = false;
  h.EquipmentWord = word;
  return h;
}

class AdapterTest : public ToolkitCoreTest, public testing::WithParamInterface<AdapterCase> {};

TEST_P(AdapterTest, DetectsAdapterRowsAndCharHeight) {
  const AdapterCase& c = GetParam();
  // Replaces the toolkit that SetUp started on a VGA, so the globals checked below come from this
  // case's hardware.
  Start(c.Hardware);
  EXPECT_EQ(ActiveAdapter, c.Adapter);
  EXPECT_EQ(MonoScreen, c.Mono);
  EXPECT_EQ(ScreenCols, 80);
  EXPECT_EQ(ScreenRows, c.Rows);
  // Two bytes per cell: 25 rows give 25 * 80 * 2 = 4000 bytes, 50 rows give 8000.
  EXPECT_EQ(ScreenBytes, c.Rows * 80 * 2);
  EXPECT_EQ(MaxCol, 79);
  EXPECT_EQ(MaxRow, c.Rows - 1);
  EXPECT_EQ(CharHeight, c.CharHeight);
  // Without an adapter there is no buffer, although rows and columns still get usable values.
  EXPECT_EQ(VideoBuffer == nullptr, c.Adapter == VideoAdapter::None);
}

// Test listings show a case by its name.
void PrintTo(const AdapterCase& c, std::ostream* os) { *os << c.Name; }

// Some cases pin down the fallbacks: a VGA font of 12 lines counts as 16, an MCGA has height 16
// even when 8 bytes are reported, and the unknown code 0x42 is taken for a CGA. The case names
// become parts of test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Adapters, AdapterTest,
    testing::Values(
        AdapterCase{"VgaColor16", Combination(8, 16, 25), VideoAdapter::VGAColor, 25, 16, false},
        AdapterCase{"VgaColor8", Combination(8, 8, 50), VideoAdapter::VGAColor, 50, 8, false},
        AdapterCase{"VgaColor14", Combination(8, 14, 28), VideoAdapter::VGAColor, 28, 14, false},
        AdapterCase{"VgaOddHeight", Combination(8, 12, 25), VideoAdapter::VGAColor, 25, 16, false},
        AdapterCase{"VgaMono", Combination(7, 16, 25), VideoAdapter::VGAMono, 25, 16, true},
        AdapterCase{"Mda", Combination(1, 14, 25), VideoAdapter::MDA, 25, 14, true},
        AdapterCase{"Cga", Combination(2, 8, 25), VideoAdapter::CGA, 25, 8, false},
        AdapterCase{"UnknownCode", Combination(0x42, 8, 25), VideoAdapter::CGA, 25, 8, false},
        AdapterCase{"EgaColorByCode", Combination(4, 8, 43), VideoAdapter::EGAColor, 43, 8, false},
        AdapterCase{"EgaMonoByCode", Combination(5, 14, 25), VideoAdapter::EGAMono, 25, 14, true},
        AdapterCase{"McgaColorA", Combination(0x0A, 8, 25), VideoAdapter::MCGAColor, 25, 16, false},
        AdapterCase{"McgaColorC", Combination(0x0C, 8, 25), VideoAdapter::MCGAColor, 25, 16, false},
        AdapterCase{"McgaMono", Combination(0x0B, 8, 25), VideoAdapter::MCGAMono, 25, 16, true},
        AdapterCase{"EgaColor", Ega(false, 8, 43), VideoAdapter::EGAColor, 43, 8, false},
        AdapterCase{"EgaMono", Ega(true, 14, 25), VideoAdapter::EGAMono, 25, 14, true},
        AdapterCase{"EquipmentCga40", Equipment(0x0010), VideoAdapter::CGA, 25, 8, false},
        AdapterCase{"EquipmentCga80", Equipment(0x0020), VideoAdapter::CGA, 25, 8, false},
        AdapterCase{"EquipmentMda", Equipment(0x0030), VideoAdapter::MDA, 25, 14, true},
        AdapterCase{"None", Combination(0, 16, 25), VideoAdapter::None, 25, 16, false},
        AdapterCase{"NoneByEquipment", Equipment(0x0000), VideoAdapter::None, 25, 16, false},
        // A terminal page of a size no text mode has keeps its own rows.
        AdapterCase{"TerminalOf40Rows", Combination(8, 16, 40), VideoAdapter::VGAColor, 40, 16,
                    false}),
    [](const testing::TestParamInfo<AdapterCase>& test) { return test.param.Name; });

TEST(RowsTable, GivesEachModeAndNothingForMissingOnes) {
  using A = VideoAdapter;
  struct Row {
    A Adapter;
    // Indexed by font class 0 to 2. A VGA, for example, has 50, 28 and 25 rows.
    int Rows[3];  // 0: no such mode
  };
  const Row table[] = {
      {A::None, {25, 25, 25}},     {A::MDA, {0, 25, 0}},       {A::CGA, {25, 0, 0}},
      {A::EGAMono, {43, 25, 0}},   {A::EGAColor, {43, 25, 0}}, {A::VGAMono, {50, 28, 25}},
      {A::VGAColor, {50, 28, 25}}, {A::MCGAMono, {0, 0, 25}},  {A::MCGAColor, {0, 0, 25}}};
  for (const Row& row : table)
    for (FontClass font = 0; font < 3; ++font) {
      std::optional<uint8_t> rows = RowsFor(row.Adapter, font);
      // A missing mode must give an empty optional and not a zero. For a present mode, value_or(0)
      // makes an empty result fail the comparison without throwing.
      if (row.Rows[font] == 0)
        EXPECT_FALSE(rows) << int(row.Adapter) << " " << int(font);
      else
        EXPECT_EQ(rows.value_or(0), row.Rows[font]) << int(row.Adapter) << " " << int(font);
    }
}

TEST_F(ToolkitCoreTest, StartUpGivesBrightBackgroundsAndHiddenCursor) {
  VideoBios& bios = Pc::Current().Video();
  EXPECT_FALSE(bios.Blinking());
  EXPECT_TRUE(bios.Cursor().Hidden());
  NormalCursor();
  EXPECT_EQ(bios.Cursor().FirstLine, 14);
  EXPECT_EQ(bios.Cursor().LastLine, 15);
  BlockCursor();
  EXPECT_EQ(bios.Cursor().FirstLine, 11);
  HideCursor();
  EXPECT_EQ(bios.Cursor().FirstLine, 0x20);
  SetBorderColor(5);
  EXPECT_EQ(GetBorderColor(), 5);
}

TEST(ToolkitExit, PutsCursorOnLastRowAndGivesConsoleText) {
  HeadlessDisplay screen;
  {
    // The inner block ends the toolkit before the checks, since its destructor is what leaves the
    // screen and hands over the transcript.
    Toolkit toolkit(screen);
    Console().WriteRun("first line\nsecond");
    // A small window is left set on purpose: the final cursor position must be that of the whole
    // page, row 24 and column 0, and not one inside this window.
    Console().Window(10, 10, 20, 12);
  }
  EXPECT_TRUE(screen.Left());
  EXPECT_EQ(screen.LeftTranscript(), "first line\nsecond");
  EXPECT_EQ(screen.Cursor().Row, 24);
  EXPECT_EQ(screen.Cursor().Column, 0);
  EXPECT_FALSE(screen.Cursor().Hidden());
}

// Fills the page with a pattern that shows where a cell came from. The character steps with row +
// column and wraps after 26 letters, so cells on one diagonal look alike; the attribute holds the
// row number and tells them apart.
void Fill(char first) {
  for (int row = 0; row < ScreenRows; ++row)
    for (int column = 0; column < ScreenCols; ++column) {
      VideoBuffer[(row * ScreenCols + column) * 2] = uint8_t(first + (row + column) % 26);
      VideoBuffer[(row * ScreenCols + column) * 2 + 1] = uint8_t(row);
    }
}

TEST_F(ToolkitCoreTest, SaveRectAndRestoreRectCopyRowsOfCells) {
  Fill('A');
  ScreenRect rect{3, 2, 6, 4};
  std::vector<uint8_t> buffer(RectBytes(rect));
  // Both corners belong to the rectangle: 4 columns * 3 rows * 2 bytes = 24.
  ASSERT_EQ(buffer.size(), 24u);
  int shown = MouseShowCount();
  SaveRect(rect, buffer.data());
  // SaveRect may hide the mouse while it copies but has to leave the show count balanced.
  EXPECT_EQ(MouseShowCount(), shown);
  // The first row (row 2, columns 3..6), then row 3.
  EXPECT_EQ(buffer[0], 'A' + 5);
  EXPECT_EQ(buffer[1], 2);
  // Byte 6 is the fourth cell, column 6 of row 2: 6 + 2 = 8.
  EXPECT_EQ(buffer[6], 'A' + 8);
  // Rows are packed without a gap, so byte 8 already starts row 3: 3 + 3 = 6.
  EXPECT_EQ(buffer[8], 'A' + 6);
  EXPECT_EQ(buffer[9], 3);
  ClearRectWith(ScreenRect{0, 0, 79, 24}, 0x1F, '.');
  // The buffer holds no position, so it can go back anywhere with the same 4 x 3 size.
  RestoreRect(ScreenRect{10, 20, 13, 22}, buffer.data());
  EXPECT_EQ(Screen().Text(9, 20, 6), ".FGHI.");
  // The third saved row is row 4, which starts at 'A' + 3 + 4 = 'H'.
  EXPECT_EQ(Screen().Text(10, 22, 4), "HIJK");
  EXPECT_EQ(Screen().AttrAt(10, 21), 3);
  EXPECT_EQ(Screen().AttrAt(10, 23), 0x1F);
}

TEST_F(ToolkitCoreTest, ClearRectUsesClearCellAndClearRectWithKeepsIt) {
  ClearChar = '#';
  ClearAttr = 0x4E;
  // Columns 0 and 1 of one row: two cells with the shared clear cell.
  ClearRect(ScreenRect{0, 0, 1, 0});
  ClearRectWith(ScreenRect{2, 0, 2, 0}, 0x07, '*');
  EXPECT_EQ(Screen().Text(0, 0, 4), "##* ");
  EXPECT_EQ(Screen().AttrAt(1, 0), 0x4E);
  EXPECT_EQ(Screen().AttrAt(2, 0), 0x07);
  EXPECT_EQ(ClearChar, '#');
  EXPECT_EQ(ClearAttr, 0x4E);
}

TEST_F(ToolkitCoreTest, EdgesAreTopBottomLeftRightAndComeBack) {
  Fill('a');
  ScreenRect rect{1, 1, 3, 2};
  std::vector<uint8_t> edges(EdgeBytes(rect));
  // Corners are stored twice, once in a row and once in a column: (3 + 3 + 2 + 2) cells * 2 bytes
  // = 20.
  ASSERT_EQ(edges.size(), 20u);
  SaveRectEdges(rect, edges.data());
  std::string order;
  for (size_t i = 0; i < edges.size(); i += 2) order += char(edges[i]);
  // top (1,1)(2,1)(3,1), bottom (1,2)(2,2)(3,2), left (1,1)(1,2), right (3,1)(3,2)
  EXPECT_EQ(order, "cdedefcdef");
  std::vector<std::string> before = Screen().Lines();
  ClearRectWith(rect, 0x70, '+');
  RestoreRectEdges(rect, edges.data());
  EXPECT_EQ(Screen().Lines(), before);  // a 3 x 2 rectangle is all edges
}

TEST_F(ToolkitCoreTest, EdgesOfOneCellAreFourCopies) {
  Fill('a');
  std::vector<uint8_t> edges(16);
  // Top, bottom, left and right are the same cell here, so the buffer needs 4 * 2 = 16 bytes.
  SaveRectEdges(ScreenRect{5, 5, 5, 5}, edges.data());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(edges[i * 2], 'a' + 10);
    EXPECT_EQ(edges[i * 2 + 1], 5);
  }
}

TEST_F(ToolkitCoreTest, EdgesLeaveTheInsideAlone) {
  ClearRectWith(ScreenRect{0, 0, 9, 9}, 0x07, 'o');
  ScreenRect rect{0, 0, 9, 9};
  std::vector<uint8_t> edges(EdgeBytes(rect));
  SaveRectEdges(rect, edges.data());
  ClearRectWith(ScreenRect{1, 1, 8, 8}, 0x07, 'i');
  ClearRectWith(rect, 0x07, 'x');
  // After the edges were overwritten with 'x', the inside gets 'i' again. Restoring must turn the
  // 'x' edge back into 'o' without touching an 'i'.
  ClearRectWith(ScreenRect{1, 1, 8, 8}, 0x07, 'i');
  RestoreRectEdges(rect, edges.data());
  EXPECT_EQ(Screen().Text(0, 5, 10), "oiiiiiiiio");
  EXPECT_EQ(Screen().Text(0, 9, 10), "oooooooooo");
}

TEST_F(ToolkitCoreTest, TextStatesComeBackNewestFirst) {
  TextConsole& console = Console();
  console.TextAttr = 0x1E;
  console.Window(5, 6, 30, 10);
  PushTextState();
  console.TextAttr = 0x4F;
  FullScreenTextWindow();
  EXPECT_EQ(console.WindowRight(), 80);
  EXPECT_EQ(console.WindowBottom(), 25);
  // The second entry holds 0x4F and the full page, so the first pop must give these and not the
  // older state.
  PushTextState();
  console.Window(1, 1, 2, 2);
  PopTextState();
  EXPECT_EQ(console.TextAttr, 0x4F);
  EXPECT_EQ(console.WindowLeft(), 1);
  EXPECT_EQ(console.WindowRight(), 80);
  PopTextState();
  EXPECT_EQ(console.TextAttr, 0x1E);
  EXPECT_EQ(console.WindowLeft(), 5);
  EXPECT_EQ(console.WindowTop(), 6);
  EXPECT_EQ(console.WindowRight(), 30);
  EXPECT_EQ(console.WindowBottom(), 10);
}

TEST_F(ToolkitCoreTest, WriteAtIsInsideTheTextWindow) {
  Console().Window(11, 6, 40, 10);
  Console().TextAttr = 0x2A;
  WriteAt(2, 3, "abc");
  // WriteAt counts from 1 inside the window: column 11 + 2 - 1 = 12 and row 6 + 3 - 1 = 8, which
  // are 11 and 7 counted from 0.
  EXPECT_EQ(Screen().Text(11, 7, 3), "abc");
  EXPECT_EQ(Screen().AttrAt(11, 7), 0x2A);
}

TEST_F(ToolkitCoreTest, NextWindowRectCascades) {
  std::vector<int> left;
  ScreenRect rect;
  for (int i = 0; i < 8; ++i) {
    NextWindowRect(rect);
    left.push_back(rect.X1);
    EXPECT_EQ(rect.Y1, rect.X1);
    EXPECT_EQ(rect.X2, rect.X1 + 50);
    EXPECT_EQ(rect.Y2, rect.X1 + 14);
  }
  // The position is remembered between calls. It steps by 2 up to 9, goes on at 4 to fill the
  // gaps, and starts over at 3 after 8.
  EXPECT_EQ(left, (std::vector<int>{3, 5, 7, 9, 4, 6, 8, 3}));
}

TEST(TrimRight, RemovesTrailingSpacesOnly) {
  EXPECT_EQ(TrimRight("ab  "), "ab");
  EXPECT_EQ(TrimRight("  a b"), "  a b");
  EXPECT_EQ(TrimRight("   "), "");
  EXPECT_EQ(TrimRight(""), "");
}

TEST(PixelInRect, TakesCellsOfEightPixels) {
  ScreenRect rect{10, 5, 19, 5};
  // Columns 10 to 19 cover pixels 80 to 19 * 8 + 7 = 159, and row 5 covers 40 to 47.
  EXPECT_TRUE(PixelInRect(rect, 80, 40));
  EXPECT_TRUE(PixelInRect(rect, 159, 47));
  EXPECT_FALSE(PixelInRect(rect, 79, 40));
  EXPECT_FALSE(PixelInRect(rect, 160, 40));
  EXPECT_FALSE(PixelInRect(rect, 80, 48));
  EXPECT_FALSE(PixelInRect(rect, 80, 39));
}

TEST_F(ToolkitCoreTest, BeepGoesToTheConsole) {
  Beep();
  EXPECT_EQ(Screen().Beeps(), 1);
}

}  // namespace
}  // namespace mivo
