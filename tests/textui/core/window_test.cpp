/*
 * Tests the window stack: drawing with frame, title and shadow, activation, moving, removal and
 * clicks. TopWindow and BottomWindow are the ends of a list linked by Prev and Next, shared by the
 * live windows of a test. A covered window is redrawn from an image saved when another came on
 * top, so many tests compare whole areas, characters and attributes, before and after an
 * operation. Interactive moves read keys that must be scripted before Move is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/textui/core/toolkit_core_test.h"
#include "tests/textui/screen_picture.h"
#include "tests/textui/test_looks.h"
#include "textui/core/colors.h"
#include "textui/core/console.h"
#include "textui/core/mouse.h"
#include "textui/core/screen.h"
#include "textui/core/screen_rects.h"
#include "textui/core/text_state.h"
#include "textui/core/window.h"

namespace mivo {
namespace {

// The values differ from one another, so an attribute read back from the page tells which part of
// a window, or the background, it belongs to.
constexpr uint8_t FrameAttr = 0x1F, InteriorAttr = 0x1E, TitleAttr = 0x4F, BackAttr = 0x37;
// In each pair the first colour is for monochrome screens and the second for colour ones.
constexpr WindowLook Look{.FrameStyle = DoubleFrame,
                          .Frame = {Colors::GreyOnBlack, FrameAttr},
                          .Interior = {Colors::GreyOnBlack, InteriorAttr},
                          .Title = {Colors::BlackOnGrey, TitleAttr},
                          .Spare = {},
                          .TitlePos = TitleTopCentre};

class WindowTest : public ToolkitCoreTest {
 protected:
  void SetUp() override {
    ToolkitCoreTest::SetUp();
    Background();
  }
  // Sets the shared clear cell as well as the page, so areas cleared later also become dots. A
  // test that calls Start again has to call this again too, because it then has a new page.
  void Background() {
    ClearChar = '.';
    ClearAttr = BackAttr;
    ClearRect(ScreenRect{0, 0, int16_t(MaxCol), int16_t(MaxRow)});
  }
  static Window Make(const char* title, ScreenRect bounds, uint8_t titlePos = 1) {
    return Window(title, bounds, WithFrame(Look, DoubleFrame, titlePos));
  }
  // Reads cells as UTF-8, so that expected rows can be written with visible frame characters.
  std::string Row(int row, int from, int length) { return Utf8(Screen().Text(from, row, length)); }
  // The cells of columns 0..width - 1 of rows 0..height - 1: characters and attributes.
  std::vector<std::string> Cells(int width = 80, int height = 25) {
    std::vector<std::string> cells;
    for (int row = 0; row < height; ++row) {
      std::string line = Screen().Text(0, row, width);
      for (int column = 0; column < width; ++column) line += char(Screen().AttrAt(column, row));
      cells.push_back(line);
    }
    return cells;
  }
  static std::string Utf8(const std::string& cp437);
};

// Translates just the six double frame characters and passes other bytes through, so it does not
// suit windows with single frames.
std::string WindowTest::Utf8(const std::string& cp437) {
  std::string out;
  for (unsigned char c : cp437) {
    switch (c) {
      case 0xC9: out += "╔"; break;
      case 0xBB: out += "╗"; break;
      case 0xC8: out += "╚"; break;
      case 0xBC: out += "╝"; break;
      case 0xCD: out += "═"; break;
      case 0xBA: out += "║"; break;
      default: out += char(c);
    }
  }
  return out;
}

class Counting : public Window {
 public:
  using Window::Window;
  // Counts the calls, which lets a test tell a click that ran the window from one that merely
  // activated it.
  bool Execute(int16_t, int16_t) override {
    ++Executed;
    return true;
  }
  int Executed = 0;
};

TEST_F(WindowTest, ActivateDrawsFrameTitleInteriorAndShadow) {
  Window w = Make("Hi", ScreenRect{2, 1, 9, 4});
  w.Activate();
  EXPECT_EQ(TopWindow, &w);
  EXPECT_EQ(BottomWindow, &w);
  // clang-format off
  EXPECT_TRUE(ShowsPicture(Screen(), 0, 1, {
      "..╔═Hi═══╗..",
      "..║      ║..",
      "..║      ║..",
      "..╚══════╝..",
      "............",
  }));
  // clang-format on
  EXPECT_EQ(Screen().AttrAt(2, 1), FrameAttr);
  EXPECT_EQ(Screen().AttrAt(5, 1), TitleAttr);  // active title
  EXPECT_EQ(Screen().AttrAt(4, 2), InteriorAttr);
  // The shadow: one column right from the second row, one row below from the second
  // column, characters kept, colours dark on black.
  EXPECT_EQ(Screen().AttrAt(10, 1), BackAttr);
  // The shadow keeps the low three bits of the attribute: 0x37 & 7 = 0x07.
  for (int row = 2; row <= 5; ++row) EXPECT_EQ(Screen().AttrAt(10, row), BackAttr & 7) << row;
  for (int column = 3; column <= 10; ++column) EXPECT_EQ(Screen().AttrAt(column, 5), BackAttr & 7);
  // The shadow is shifted by one cell, so the cell below the window's left edge stays as it was.
  EXPECT_EQ(Screen().AttrAt(2, 5), BackAttr);
  EXPECT_EQ(Screen().CharAt(10, 3), '.');
  // The console now writes inside the frame in the interior colour.
  EXPECT_EQ(Console().WindowLeft(), 4);
  // The frame takes one cell on each side and the console counts from 1: zero-based columns 3 to 8
  // and rows 2 to 3 become 4 to 9 and 3 to 4.
  EXPECT_EQ(Console().WindowTop(), 3);
  EXPECT_EQ(Console().WindowRight(), 9);
  EXPECT_EQ(Console().WindowBottom(), 4);
  EXPECT_EQ(Console().TextAttr, InteriorAttr);
  EXPECT_TRUE(w.Drawn);
}

TEST_F(WindowTest, ShadowOnMonochromeIsInvisible) {
  Start(HeadlessDisplay::Vga(80, 25, true));
  // The new page has no dots yet; they show below that the shadow keeps the characters.
  Background();
  Window w = Make("M", ScreenRect{2, 1, 9, 4});
  // The monochrome halves of the look: grey on black is 0x07 and black on grey is 0x70.
  EXPECT_EQ(w.FrameAttr, 0x07);
  EXPECT_EQ(w.TitleAttr, 0x70);
  w.Activate();
  EXPECT_EQ(Screen().AttrAt(10, 3), 0);
  EXPECT_EQ(Screen().AttrAt(5, 5), 0);
  EXPECT_EQ(Screen().CharAt(10, 3), '.');
}

TEST_F(WindowTest, TitlePositions) {
  struct Case {
    uint8_t Pos;
    int Column, Row;
  } cases[] = {{0, 11, 5}, {1, 24, 5}, {2, 11, 15}, {3, 24, 15}, {7, 24, 15}};
  // Positions 0 and 1 are on the top edge, 2 and 3 on the bottom edge; odd ones are centred, and 7
  // acts like 3. Left titles start beside the corner, at 10 + 1 = 11. The centred one starts at
  // (10 + 49 - 10) / 2 = 24, rounded down.
  for (const Case& c : cases) {
    Background();
    ScreenRect bounds{10, 5, 49, 15};
    Console().TextAttr = 0x70;
    FullScreenTextWindow();
    WriteTitle(bounds, c.Pos, "0123456789");
    EXPECT_EQ(Screen().Text(c.Column, c.Row, 10), "0123456789") << int(c.Pos);
    EXPECT_EQ(Screen().CharAt(c.Column - 1, c.Row), '.') << int(c.Pos);
  }
  std::vector<std::string> before = Screen().Lines();
  // An empty title must not change a cell of the frame.
  WriteTitle(ScreenRect{10, 5, 49, 15}, 1, "");
  EXPECT_EQ(Screen().Lines(), before);
}

TEST_F(WindowTest, FrameAtTheScreensCornerDoesNotScroll) {
  // The frame's last cell is the last one of the page, where ordinary console output would move on
  // and scroll. The row of dots above the frame shows that nothing has moved.
  Window w = Make("", ScreenRect{70, 20, 79, 24});
  w.Activate();
  // clang-format off
  EXPECT_TRUE(ShowsPicture(Screen(), 70, 19, {
      "..........",
      "╔════════╗",
      "║        ║",
      "║        ║",
      "║        ║",
      "╚════════╝",
  }));
  // clang-format on
}

TEST_F(WindowTest, ActivatingTheLowerWindowBringsItOnTopAndSavesTheOther) {
  Window a = Make("AAAA", ScreenRect{0, 0, 19, 9});
  Window b = Make("BBBB", ScreenRect{10, 5, 29, 14});
  a.Activate();
  b.Activate();
  EXPECT_EQ(Screen().AttrAt(8, 0), FrameAttr);  // a's title, inactive
  // Column 0 is a's frame, columns 1 to 9 its interior, column 10 b's frame and column 11 b's
  // interior.
  EXPECT_EQ(Row(7, 0, 12), "║         ║ ");     // b covers a's right part
  a.Activate();
  EXPECT_EQ(TopWindow, &a);
  EXPECT_EQ(BottomWindow, &b);
  // Prev leads down the stack and Next leads up.
  EXPECT_EQ(a.Prev, &b);
  EXPECT_EQ(b.Next, &a);
  EXPECT_EQ(Row(7, 0, 21), "║                  ║ ");
  EXPECT_EQ(Screen().AttrAt(8, 0), TitleAttr);
  // b's image, saved as a came on top, has b's title (columns 17..20) inactive.
  ASSERT_EQ(b.Image.size(), 20u * 10 * 2);
  // The image starts at b's left edge, column 10, so the title at column 17 is cell 7, with two
  // bytes per cell.
  EXPECT_EQ(b.Image[7 * 2], 'B');
  EXPECT_EQ(b.Image[7 * 2 + 1], FrameAttr);
  std::vector<std::string> withA = Cells();
  b.Activate();
  EXPECT_EQ(Screen().AttrAt(18, 5), TitleAttr);
  a.Activate();
  // Changing the order twice must give the same page, attributes included. A shadow saved in an
  // image or applied twice would show up here.
  EXPECT_EQ(Cells(), withA);
}

TEST_F(WindowTest, MoveByLeavesNoTraceAndRedrawsTheCoveredWindow) {
  Window a = Make("A", ScreenRect{0, 0, 19, 9});
  Window b = Make("B", ScreenRect{10, 5, 29, 14});
  a.Activate();
  // Taken while a is active, 41 columns wide so that a's shadow at column 20 is included.
  std::vector<std::string> onlyA = Cells(41, 11);
  b.Activate();
  b.MoveBy(1, 0);
  EXPECT_EQ(b.Bounds, (ScreenRect{11, 5, 30, 14}));
  // This was b's left edge before the move and lies below a and its shadow, so it has to be
  // background again.
  EXPECT_EQ(Screen().Text(10, 12, 1), ".");
  EXPECT_EQ(Screen().AttrAt(10, 12), BackAttr);
  EXPECT_EQ(Screen().Text(10, 7, 1), " ");  // a's interior, from a's image
  EXPECT_EQ(Screen().AttrAt(10, 7), InteriorAttr);
  // b now begins at column 11 + 40 = 51, outside the compared area.
  b.MoveBy(40, 0);                     // now clear of a
  onlyA[0][41 + 9] = char(FrameAttr);  // a's title, inactive while b is on top
  EXPECT_EQ(Cells(41, 11), onlyA);
  a.MoveBy(1, 1);  // not the top window: nothing happens
  EXPECT_EQ(a.Bounds, (ScreenRect{0, 0, 19, 9}));
}

TEST_F(WindowTest, InteractiveMoveStopsAtTheLimitsAndEnterConfirms) {
  Window w = Make("W", ScreenRect{60, 2, 70, 8});
  w.Activate();
  // More presses than there is room for: the window moves 8 columns and the other 7 presses must
  // have no effect.
  for (int i = 0; i < 15; ++i) Screen().ExtendedKey(0x4D);  // Right
  for (int i = 0; i < 5; ++i) Screen().ExtendedKey(0x48);   // Up
  Screen().Key(13);
  w.Move(0, 0);
  // The right edge stops at 78, which leaves column 79 for the shadow. Upwards row 0 can be
  // reached, since no shadow falls there.
  EXPECT_EQ(w.Bounds, (ScreenRect{68, 0, 78, 6}));
  EXPECT_EQ(Screen().Text(60, 3, 2), "..");
}

TEST_F(WindowTest, InteractiveMoveDownStopsOneRowAboveTheLast) {
  Window w = Make("W", ScreenRect{0, 10, 10, 20});
  w.Activate();
  for (int i = 0; i < 8; ++i) Screen().ExtendedKey(0x50);  // Down
  for (int i = 0; i < 3; ++i) Screen().ExtendedKey(0x4B);  // Left
  Screen().Key(13);
  w.Move(0, 0);
  // Three of the eight steps down count: the bottom goes from 20 to 23 and row 24 is left for the
  // shadow. Left has no effect at column 0.
  EXPECT_EQ(w.Bounds, (ScreenRect{0, 13, 10, 23}));
}

TEST_F(WindowTest, InteractiveMoveWithEscChangesNothing) {
  Window a = Make("A", ScreenRect{0, 0, 19, 9});
  Window b = Make("B", ScreenRect{10, 5, 29, 14});
  a.Activate();
  b.Activate();
  std::vector<std::string> before = Cells();
  Screen().ExtendedKey(0x4D);
  Screen().ExtendedKey(0x50);
  // A key without a meaning during a move: it must neither end the move nor change the window.
  Screen().Key('x');
  Screen().Key(27);
  b.Move(0, 0);
  EXPECT_EQ(b.Bounds, (ScreenRect{10, 5, 29, 14}));
  EXPECT_EQ(Cells(), before);
  // All scripted keys were read, so the move really went on until Esc.
  EXPECT_TRUE(Screen().ScriptDone());
}

TEST_F(WindowTest, RemovingTheOnlyWindowClearsItsAreaAndShadow) {
  Window w = Make("W", ScreenRect{5, 5, 15, 10});
  w.Activate();
  // Changed after the window was drawn, so the cells that Remove clears can be told from the
  // dotted background.
  ClearChar = ' ';
  ClearAttr = 0x07;
  w.Remove();
  EXPECT_EQ(TopWindow, nullptr);
  EXPECT_EQ(BottomWindow, nullptr);
  // The cleared area is one column and one row larger than the window, for the shadow: columns 5
  // to 16 and rows 5 to 11.
  for (int row = 5; row <= 11; ++row) {
    EXPECT_EQ(Screen().Text(5, row, 12), std::string(12, ' ')) << row;
    EXPECT_EQ(Screen().AttrAt(16, row), 0x07);
  }
  EXPECT_EQ(Screen().Text(4, 5, 1), ".");
  EXPECT_EQ(Screen().Text(5, 12, 1), ".");
}

TEST_F(WindowTest, RemoveRedrawsTheOthersAndActivatesTheNewTop) {
  Window a = Make("A", ScreenRect{0, 0, 19, 9});
  Window b = Make("B", ScreenRect{10, 5, 29, 14});
  a.Activate();
  // 40 x 16 cells cover b together with its shadow, which reaches column 30 and row 15.
  std::vector<std::string> onlyA = Cells(40, 16);
  b.Activate();
  b.Remove();
  EXPECT_EQ(TopWindow, &a);
  EXPECT_EQ(Cells(40, 16), onlyA);
  EXPECT_EQ(Screen().AttrAt(9, 0), TitleAttr);
}

TEST_F(WindowTest, ClickActivatesAnInactiveWindowAndExecutesTheTopOne) {
  const WindowLook greyMono{.FrameStyle = DoubleFrame,
                            .Frame = {Colors::GreyOnBlack, FrameAttr},
                            .Interior = {Colors::GreyOnBlack, InteriorAttr},
                            .Title = {Colors::GreyOnBlack, TitleAttr},
                            .Spare = {},
                            .TitlePos = TitleTopCentre};
  Counting a("A", ScreenRect{0, 0, 19, 9}, greyMono);
  Counting b("B", ScreenRect{30, 0, 49, 9}, greyMono);
  a.Activate();
  b.Activate();
  // The first click on a covered or inactive window just brings it to the top. It counts as
  // handled, yet Execute is not called.
  EXPECT_TRUE(a.HandleClick(5 * 8, 5 * 8));
  EXPECT_EQ(TopWindow, &a);
  EXPECT_EQ(a.Executed, 0);
  // The last pixel inside: column 19 ends at 19 * 8 + 7 = 159 and row 9 at 79. The next column,
  // from pixel 160, is outside.
  EXPECT_TRUE(a.HandleClick(19 * 8 + 7, 9 * 8 + 7));
  EXPECT_EQ(a.Executed, 1);
  EXPECT_FALSE(a.HandleClick(20 * 8, 0));
  EXPECT_FALSE(b.HandleClick(0, 0));
  EXPECT_EQ(TopWindow, &a);
}

TEST_F(WindowTest, SetTitleRedrawsTheTopWindowsTitleOnly) {
  Window a = Make("Old title", ScreenRect{0, 0, 29, 9}, 0);
  Window b = Make("B", ScreenRect{40, 0, 59, 9});
  a.Activate();
  a.SetTitle("New");
  // The shorter title leaves no rest of the old one, as the frame line is drawn again behind it.
  EXPECT_EQ(Row(0, 0, 13), "╔New═════════");
  EXPECT_EQ(a.Title, "New");
  EXPECT_EQ(Screen().AttrAt(1, 0), TitleAttr);
  b.Activate();
  // a is no longer on top, so the call changes neither the page nor the Title field.
  a.SetTitle("Ignored");
  EXPECT_EQ(a.Title, "New");
}

TEST_F(WindowTest, ShadowOffTheScreenIsLeftOut) {
  // The shadow would need column 80 and row 25, which the page does not have. It must be cut off
  // and not wrap round to other cells.
  Window w = Make("", ScreenRect{60, 15, 79, 24});
  w.Activate();
  EXPECT_EQ(Screen().AttrAt(59, 15), BackAttr);
  w.Remove();
  EXPECT_EQ(Screen().AttrAt(79, 24), BackAttr);
}

TEST_F(WindowTest, OnHeapTellsHeapObjectsAndEndObjectFreesThem) {
  Window onStack = Make("S", ScreenRect{0, 0, 9, 9});
  EXPECT_FALSE(onStack.OnHeap);
  EXPECT_EQ(onStack.TypeNumber, 3);
  // The last argument replaces the default type number 3.
  auto* onHeap = new Window("H", ScreenRect{20, 0, 29, 9}, test_looks::Plain, 4);
  EXPECT_TRUE(onHeap->OnHeap);
  EXPECT_EQ(onHeap->TypeNumber, 4);
  onHeap->Activate();
  EndObject(onHeap);  // removes it from the screen and frees it
  EXPECT_EQ(TopWindow, nullptr);
  EXPECT_EQ(Screen().Text(20, 0, 1), ".");
}

// An object whose constructor argument is itself made with new: new Holder(new Window).
struct Holder : BaseObject {
  // Keeps the pointer without owning it, so the test has to end both objects.
  explicit Holder(BaseObject* held) : BaseObject(0), Held(held) {}
  BaseObject* Held;
};

TEST_F(WindowTest, OnHeapHoldsForObjectsMadeInsideAnotherNew) {
  // The memory for the Holder is allocated before its argument is evaluated, so the Window is
  // allocated and built in between. A single note of the latest allocation would be used up by the
  // Window and leave the Holder marked wrongly.
  auto* holder = new Holder(new Window("H", ScreenRect{20, 0, 29, 9}, test_looks::Plain, 0));
  EXPECT_TRUE(holder->OnHeap);
  EXPECT_TRUE(holder->Held->OnHeap);
  // The held object goes first, because its pointer is read from the holder, which the next call
  // frees.
  EndObject(holder->Held);
  EndObject(holder);
}

TEST_F(WindowTest, CloseTakesTheWindowAwayAndKeepsTheObject) {
  Window w = Make("W", ScreenRect{0, 0, 9, 9});
  w.Activate();
  w.Close();
  EXPECT_EQ(TopWindow, nullptr);
  // Close empties the title and image, while the object itself lives on the stack until the test
  // ends.
  EXPECT_TRUE(w.Title.empty());
  EXPECT_TRUE(w.Image.empty());
  EXPECT_EQ(Screen().Text(0, 0, 1), ".");
}

}  // namespace
}  // namespace mivo
