/*
 * Drives the toolkit's mouse state with events scripted on a headless page. Mouse queues an event,
 * and polling calls such as KeyPressed, GetMouseX or AnyButtonDown take it in and update the
 * shared globals. A handler mask decides which events set MouseEventPending, so the polls have to
 * follow the scripted events. The last test checks that scope guards undo such global state during
 * unwinding.
 */
#include <gtest/gtest.h>

#include "platform/terminal/pc.h"
#include "tests/textui/core/toolkit_core_test.h"
#include "textui/core/console.h"
#include "textui/core/key_code.h"
#include "textui/core/mouse.h"
#include "textui/core/screen.h"
#include "textui/core/text_state.h"

namespace mivo {
namespace {

TEST_F(ToolkitCoreTest, ResetConfinesTheMouseAndCentresIt) {
  EXPECT_TRUE(MousePresent);
  // The page is 80 x 25 cells of 8 x 8 mouse pixels, so 640 x 200, with its centre at (320, 100).
  EXPECT_EQ(MouseX, 320);
  EXPECT_EQ(MouseY, 100);
  SetMousePos(5000, 5000);
  // Positions are clamped to the last pixel: 80 * 8 - 1 = 639 and 25 * 8 - 1 = 199.
  EXPECT_EQ(GetMouseX(), 639);
  EXPECT_EQ(GetMouseY(), 199);
  EXPECT_LT(MouseShowCount(), 1);  // hidden after a reset
}

TEST_F(ToolkitCoreTest, SetMouseAreaSwapsReversedCorners) {
  SetMouseArea(100, 50, 0, 0);
  SetMousePos(300, 300);
  EXPECT_EQ(GetMouseX(), 100);
  EXPECT_EQ(GetMouseY(), 50);
}

TEST_F(ToolkitCoreTest, HandlerRecordsTheEventsOfItsMask) {
  InstallMouseHandler(MouseEvent::LeftPressed | MouseEvent::RightPressed);
  // Left press is 2 and right press is 8, which gives 10.
  EXPECT_EQ(MouseHandlerMask, 10);
  EXPECT_EQ(MouseHandlerProc, &ToolkitMouseHandler);
  Screen().Mouse(12, 3, 0);  // a move: not in the mask
  Screen().Mouse(12, 3, 1);  // left press
  // One poll takes one event: the first KeyPressed meets the move, the second the press.
  EXPECT_FALSE(KeyPressed());
  EXPECT_FALSE(MouseEventPending);
  EXPECT_FALSE(KeyPressed());
  EXPECT_TRUE(MouseEventPending);
  // Cell (12, 3) in pixels: 12 * 8 = 96 and 3 * 8 = 24.
  EXPECT_EQ(MouseX, 96);
  EXPECT_EQ(MouseY, 24);
  EXPECT_EQ(MouseButtons, 1);
  EXPECT_TRUE(AnyButtonDown());
  EXPECT_FALSE(ButtonsUp(1));
  EXPECT_TRUE(ButtonsUp(2));
  MouseEventPending = false;
  Screen().Mouse(12, 3, 0);  // release: not in the mask
  // No KeyPressed is needed here, as AnyButtonDown takes in the queued release itself.
  EXPECT_FALSE(AnyButtonDown());
  EXPECT_FALSE(MouseEventPending);
}

TEST_F(ToolkitCoreTest, ShowAndHideNest) {
  int start = MouseShowCount();
  ShowMouse();
  HideMouse();
  HideMouse();
  ShowMouse();
  EXPECT_EQ(MouseShowCount(), start);
}

TEST_F(ToolkitCoreTest, ExitResetRemovesTheHandler) {
  InstallMouseHandler(2);
  ExitMouse();
  Screen().Mouse(1, 1, 1);
  EXPECT_FALSE(KeyPressed());
  EXPECT_FALSE(MouseEventPending);
}

TEST(NoMouse, LeavesMousePresentFalseAndNoEvents) {
  HeadlessDisplay screen;
  screen.SetMousePresent(false);
  Toolkit toolkit(screen);
  EXPECT_FALSE(MousePresent);
  InstallMouseHandler(2);
  screen.Mouse(1, 1, 1);
  EXPECT_FALSE(KeyPressed());
  EXPECT_FALSE(MouseEventPending);
  EXPECT_FALSE(AnyButtonDown());
}

// The scope guards put the mouse cursor, the mouse handler and the text state back also
// when an exception passes through them.
TEST_F(ToolkitCoreTest, GuardsPutTheStateBackWhenAnExceptionPasses) {
  const int shown = MouseShowCount();
  const MouseEventHandler handler = MouseHandlerProc;
  const uint16_t mask = MouseHandlerMask;
  Console().Window(3, 4, 20, 10);
  Console().TextAttr = 0x1E;
  try {
    MouseHidden hidden;
    SavedTextState state;
    MouseHandlerScope scope(MouseEvent::LeftPressed);
    FullScreenTextWindow();
    Console().TextAttr = 0x4F;
    EXPECT_EQ(MouseShowCount(), shown - 1);
    EXPECT_EQ(MouseHandlerProc, &ToolkitMouseHandler);
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(MouseShowCount(), shown);
  EXPECT_EQ(MouseHandlerProc, handler);
  EXPECT_EQ(MouseHandlerMask, mask);
  EXPECT_EQ(Console().TextAttr, 0x1E);
  EXPECT_EQ(Console().WindowLeft(), 3);
  EXPECT_EQ(Console().WindowBottom(), 10);
}

}  // namespace
}  // namespace mivo
