/*
 * Runs real shell commands through two command line windows and checks what reaches the output
 * area. The fixture points TMPDIR at a fresh directory before it opens the window, so a test can
 * tell whether a command left a file behind. Commands are queued as keystrokes, and Execute then
 * consumes them.
 */
#include "textui/widgets/command_lines.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/textui/widgets/widget_test.h"
#include "textui/core/key_code.h"
#include "textui/core/screen_services.h"

namespace mivo {
namespace {

constexpr uint8_t AltK = 0x25;

// The window from (2, 2) to (32, 12): the output area is columns 3..31, rows 3..10.
template <class Line>
class CommandLineTest : public WidgetTest {
 protected:
  CommandLineTest() : line("Cmd", ScreenRect{2, 2, 32, 12}, "$ ", test_looks::Widget) {
    char pattern[] = "/tmp/mivo-widgets-test.XXXXXX";
    tmp = mkdtemp(pattern);
    // The old value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned.
    old_tmpdir = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    line.Activate();
  }
  ~CommandLineTest() override {
    // An empty saved value stands for an unset variable, so TMPDIR is then removed rather than set
    // to nothing.
    if (old_tmpdir.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", old_tmpdir.c_str(), 1);
    std::filesystem::remove_all(tmp);
  }
  // The keys are queued before Execute, which reads them. Alt+K goes first to clear the field, so
  // that an earlier command does not mix with this one.
  void Enter(std::string_view command) {
    display.ExtendedKey(AltK);
    display.Type(command);
    display.Key(Key::Enter);
    line.Execute(0, 0);
  }
  std::string Row(int row) const { return TrimRight(Text(3, 3 + row, 29)); }

  Line line;
  std::string tmp, old_tmpdir;
};

using RedirectTest = CommandLineTest<RedirectCommandLine>;
using CaptureTest = CommandLineTest<CaptureCommandLine>;

// The printf yields 28 zeros and a 7; the cut to 26 characters drops the last two zeros and the 7.
TEST_F(RedirectTest, CopiesTheOutputCutToTheWindowAndLeavesNoFile) {
  Enter("echo one; printf %029d 7");
  EXPECT_EQ(Row(0), "$ echo one; printf %029d 7");
  EXPECT_EQ(Row(1), "one");
  EXPECT_EQ(Row(2), std::string(26, '0'));  // x2 - x1 - 4 = 26 characters
  EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

TEST_F(RedirectTest, ErrorsOfTheCommandShowInTheLog) {
  Enter("echo oops >&2; echo out");
  EXPECT_EQ(Row(1), "oops");
  EXPECT_EQ(Row(2), "out");
  EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

TEST_F(RedirectTest, OutputContinuesWhereThePreviousLineStopped) {
  Enter("echo first");
  Enter("echo second");
  EXPECT_EQ(Row(1), "first");
  EXPECT_EQ(Row(2), "$ echo second");
  EXPECT_EQ(Row(3), "second");
}

// The tab after "ab" fills 6 blanks up to offset 8, and the backspace erases the y so that z takes
// its cell.
TEST_F(CaptureTest, WritesTheOutputIntoTheAreaWithTheCaptureRules) {
  Enter("printf 'ab\\tc\\n'");
  EXPECT_EQ(Row(1), "ab      c");
  EXPECT_EQ(display.AttrAt(3, 4), 0x1E);
  Enter("printf 'xy\\bz\\n'");
  EXPECT_EQ(Row(3), "xz");
  Enter("echo next");
  EXPECT_EQ(Row(4), "$ echo next");
  EXPECT_EQ(Row(5), "next");
}

// The area has 8 rows, 0 to 7. The newline after 20 scrolls once more, which leaves 20 on row 6
// and row 7 blank.
TEST_F(CaptureTest, ScrollsOnlyTheOutputArea) {
  Enter("seq 1 20");
  EXPECT_EQ(Row(6), "20");
  EXPECT_EQ(Row(7), "");
  EXPECT_EQ(Text(3, 11, 4), "seq ");       // the field keeps its row
  EXPECT_EQ(display.CharAt(2, 10), 0xB3);  // the frame
  EXPECT_EQ(display.CharAt(2, 2), 0xDA);
}

}  // namespace
}  // namespace mivo
