#include "textui/dialogs/input_line.h"

#include <gtest/gtest.h>

#include "tests/textui/dialogs/recording_toolkit_test.h"
#include "tests/textui/screen_picture.h"
#include "textui/dialogs/check_box.h"
#include "textui/dialogs/dialog.h"

namespace mivo {
namespace {

// One field of 5 cells at the dialog's (10, 4), screen columns 14..19 of row 5, followed
// by Ok, Reset and Cancel.
class InputLineTest : public ControlInDialogTest {};

InputLine MakeField(std::string_view text = "", uint8_t maxLen = 5) {
  return InputLine(10, 4, text, maxLen, "FIELD", test_looks::Field);
}

struct EditCase {
  const char* name;
  const char* initial;
  std::vector<KeyCode> keys;
  const char* expected;
};

class Editor : public InputLineTest, public ::testing::WithParamInterface<EditCase> {};

// The keys go to the field, which has the focus; Enter leaves it (as Tab, onto Ok) and a
// second Enter presses Ok.
TEST_P(Editor, EditsTheText) {
  InputLine field = MakeField(GetParam().initial);
  display.Keys(GetParam().keys);
  display.Keys({Key::Enter, Key::Enter});
  EXPECT_TRUE(Run(field));
  EXPECT_EQ(field.Text, GetParam().expected);
}

// Test listings show a case by its name.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Keys, Editor,
    ::testing::Values(
        EditCase{"EndGoesPastTheText", "abc", {Key::End, 'd'}, "abcd"},
        EditCase{"InsertAtTwo", "abc", {Key::Right, 'd'}, "adbc"},
        EditCase{"AltKClearsToTheEnd", "abc", {Key::Right, Key::AltK}, "a"},
        EditCase{"FullFieldLosesTheLast", "abcde", {Key::Right, Key::Right, 'x'}, "abxcd"},
        EditCase{"InsertThenTypeOn", "abcde", {Key::Right, Key::Right, 'x', 'y'}, "abxyc"},
        EditCase{"OverwriteStaysOnTheLastCell", "abcde", {Key::Ins, Key::End, 'x', 'y'}, "abcdy"},
        EditCase{"Del", "abc", {Key::Del}, "bc"},
        EditCase{"DelInTheMiddle", "abc", {Key::Right, Key::Del}, "ac"},
        EditCase{"BackspaceInInsertMode", "abc", {Key::End, Key::Backspace}, "ab"},
        EditCase{"BackspaceAtTheStartDoesNothing", "abc", {Key::Backspace}, "abc"},
        EditCase{"BackspaceInOverwriteMode",
                 "abc",
                 {Key::Ins, Key::End, Key::Backspace, Key::Backspace, 'z'},
                 "az"},
        EditCase{"HomeAndLeft", "abc", {Key::End, Key::Left, 'x', Key::Home, 'y'}, "yabxc"},
        EditCase{"LeftStopsAtOne", "abc", {Key::Left, Key::Left, 'x'}, "xabc"},
        EditCase{"RightStopsAtMaxLen",
                 "",
                 {Key::Right, Key::Right, Key::Right, Key::Right, Key::Right, Key::Right, 'x'},
                 "    x"},
        EditCase{"UpAndDownDoNothing", "abc", {Key::Up, Key::Down, 'x'}, "xabc"},
        EditCase{"F2IsTypedAsCharacter188", "", {Key::F2}, "\xBC"},
        EditCase{"TrailingSpacesAreDropped", "", {'a', ' ', ' '}, "a"},
        EditCase{"InsertModeTogglesBack", "abc", {Key::Ins, 'x', Key::Ins, 'y'}, "xybc"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(InputLineTest, NumberFieldTypesDigitsOnly) {
  NumberInputLine field(10, 4, "", 3, "NUMBER", test_looks::Field);
  display.Type("1a2");
  display.Keys({Key::F2, '3', '4', Key::Enter, Key::Enter});
  EXPECT_TRUE(Run(field));
  EXPECT_EQ(field.Text, "124");  // the last cell takes each further digit
  EXPECT_EQ(field.GetValue(), 124);
}

TEST_F(InputLineTest, EscKeepsTheTypedTextAndMovesToCancel) {
  InputLine field = MakeField();
  display.Keys({'x', Key::Esc, Key::ShiftTab, Key::ShiftTab, Key::Enter});  // Cancel, Reset, Ok
  EXPECT_TRUE(Run(field));
  EXPECT_EQ(field.Text, "x");
}

TEST_F(InputLineTest, CancelPutsBackTheTextAsDrawn) {
  InputLine field = MakeField("old");
  SetText(field, "shown");
  display.Keys({Key::Home, 'x', Key::Esc, Key::Enter});
  EXPECT_FALSE(Run(field));
  EXPECT_EQ(field.Text, "shown");
}

TEST_F(InputLineTest, ResetPutsBackTheInitialTextAndShowsIt) {
  InputLine field = MakeField("init");
  SetText(field, "other");
  display.Keys({Key::ShiftTab});              // leaves the field for Cancel
  display.Keys({Key::ShiftTab, Key::Enter});  // Reset
  display.Pause();
  display.Keys({Key::ShiftTab, Key::Enter});  // Ok
  EXPECT_TRUE(Run(field));
  EXPECT_EQ(field.Text, "init");
  auto frame = display.LastFrameWith("Test");
  EXPECT_TRUE(ShowsPicture(frame.Rows, 14, 5, {"init "}));
  EXPECT_EQ(frame.Attr(14, 5), 0x1F);
}

TEST_F(InputLineTest, ClicksPlaceTheCursorAndAClickOutsideEndsTheEdit) {
  InputLine field = MakeField("abcd", 10);
  CheckBox box(2, 8, false, "Box", 'X', ' ', test_looks::Box, true);
  AddControl(dialog, box);
  // The field is focused and editing: a click on its fourth cell puts the cursor on 4.
  display.Pause();
  display.Click(17, 5);
  display.Type("Z");
  display.Pause();
  display.Click(8, 9);         // the box's mark: the edit ends and the box toggles
  display.Keys({Key::Enter});  // the focus is on the box now: toggles it back
  display.Pause();
  display.Click(8, 9);   // and on again
  display.Click(19, 3);  // Ok
  EXPECT_TRUE(Run(field));
  EXPECT_EQ(field.Text, "abcZd");
  EXPECT_TRUE(box.IsTrue());
}

TEST_F(InputLineTest, ClickOnAnUnfocusedFieldEditsFromTheClickedCell) {
  InputLine first = MakeField("one", 10);
  InputLine second(10, 6, "second", 10, "SECOND", test_looks::Field);
  AddControl(dialog, second);
  // `first` ends up the head and edits first; the click goes to the third cell of `second`.
  display.Pause();
  display.Click(16, 7);
  display.Type("Z");
  display.Keys({Key::Tab, Key::Enter});  // leaves `second` for Ok, its next control
  EXPECT_TRUE(Run(first));
  EXPECT_EQ(second.Text, "seZcond");
  EXPECT_EQ(first.Text, "one");
}

TEST_F(InputLineTest, FocusedLookIsTheSelectedAttributeAndEditingTheNormalOne) {
  InputLine field = MakeField("ab");
  display.Pause();
  display.Type("c");
  display.Pause();
  display.Keys({Key::Enter, Key::Enter});
  EXPECT_TRUE(Run(field));
  auto focused = display.FrameWith("Test");
  EXPECT_TRUE(ShowsPicture(focused.Rows, 14, 5, {"ab   "}));
  EXPECT_EQ(focused.Attr(14, 5), 0x4F);
  auto typed = display.FrameWith("cab");
  ASSERT_FALSE(typed.Rows.empty());
  EXPECT_EQ(typed.Attr(14, 5), 0x1F);
  EXPECT_TRUE(Pc::Current().Video().Cursor().Hidden());  // shown only while editing
}

TEST(NumberValue, ReadsSigned16BitNumbers) {
  struct Case {
    const char* text;
    int16_t value;
  };
  for (Case c : {Case{"066", 66}, Case{"", 32767}, Case{"0 6", 32767}, Case{"99999", -31073},
                 Case{"  -12", -12}, Case{"+7", 7}, Case{"12a", 32767}, Case{"-", 32767},
                 Case{"65536", 0}, Case{"00001", 1}})
    EXPECT_EQ(NumberValue(c.text), c.value) << c.text;
}

TEST(SetNumber, PadsWithZerosAndKeepsTheStart) {
  InputLine three(0, 0, "", 3, "N", test_looks::Field);
  SetNumber(three, 66);
  EXPECT_EQ(three.Text, "066");
  SetNumber(three, 12345);
  EXPECT_EQ(three.Text, "123");
  InputLine five(0, 0, "", 5, "N", test_looks::Field);
  SetNumber(five, 1);
  EXPECT_EQ(five.Text, "00001");
  SetText(five, "abcdefg");
  EXPECT_EQ(five.Text, "abcde");
}

}  // namespace
}  // namespace mivo
