/*
 * Tests a framed window's title fitting, its resizing by keys and by direct calls, and the
 * controls on its frame. Windows are built at a fixed corner or near the screen edge and
 * activated, which puts them on the window stack and draws them. Input is queued on the headless
 * display before Grow or Execute is called, since those calls read it. The results are read from
 * the window's bounds, its controls' bounds and the screen text.
 */
#include "textui/widgets/framed_window.h"

#include "tests/textui/widgets/widget_test.h"
#include "textui/core/key_code.h"

namespace mivo {
namespace {

// Scan codes, as ExtendedKey takes them; the Key constants used elsewhere in these tests are key
// codes.
constexpr uint8_t Left = 0x4B, Right = 0x4D, Up = 0x48, Down = 0x50, F3 = 0x3D, F9 = 0x43;

class FramedWindowTest : public WidgetTest {
 protected:
  // A window from (10, 5) to (10 + width, 5 + height), minimum size 8 x 3.
  std::unique_ptr<FramedWindow> Make(std::string_view title, int16_t width = 30,
                                     int16_t height = 10) {
    return std::make_unique<FramedWindow>(
        title,
        ScreenRect{10, 5, static_cast<int16_t>(10 + width), static_cast<int16_t>(5 + height)},
        test_looks::Widget, 8, 3);
  }
};

// With a width of 13 the room is 10, and a title needs its length plus 1. Nine characters just
// fit; ten do not, so ".." and the last 8 are shown.
TEST_F(FramedWindowTest, ATitleTooLongForTheWindowKeepsItsEnd) {
  struct {
    const char* Title;
    int16_t Width;
    const char* Shown;
  } cases[] = {
      {"fifteen chars!!", 13, ".. chars!!"},  // room 10: ".." and the last 8
      {"abcdefghi", 13, "abcdefghi"},         // 9 + 1 fits in 10
      {"abcdefghij", 13, "..cdefghij"},
      {"short", 30, "short"},
  };
  for (const auto& c : cases) {
    auto window = Make(c.Title, c.Width);
    EXPECT_EQ(window->FittedTitle(), c.Shown) << c.Title;
  }
  auto window = Make("fifteen chars!!", 13);
  window->Activate();
  // Activation replaces Title with the fitted text, while FullTitle keeps the whole one, from
  // which a title can be fitted again.
  EXPECT_EQ(window->Title, ".. chars!!");
  EXPECT_NE(display.Line(5).find(".. chars!!"), std::string::npos) << display.Line(5);
  EXPECT_EQ(window->FullTitle, "fifteen chars!!");
}

TEST_F(FramedWindowTest, SetTitleKeepsTheFullTitleAndFitsIt) {
  auto window = Make("first", 13);
  window->Activate();
  window->SetTitle("a much longer title");
  EXPECT_EQ(window->FullTitle, "a much longer title");
  EXPECT_EQ(window->Title, "..er title");
  EXPECT_EQ(Text(12, 5, 3), "[\xFE]");  // the close control is drawn again
}

// Grow takes arrow keys until Enter accepts the size or Esc drops it. A window 30 x 10 has its
// corner at (40, 15), so three Rights and two Downs give (43, 17). At the minimum width the corner
// starts at 20 and only the first of four Lefts counts: 19 - 10 = 9 is still above 8, and 8 would
// not be.
TEST_F(FramedWindowTest, InteractiveResize) {
  struct {
    const char* Name;
    int16_t Width, Height;
    std::initializer_list<uint8_t> Keys;
    uint8_t End;
    int16_t X2, Y2;
  } cases[] = {
      {"grows", 30, 10, {Right, Right, Right, Down, Down}, Key::Enter, 43, 17},
      {"shrinks", 30, 10, {Left, Up}, Key::Enter, 39, 14},
      {"Esc leaves the size", 30, 10, {Right, Right, Down}, Key::Esc, 40, 15},
      // x2 - x1 and y2 - y1 stay above the minimum sizes 8 and 3
      {"stops at the minimum width", 10, 10, {Left, Left, Left, Left}, Key::Enter, 19, 15},
      {"stops at the minimum height", 30, 5, {Up, Up, Up, Up}, Key::Enter, 40, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto window = Make("resize", c.Width, c.Height);
    window->Activate();
    for (uint8_t scan : c.Keys) display.ExtendedKey(scan);
    display.Key(c.End);
    window->Grow(0, 0);
    EXPECT_EQ(window->Bounds.X2, c.X2);
    EXPECT_EQ(window->Bounds.Y2, c.Y2);
    // Closing the window here lets the next case open its own without this one still on the stack.
    window->Close();
  }
}

// Five steps each way would reach (82, 27), but the corner stops at (78, 23), which leaves the
// last column and row of the 80 x 25 screen free.
TEST_F(FramedWindowTest, ResizeLimitsKeepTheWindowOnTheScreen) {
  auto window =
      std::make_unique<FramedWindow>("edge", ScreenRect{40, 15, 77, 22}, test_looks::Widget, 8, 3);
  window->Activate();
  for (int i = 0; i < 5; ++i) {
    display.ExtendedKey(Right);
    display.ExtendedKey(Down);
  }
  display.Key(Key::Enter);
  window->Grow(0, 0);
  EXPECT_EQ(window->Bounds.X2, 78);  // one column before the last
  EXPECT_EQ(window->Bounds.Y2, 23);  // one row before the last
}

TEST_F(FramedWindowTest, OnlyTheTopWindowResizes) {
  auto below = Make("below");
  auto above = Make("above", 20, 5);
  below->Activate();
  above->Activate();
  // This window lies under the other, so the call changes nothing and its right edge stays at 10 +
  // 30 = 40.
  below->ResizeBy(5, 5);
  EXPECT_EQ(below->Bounds.X2, 40);
  above->ResizeBy(2, 1);
  EXPECT_EQ(above->Bounds.X2, 32);
  EXPECT_EQ(above->Bounds.Y2, 11);
  // The resize control follows the bottom right corner; the close control stays.
  EXPECT_EQ(above->ResizeControl.Bounds.X1, 28);
  EXPECT_EQ(above->ResizeControl.Bounds.Y1, 11);
  EXPECT_EQ(above->CloseControl.Bounds.X1, 12);
  EXPECT_EQ(Text(28, 11, 3), "[\x12]");
}

// The button is 4 cells wide at offset 19, so it would run past the right edge at 30. It is left
// out whole, not cut, and the window's own controls still show.
TEST_F(FramedWindowTest, AFrameControlBeyondTheRightEdgeIsNotShown) {
  auto window = Make("controls", 20, 5);
  PushButton outside(19, 0, "[**]", ControlLook{test_looks::Widget.Frame, test_looks::Widget.Title},
                     true);  // columns 29..32, edge 30
  window->AddFrameControl(&outside, Key::F2);
  window->Activate();
  EXPECT_FALSE(outside.Shown);
  EXPECT_TRUE(window->ResizeControl.Shown);
  EXPECT_TRUE(window->CloseControl.Shown);
}

TEST_F(FramedWindowTest, FrameControlKeys) {
  auto window = Make("keys");
  window->Activate();
  // F9 starts the resize from within Execute, which goes on to take the Right and the Enter, so
  // the right edge moves from 40 to 41.
  display.ExtendedKey(F9);
  display.ExtendedKey(Right);
  display.Key(Key::Enter);
  EXPECT_TRUE(window->Execute(0, 0));
  EXPECT_EQ(window->Bounds.X2, 41);
  display.Type("q");
  // A key that belongs to no frame control makes Execute return false and stays unread, so the
  // caller can still read the q.
  EXPECT_FALSE(window->Execute(0, 0));
  EXPECT_EQ(ReadKeyCode(), 'q');
  display.ExtendedKey(F3);
  EXPECT_TRUE(window->Execute(0, 0));
  // F3 closes the window but does not destroy the object, which the test still owns and can ask.
  // It was the only window, so the stack is now empty.
  EXPECT_FALSE(window->InStack());
  EXPECT_EQ(TopWindow, nullptr);
}

}  // namespace
}  // namespace mivo
