/*
 * Checks where a scroll bar puts its thumb, how it draws itself and how clicks on its arrows,
 * track and thumb change the value. Mouse tests place a click with PressAt, pass the mouse
 * position to Click and then compare Value and the number of Action calls. The toolkit's pending
 * mouse flag is shared state, so loops over several clicks clear it between cases.
 */
#include "textui/widgets/scroll_bar.h"

#include "tests/textui/widgets/widget_test.h"

namespace mivo {
namespace {

class CountingBar : public ScrollBar {
 public:
  using ScrollBar::ScrollBar;
  void Action() override { ++Actions; }
  int Actions = 0;
};

constexpr ControlLook BarLook{.Normal = {Colors::BlackOnGrey, Colors::BlackOnCyan},
                              .Selected = {Colors::GreyOnBlack, Colors::WhiteOnBlue}};

// A vertical bar at column 10 from row 2 to row 12: arrows on rows 2 and 12, track 3..11.
CountingBar VerticalBar(int32_t min, int32_t max, int32_t value, int16_t pageStep = 3) {
  // The length 10 is the distance between the arrows, so the bar covers 11 rows and the track has
  // 9 cells.
  return CountingBar(10, 2, 10, pageStep, min, max, value, false, BarLook, "bar");
}

using ScrollBarTest = WidgetTest;

TEST_F(ScrollBarTest, ThumbPositions) {
  struct {
    int32_t Min, Max, Value;
    bool Horizontal;
    int Column, Row;
  } cases[] = {
      {1, 9, 1, false, 10, 3},   {1, 9, 9, false, 10, 11},
      {1, 9, 5, false, 10, 7},   {1, 1, 1, false, 10, 3},  // no range: the first track cell
      {1, 9, 40, false, 10, 11},                           // clamped to Max
      {1, 9, -5, false, 10, 3},                            // clamped to Min
      {0, 100, 50, true, 15, 2},  // horizontal: columns 11..19 are the track
      {0, 0, 0, true, 11, 2},
  };
  // With 9 track cells the range 1..9 gives one cell per value, so 5 lies on row 3 + 4 = 7. For
  // 0..100 the value 50 is half of the 8 steps between the first and last cell, which gives column
  // 11 + 4 = 15.
  for (const auto& c : cases) {
    CountingBar bar(10, 2, 10, 1, c.Min, c.Max, c.Value, c.Horizontal, BarLook, "b");
    EXPECT_EQ(bar.ThumbColumn(), c.Column) << c.Min << ".." << c.Max << " at " << c.Value;
    EXPECT_EQ(bar.ThumbRow(), c.Row) << c.Min << ".." << c.Max << " at " << c.Value;
  }
}

TEST_F(ScrollBarTest, DrawsArrowsTrackAndThumb) {
  CountingBar bar = VerticalBar(1, 9, 5);
  bar.Show();
  EXPECT_EQ(display.CharAt(10, 2), 30);
  EXPECT_EQ(display.CharAt(10, 12), 31);
  EXPECT_EQ(display.CharAt(10, 3), 176);
  EXPECT_EQ(display.CharAt(10, 7), 178);
  EXPECT_EQ(display.AttrAt(10, 7), 0x30);
  // SetValue redraws by itself: the old thumb cell turns back into track without another Show.
  bar.SetValue(9);
  EXPECT_EQ(display.CharAt(10, 7), 176);
  EXPECT_EQ(display.CharAt(10, 11), 178);
}

TEST_F(ScrollBarTest, ArrowClicksStepByOneWithinTheRange) {
  struct {
    int Row;
    int32_t Value, Expected;
    int Actions;
  } cases[] = {
      {12, 5, 6, 1},  // end arrow
      {12, 9, 9, 0},  // end arrow at Max: nothing, no Action
      {2, 5, 4, 1},   // start arrow
      {2, 1, 1, 0},   // start arrow at Min
  };
  for (const auto& c : cases) {
    CountingBar bar = VerticalBar(1, 9, c.Value);
    bar.Show();
    PressAt(10, c.Row);
    bar.Click(static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY));
    // PressAt waits until this flag is set. Left true, it would make the next PressAt return
    // before its own click was taken up.
    MouseEventPending = false;
    EXPECT_EQ(bar.Value, c.Expected) << "row " << c.Row << " from " << c.Value;
    EXPECT_EQ(bar.Actions, c.Actions) << "row " << c.Row << " from " << c.Value;
    bar.Hide();
  }
}

TEST_F(ScrollBarTest, TrackClicksStepByThePageWithinTheRange) {
  struct {
    int Row;
    int32_t Value, Expected;
  } cases[] = {
      {10, 5, 8},  // after the thumb
      {11, 8, 9},  // not above Max
      {4, 5, 2},   // before the thumb
      {3, 3, 1},   // not below Min
  };
  for (const auto& c : cases) {
    // The page step is 3. From 8 it would reach 11 and stops at 9; from 3 it would reach 0 and
    // stops at 1. The thumb of value 5 is on row 7, so row 10 lies after it and row 4 before it.
    CountingBar bar = VerticalBar(1, 9, c.Value);
    bar.Show();
    PressAt(10, c.Row);
    bar.Click(static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY));
    MouseEventPending = false;
    EXPECT_EQ(bar.Value, c.Expected) << "row " << c.Row << " from " << c.Value;
    bar.Hide();
  }
}

TEST_F(ScrollBarTest, AClickOnTheThumbDragsItAndReportsOnce) {
  CountingBar bar = VerticalBar(1, 9, 5);
  bar.Show();
  PressAt(10, 7);
  bar.Click(static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY));
  EXPECT_EQ(bar.Value, 5);
  // The value has not changed, yet Action is called once, unlike an arrow click at a limit, which
  // reports nothing.
  EXPECT_EQ(bar.Actions, 1);
}

}  // namespace
}  // namespace mivo
