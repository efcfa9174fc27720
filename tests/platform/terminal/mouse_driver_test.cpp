/*
 * The tests drive a mouse driver that takes reports in text cells and answers in pixels, eight to
 * a cell in both directions. Reports go in through Report, and the results come out either through
 * GetState or through a handler, whose calls are recorded in a shared list. The driver belongs to
 * a Pc built on a headless display, so no real mouse is needed.
 */
#include "platform/terminal/mouse_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/terminal/headless_display.h"
#include "platform/terminal/pc.h"

namespace mivo {
namespace {

struct Call {
  uint16_t Events, Buttons, X, Y;
  bool operator==(const Call&) const = default;
};
// The handler is a free function without an object to write to, so the list lives here and has to
// be cleared before a test uses it.
std::vector<Call> calls;
void Record(uint16_t events, uint16_t buttons, uint16_t x, uint16_t y) {
  calls.push_back(Call{events, buttons, x, y});
}

class MouseDriverTest : public testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  // Members are built in this order: the Pc needs the display, and the mouse reference needs the
  // Pc.
  HeadlessDisplay screen{80, 25};
  Pc pc{screen};
  MouseDriver& mouse = pc.Mouse();
};

TEST_F(MouseDriverTest, ResetAnswersPresentHidesAndCentres) {
  mouse.ShowCursor();
  mouse.ShowCursor();
  EXPECT_EQ(mouse.Reset(), 0xFFFF);
  // Two calls had raised the count; Reset sets it back to -1 instead of lowering it by one.
  EXPECT_EQ(mouse.CursorCount(), -1);
  uint16_t buttons, x, y;
  mouse.GetState(buttons, x, y);
  // The centre of 640 by 200 pixels, which is 80 by 25 cells of eight.
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(buttons, 0);
}

TEST_F(MouseDriverTest, HandlerGetsTheEventsOfItsMaskInPixels) {
  mouse.SetEventHandler(MouseEvent::LeftPressed | MouseEvent::LeftReleased |
                            MouseEvent::RightPressed | MouseEvent::Moved,
                        Record);
  mouse.Report(10, 5, 1);
  mouse.Report(11, 5, 1);
  mouse.Report(11, 5, 3);
  mouse.Report(11, 5, 0);
  // Column 10 and row 5 become 80 and 40. A call carries the events that changed since the report
  // before, so a held button is not reported as pressed again.
  std::vector<Call> expected = {
      {MouseEvent::Moved | MouseEvent::LeftPressed, 1, 80, 40},
      {MouseEvent::Moved, 1, 88, 40},
      {MouseEvent::RightPressed, 3, 88, 40},
      {MouseEvent::LeftReleased, 0, 88, 40},  // the right release is not in the mask
  };
  EXPECT_EQ(calls, expected);
  mouse.SetEventHandler(0, nullptr);
  mouse.Report(1, 1, 1);
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(MouseDriverTest, RangesClampPositions) {
  mouse.SetHorizontalRange(8, 100);
  mouse.SetVerticalRange(16, 50);
  mouse.Report(0, 0, 0);
  uint16_t buttons, x, y;
  mouse.GetState(buttons, x, y);
  // Cell 0, 0 lies below both ranges and is raised to their lower ends; 500, 500 is lowered to the
  // upper ends.
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 16);
  mouse.SetPosition(500, 500);
  mouse.GetState(buttons, x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
}

TEST(MouseDriverAbsent, AnswersZeroAndReportsNothing) {
  HeadlessDisplay screen;
  screen.SetMousePresent(false);
  Pc pc(screen);
  calls.clear();
  EXPECT_EQ(pc.Mouse().Reset(), 0);
  pc.Mouse().SetEventHandler(0xFF, Record);
  pc.Mouse().Report(3, 3, 1);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace mivo
