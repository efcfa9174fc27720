#include "textui/dialogs/dialog.h"

#include <gtest/gtest.h>

#include "base/program_exit.h"
#include "tests/textui/dialogs/recording_toolkit_test.h"
#include "tests/textui/screen_picture.h"
#include "textui/core/mouse.h"
#include "textui/core/window.h"
#include "textui/dialogs/check_box.h"
#include "textui/dialogs/confirm.h"
#include "textui/dialogs/stack_aside.h"

namespace mivo {
namespace {

CheckBox MakeBox(int16_t x, int16_t y, std::string_view caption) {
  return CheckBox(x, y, false, caption, 'X', ' ', test_looks::Box, true);
}

// A dialog with three boxes added A, B, C: the focus order is C, B, A, Ok, Reset, Cancel.
class DialogTest : public RecordingToolkitTest {
 protected:
  bool Run() {
    AddControl(dialog, a);
    AddControl(dialog, b);
    AddControl(dialog, c);
    dialog.Activate();
    return dialog.Execute(0, 0);
  }
  std::string Checked() {
    std::string s;
    for (CheckBox* box : {&c, &b, &a}) s += box->IsTrue() ? 'X' : '-';
    return s;
  }
  Dialog dialog{ScreenRect{4, 1, 72, 18}, Buttons, "Test", test_looks::Dialog};
  CheckBox a = MakeBox(2, 6, "A");
  CheckBox b = MakeBox(2, 7, "B");
  CheckBox c = MakeBox(2, 8, "C");
};

struct FocusCase {
  const char* name;
  std::vector<KeyCode> moves;
  int focus;  // 0 C, 1 B, 2 A
};

class FocusOrder : public DialogTest, public ::testing::WithParamInterface<FocusCase> {};

// Enter toggles the box that has the focus after the moves; Tab then walks on to Ok.
TEST_P(FocusOrder, EnterActsOnTheFocusedControl) {
  for (KeyCode key : GetParam().moves) display.Keys({key});
  display.Keys({Key::Enter});
  for (int i = GetParam().focus; i < 3; ++i) display.Keys({Key::Tab});
  display.Keys({Key::Enter});
  EXPECT_TRUE(Run());
  std::string expected = "---";
  expected[GetParam().focus] = 'X';
  EXPECT_EQ(Checked(), expected);
}

// Test listings show a case by its name.
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Keys, FocusOrder,
    ::testing::Values(
        FocusCase{"StartsOnTheLastAdded", {}, 0}, FocusCase{"Tab", {Key::Tab}, 1},
        FocusCase{"TabTwice", {Key::Tab, Key::Tab}, 2},
        FocusCase{"PgDn", {Key::PgDn, Key::PgDn}, 2},
        FocusCase{
            "TabWrapsAfterCancel", {Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab}, 0},
        FocusCase{"ShiftTabWrapsToCancel",
                  {Key::ShiftTab, Key::ShiftTab, Key::ShiftTab, Key::ShiftTab},
                  2},
        FocusCase{"PgUpWraps", {Key::PgUp, Key::PgUp, Key::PgUp, Key::PgUp, Key::PgUp}, 1},
        FocusCase{"BackAndForth", {Key::Tab, Key::Tab, Key::ShiftTab}, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DialogTest, EscGoesToCancelAndEnterThereUndoesTheChanges) {
  SetChecked(b, true);
  display.Keys({Key::Enter, Key::Tab, Key::Enter, Key::Esc, Key::Esc, Key::Enter});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Checked(), "-X-");  // as drawn: C unchecked, B checked
}

TEST_F(DialogTest, ResetThenOkKeepsTheResetValues) {
  SetChecked(a, true);
  SetChecked(c, true);
  // From C Shift-Tab to Cancel and Reset; Enter; Shift-Tab to Ok; Enter.
  display.Keys({Key::ShiftTab, Key::ShiftTab, Key::Enter, Key::ShiftTab, Key::Enter});
  EXPECT_TRUE(Run());
  EXPECT_EQ(Checked(), "---");
}

TEST_F(DialogTest, ScreenShowsTheDialogAndIsRestoredAfterwards) {
  display.Pause();
  display.Keys({Key::Tab, Key::Tab, Key::Tab, Key::Enter});
  SetChecked(b, true);
  std::vector<std::string> before = display.Rows();
  EXPECT_TRUE(Run());
  auto shown = display.FrameWith("Test");
  ASSERT_FALSE(shown.Rows.empty());
  // clang-format off
  EXPECT_TRUE(ShowsPicture(shown.Rows, 4, 1, {
      "┌───────────────────────────────Test────────────────────────────────┐",
      "│                                                                   │",
      "│ Cancel Reset Ok                                                   │",
      "│                                                                   │",
      "│                                                                   │",
      "│                                                                   │",
      "│  [ ] A                                                            │",
      "│  [X] B                                                            │",
      "│  [ ] C                                                            │",
      "│                                                                   │",
      "│                                                                   │",
      "│                                                                   │",
      "│                                                                   │",
      "│                                                                   │",
      "│                                                                   │",
      "│                                                                   │",
      "│                                                                   │",
      "└───────────────────────────────────────────────────────────────────┘",
  }));
  // clang-format on
  // Colours: interior yellow on blue, the focused box white on red, the marks and the
  // buttons white on blue, the shadow on black.
  EXPECT_EQ(shown.Attr(30, 10), 0x1E);
  EXPECT_EQ(shown.Attr(7, 9), 0x4F);
  EXPECT_EQ(shown.Attr(7, 7), 0x1E);
  EXPECT_EQ(shown.Attr(8, 8), 0x1F);
  EXPECT_EQ(shown.Attr(6, 3), 0x1F);
  EXPECT_EQ(shown.Attr(73, 10) & 0xF0, 0);
  EXPECT_EQ(display.Rows(), before);
  // Every control is hidden and back at its dialog-relative place.
  EXPECT_FALSE(a.Shown);
  EXPECT_EQ(a.Bounds, (ScreenRect{3, 6, 8, 6}));
  EXPECT_EQ(TopWindow, nullptr);
  EXPECT_EQ(ActiveDialog, nullptr);
}

TEST_F(DialogTest, MouseClicksMoveTheFocusAndToggleOnlyOnTheMark) {
  // Box B sits at screen columns 7..12 of row 8; its bracket and mark are columns 7 and 8.
  display.Click(8, 8);     // the mark: toggles B, focus on B
  display.Click(10, 8);    // the caption: nothing
  display.Mouse(7, 9, 1);  // press on C's bracket, drag off, release outside: nothing
  display.Mouse(20, 9, 1);
  display.Mouse(20, 9, 0);
  display.Click(0, 0);                   // outside the dialog: a beep
  display.Keys({Key::Tab, Key::Enter});  // the focus was on C: B toggles back
  display.Pause();
  display.Click(19, 3);  // Ok
  EXPECT_TRUE(Run());
  EXPECT_EQ(Checked(), "---");
  EXPECT_EQ(display.Beeps(), 1);
}

TEST_F(DialogTest, KeyHelpShowsTheKeysAndTheEnabledButtons) {
  display.Keys({Key::F1});
  display.Pause();
  // F1 and Esc do nothing in the help window and Tab stays on its Ok, the only enabled
  // control; a second help window would leave the keys after it unused.
  display.Keys({Key::F1, Key::Esc, Key::Tab, Key::Enter});
  display.Pause();
  display.Keys({Key::ShiftTab, Key::ShiftTab, Key::ShiftTab, Key::Enter});
  EXPECT_TRUE(Run());
  auto help = display.FrameWith("On-Line Key Help");
  ASSERT_FALSE(help.Rows.empty());
  // The first cascaded rectangle, (3, 3)-(53, 17), double frame, black on white.
  // clang-format off
  EXPECT_TRUE(ShowsPicture(help.Rows, 3, 3, {
      "╔════════════════On-Line Key Help═════════════════╗",
      "║                                                 ║",
      "║                                                 ║",
      "║  Tab:Next Button        ↑Tab:Prev Button        ║",
      "║ PgDn:Next Button        PgUp:Prev Button        ║",
      "║    ╛:Select               F1:Key Help           ║",
      "║                                                 ║",
      "║                                                 ║",
      "║    The OK     button accepts changes            ║",
      "║    The Cancel button aborts changes             ║",
      "║    The Reset  button sets fields to default     ║",
      "║                                                 ║",
      "║                                            Ok   ║",
      "║                                                 ║",
      "╚═════════════════════════════════════════════════╝",
  }));
  // clang-format on
  EXPECT_EQ(help.Attr(10, 10), 0xF0);
  EXPECT_EQ(help.Attr(48, 15), 0x4F);  // focused
  EXPECT_TRUE(KeyHelpEnabled);
}

TEST_F(DialogTest, KeyHelpLeavesOutTheDisabledButtons) {
  dialog.ResetButton.Disable();
  display.Keys({Key::F1});
  display.Pause();
  display.Keys({Key::Enter});
  display.Pause();
  display.Keys({Key::Tab, Key::Tab, Key::Tab, Key::Enter});  // B, A, Ok
  EXPECT_TRUE(Run());
  auto help = display.FrameWith("On-Line Key Help");
  ASSERT_FALSE(help.Rows.empty());
  EXPECT_TRUE(help.Shows("The Cancel button"));
  EXPECT_FALSE(help.Shows("The Reset  button"));
}

TEST_F(DialogTest, AltXAsksAndCancelGoesBackToTheDialog) {
  display.Keys({Key::AltX});
  display.Pause();
  display.Keys({Key::Enter});  // the focus starts on the no button
  display.Pause();
  display.Keys({Key::ShiftTab, Key::ShiftTab, Key::ShiftTab, Key::Enter});
  EXPECT_TRUE(Run());
  auto box = display.FrameWith("Immideate termination requested, continue ?");
  ASSERT_FALSE(box.Rows.empty());
  // Corners (16, 8) and (63, 15); the buttons on the box's row 5.
  // clang-format off
  EXPECT_TRUE(ShowsPicture(box.Rows, 16, 8, {
      "╔═══════════════════Confirm════════════════════╗",
      "║                                              ║",
      "║ Immideate termination requested, continue ?  ║",
      "║                                              ║",
      "║                                              ║",
      "║               Abort    Cancel                ║",
      "║                                              ║",
      "╚══════════════════════════════════════════════╝",
  }));
  // clang-format on
  EXPECT_EQ(box.Attr(41, 13), 0x4F);  // the focus starts on the no button
}

TEST_F(DialogTest, AltXAbortEndsTheProgramWithCode77) {
  display.Keys({Key::AltX});
  display.Pause();
  display.Keys({Key::Tab, Key::Enter});  // from no on to yes
  const MouseEventHandler handler = MouseHandlerProc;
  try {
    Run();
    FAIL() << "the dialog ended normally";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.Code, 77);
  }
  // The loop's mouse handler is taken away on the way out; the confirmation box gave back
  // the stack and the running dialog.
  EXPECT_EQ(MouseHandlerProc, handler);
  EXPECT_EQ(TopWindow, &dialog);
  EXPECT_EQ(ActiveDialog, &dialog);
}

// A box put aside over the stack gives it back also when the program ends inside it.
TEST_F(DialogTest, TheStackPutAsideComesBackWhenAnExceptionPasses) {
  dialog.Activate();
  try {
    StackAside aside;
    EXPECT_EQ(TopWindow, nullptr);
    EXPECT_EQ(BottomWindow, nullptr);
    EXPECT_EQ(ActiveDialog, nullptr);
    throw ProgramExit{ExitCode::Aborted};
  } catch (const ProgramExit&) {
  }
  EXPECT_EQ(TopWindow, &dialog);
  EXPECT_EQ(BottomWindow, &dialog);
  EXPECT_EQ(ActiveDialog, &dialog);
  dialog.Done();
}

// The focus starts on no; Tab and Shift-Tab each move to the other button, passing over
// the disabled Ok, Reset and Cancel in either direction.
TEST(ConfirmAlone, EitherDirectionReachesTheOtherButtonAndTheScreenComesBack) {
  const struct {
    std::vector<KeyCode> Keys;
    bool Answer;
  } cases[] = {
      {{Key::Enter}, false},
      {{Key::Tab, Key::Enter}, true},
      {{Key::ShiftTab, Key::Enter}, true},
      {{Key::ShiftTab, Key::ShiftTab, Key::Enter}, false},
      {{Key::PgUp, Key::Enter}, true},
      {{Key::Tab, Key::ShiftTab, Key::Enter}, false},
  };
  for (const auto& c : cases) {
    RecordingDisplay display(80, 25);
    Toolkit toolkit(display);
    InitDialogs();
    display.Keys(c.Keys);
    std::vector<std::string> before = display.Rows();
    EXPECT_EQ(Confirm("Quit?", "Yes", "No"), c.Answer) << c.Keys.size() << " keys";
    EXPECT_EQ(display.Rows(), before);
  }
}

}  // namespace
}  // namespace mivo
