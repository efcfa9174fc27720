/*
 * Exercises a check box's geometry, toggling and colours, first on the bare control and then
 * inside a running dialog. The dialog tests queue keys, clicks and pauses on a recording display
 * before the dialog runs, because its loop takes its input from that queue. The box's state and
 * the recorded frames are examined once the loop has ended. The monochrome case builds display,
 * toolkit and dialog itself instead of using the fixture.
 */
#include "textui/dialogs/check_box.h"

#include <gtest/gtest.h>

#include "tests/textui/dialogs/recording_toolkit_test.h"
#include "tests/textui/screen_picture.h"
#include "textui/dialogs/dialog.h"
#include "textui/dialogs/push_button.h"

namespace mivo {
namespace {

// Coordinates are relative to the dialog: with the dialog's corner at (4, 1), the bracket at
// column 3, row 11 of Bounds lands on screen column 7, row 12.
CheckBox StandardHeader() {
  return CheckBox(2, 11, false, "Standard Header", 'X', ' ', test_looks::Box, true);
}

TEST(CheckBox, OccupiesItsLineAndAnswersTheMouseOnBracketAndMark) {
  CheckBox box = StandardHeader();
  // The caption with its brackets has 19 characters, but columns 3 to 22 inclusive are 20, so the
  // bounds reach one column past the text.
  EXPECT_EQ(box.Bounds, (ScreenRect{3, 11, 22, 11}));
  EXPECT_EQ(box.HitRect, (ScreenRect{3, 11, 4, 11}));
  EXPECT_EQ(box.Caption, "[ ] Standard Header");
  EXPECT_EQ(box.TypeNumber, 27);
}

TEST(PushButton, OccupiesItsCaption) {
  const ControlLook sendJob{.Normal = {Colors::GreyOnBlack, Colors::WhiteOnDarkGrey},
                            .Selected = {Colors::BlackOnGrey, Colors::WhiteOnRed}};
  PushButton button(3, 16, "Send Job", sendJob, true);
  // Eight characters from column 3 end at column 10; a push button has no extra column.
  EXPECT_EQ(button.Bounds, (ScreenRect{3, 16, 10, 16}));
  EXPECT_EQ(button.HitRect, button.Bounds);
}

class CheckBoxTest : public ControlInDialogTest {};

TEST_F(CheckBoxTest, EnterTogglesAndSpaceDoesNothing) {
  CheckBox box = StandardHeader();
  // The first Enter falls on the box; Tab then moves to Ok, where the second Enter ends the
  // dialog.
  display.Keys({' ', Key::Enter, ' ', Key::Tab, Key::Enter});
  EXPECT_TRUE(Run(box));
  EXPECT_TRUE(box.IsTrue());
}

// Screen column 7 of row 12 is the bracket, 8 the mark, 9 the closing bracket.
TEST_F(CheckBoxTest, OnlyTheBracketAndTheMarkToggle) {
  CheckBox box = StandardHeader();
  // Four toggles bring the box back to unchecked, so a single unwanted one would leave it checked.
  display.Click(7, 12);     // on
  display.Click(8, 12);     // off
  display.Click(9, 12);     // the closing bracket: nothing
  display.Click(8, 12);     // on
  display.Mouse(8, 12, 1);  // press, drag off, release outside: nothing
  display.Mouse(30, 12, 1);
  display.Mouse(30, 12, 0);
  display.Mouse(8, 12, 1);  // press, drag off and back, release inside: toggles
  display.Mouse(30, 12, 1);
  display.Mouse(8, 12, 1);
  display.Mouse(8, 12, 0);
  display.Pause();
  display.Click(19, 3);  // Ok
  EXPECT_TRUE(Run(box));
  EXPECT_FALSE(box.IsTrue());
  auto last = display.LastFrameWith("Test");
  EXPECT_TRUE(ShowsPicture(last.Rows, 7, 12, {"[ ] Standard Header"}));
}

TEST_F(CheckBoxTest, LooksNormalFocusedAndChecked) {
  CheckBox box = StandardHeader();
  SetChecked(box, true);
  // The first pause comes while the box has the focus, the second after Tab has given it to Ok, so
  // the first and last frames hold the two looks.
  display.Pause();
  display.Keys({Key::Tab});
  display.Pause();
  display.Keys({Key::Enter});
  EXPECT_TRUE(Run(box));
  auto focused = display.FrameWith("Test");
  EXPECT_TRUE(ShowsPicture(focused.Rows, 7, 12, {"[X] Standard Header"}));
  EXPECT_EQ(focused.Attr(7, 12), 0x4F);
  EXPECT_EQ(focused.Attr(8, 12), 0x4F);
  auto normal = display.LastFrameWith("Test");
  EXPECT_EQ(normal.Attr(7, 12), 0x1E);
  EXPECT_EQ(normal.Attr(8, 12), 0x1E);
  EXPECT_TRUE(ShowsPicture(normal.Rows, 8, 12, {"X"}));
  EXPECT_EQ(normal.Attr(19, 3), 0x4F);  // Ok focused
}

TEST_F(CheckBoxTest, ResetUnchecksASetBoxAndCancelGivesBackTheDrawnState) {
  CheckBox box = StandardHeader();
  SetChecked(box, true);
  // Going backwards from the box, the focus wraps to Cancel and then reaches Reset.
  display.Keys({Key::ShiftTab, Key::ShiftTab, Key::Enter});  // Reset
  display.Keys({Key::ShiftTab, Key::Enter});                 // Ok
  EXPECT_TRUE(Run(box));
  EXPECT_FALSE(box.IsTrue());

  Dialog second{ScreenRect{4, 1, 72, 18}, Buttons, "Again", test_looks::Dialog};
  // Set before the dialog runs, since Cancel restores the state the box was drawn with.
  SetChecked(box, true);
  AddControl(second, box);
  display.Keys({Key::Enter, Key::Esc, Key::Enter});  // toggle off, Cancel
  second.Activate();
  EXPECT_FALSE(second.Execute(0, 0));
  EXPECT_TRUE(box.IsTrue());
}

TEST(Monochrome, ControlsAndButtonsUseTheMonochromeSet) {
  RecordingDisplay display(HeadlessDisplay::Vga(80, 25, true));
  Toolkit toolkit(display);
  InitDialogs();
  Dialog dialog{ScreenRect{4, 1, 72, 18}, Buttons, "Test", test_looks::Dialog};
  CheckBox box = StandardHeader();
  AddControl(dialog, box);
  display.Pause();
  display.Keys({Key::Tab});
  display.Pause();
  display.Keys({Key::Enter});
  dialog.Activate();
  EXPECT_TRUE(dialog.Execute(0, 0));
  auto first = display.FrameWith("Test");
  // On a colour display the same box shows 0x4F with the focus and 0x1E without it. Here the pair
  // is 0x70 and 0x07, and the box and Ok swap them when Tab moves the focus.
  EXPECT_EQ(first.Attr(7, 12), 0x70);   // the focused box
  EXPECT_EQ(first.Attr(19, 3), 0x07);   // Ok
  EXPECT_EQ(first.Attr(73, 10), 0x00);  // the shadow
  auto last = display.LastFrameWith("Test");
  EXPECT_EQ(last.Attr(7, 12), 0x07);
  EXPECT_EQ(last.Attr(19, 3), 0x70);
}

}  // namespace
}  // namespace mivo
