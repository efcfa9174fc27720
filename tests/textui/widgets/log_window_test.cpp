/*
 * Types keys into log windows and expression lines on a headless display, then checks the output
 * rows, the recorded lines, the history and the keys left behind. Keys are queued first and
 * Execute then works through them, so a key that ends the edit has to be in the queue before
 * Execute is called. A pushed-back key that a test expects is taken out again with ReadKeyCode.
 */
#include "textui/widgets/log_window.h"

#include <string>
#include <vector>

#include "tests/textui/screen_picture.h"
#include "tests/textui/widgets/widget_test.h"
#include "textui/core/key_code.h"
#include "textui/core/screen_services.h"
#include "textui/widgets/expression_line.h"

namespace mivo {
namespace {

class RecordingLog : public LogWindow {
 public:
  using LogWindow::LogWindow;
  bool ProcessLine(const std::string& text) override {
    Lines.push_back(text);
    return true;
  }
  std::vector<std::string> Lines;
};

// Scan codes for ExtendedKey; plain keys such as Enter and Esc go through Key or Type instead.
constexpr uint8_t Down = 0x50, F5 = 0x3F, AltK = 0x25;

// A log window from (5, 3) to (45, 10): output area rows 4..8, the field on row 9.
class LogWindowTest : public WidgetTest {
 protected:
  LogWindowTest() : log("Log", ScreenRect{5, 3, 45, 10}, "> ", test_looks::Widget) {
    log.Activate();
  }
  // Clears the field, types the line and enters it.
  void Enter(std::string_view line) {
    // The field keeps its text after Enter, so without this key the next line would meet the
    // previous one.
    display.ExtendedKey(AltK);
    display.Type(line);
    display.Key(Key::Enter);
    log.Execute(0, 0);
  }
  std::string Field() {
    std::string text;
    log.InputLine.GetText(text);
    return text;
  }
  // Column 6 is the first one inside the frame at 5, and 39 columns end at 44, just before the
  // frame at 45. Row 0 is screen row 4.
  std::string OutputRow(int row) const { return Text(6, 4 + row, 39); }
  std::vector<std::string> History() const {
    std::vector<std::string> lines;
    for (StringNode* node = log.HistoryList; node; node = node->Next) lines.push_back(node->Text);
    return lines;
  }

  RecordingLog log;
};

TEST_F(LogWindowTest, EnteredLinesAreEchoedProcessedAndRemembered) {
  Enter("a");
  Enter("b");
  Enter("b");
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"a", "b", "b"}));
  // The head of the list is the newest line, and a line entered twice in a row is kept twice.
  EXPECT_EQ(History(), (std::vector<std::string>{"b", "b", "a"}));
  EXPECT_TRUE(ShowsPicture(display, 6, 4, {"> a ", "> b ", "> b ", "    "}));
  EXPECT_EQ(Field(), "b");  // the entered text stays in the field
}

TEST_F(LogWindowTest, AnEmptyLineDoesNothing) {
  Enter("");
  EXPECT_TRUE(log.Lines.empty());
  EXPECT_EQ(log.HistoryList, nullptr);
  EXPECT_EQ(OutputRow(0), std::string(39, ' '));
}

TEST_F(LogWindowTest, AnEmptyLineKeepsTheOutputPosition) {
  Enter("a");
  Enter("");
  Enter("b");
  // Had the empty line advanced the output, "> b" would stand one row lower.
  EXPECT_TRUE(ShowsPicture(display, 6, 4, {"> a ", "> b ", "    "}));
}

// Seven echoed lines and the empty row kept below them need eight rows. The area has five, so
// three lines scroll off and "> four" becomes the first row.
TEST_F(LogWindowTest, OutputScrollsInsideTheAreaAndNeverOverTheField) {
  for (const char* line : {"one", "two", "three", "four", "five"}) Enter(line);
  for (const char* line : {"six", "seven"}) Enter(line);
  // The first three scrolled away.
  EXPECT_TRUE(ShowsPicture(display, 6, 4, {"> four ", "> five ", "> six  ", "> seven", "       "}));
  EXPECT_EQ(OutputRow(4), std::string(39, ' '));
  // The prompt belongs to the echo; the field shows the bare text.
  EXPECT_EQ(Text(6, 9, 6), "seven ");     // the field
  EXPECT_EQ(display.CharAt(5, 8), 0xB3);  // the frame
  EXPECT_EQ(display.CharAt(45, 8), 0xB3);
}

TEST_F(LogWindowTest, OtherKeysEndingTheEditArePushedBack) {
  display.Key(Key::Esc);
  EXPECT_FALSE(log.Execute(0, 0));
  EXPECT_EQ(ReadKeyCode(), Key::Esc);
}

TEST_F(LogWindowTest, F5BeforeAnyLineDoesNothing) {
  display.ExtendedKey(F5);
  display.Type("x");
  display.Key(Key::Enter);
  log.Execute(0, 0);
  EXPECT_EQ(log.Lines, std::vector<std::string>{"x"});
}

TEST_F(LogWindowTest, HistoryQueryPicksAnEarlierLine) {
  struct {
    const char* Name;
    std::vector<uint8_t> Scans;  // extended keys in the pick dialog, then the plain keys
    std::string Keys;
    std::string Field;
  } cases[] = {
      {"Enter right away chooses the newest", {}, "\r", "c"},
      {"Down moves to the older lines", {Down}, "\r", "b"},
      {"the oldest", {Down, Down}, "\r", "a"},
      {"Esc then Enter cancels", {}, "\x1b\r", "typed"},
      {"Tab goes to Cancel", {}, "\t\r", "typed"},
      {"Tab twice comes back to Choose", {}, "\t\t\r", "c"},
  };
  // Each case gets its own window, so its history holds just c, b and a, newest first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingLog window("Log", ScreenRect{5, 3, 45, 10}, "> ", test_looks::Widget);
    window.Activate();
    for (const char* line : {"a", "b", "c"}) {
      display.ExtendedKey(AltK);
      display.Type(line);
      display.Key(Key::Enter);
      window.Execute(0, 0);
    }
    display.ExtendedKey(AltK);
    display.Type("typed");
    // F5 is pressed with "typed" in the field, which a cancelled dialog has to leave there.
    display.ExtendedKey(F5);
    for (uint8_t scan : c.Scans) display.ExtendedKey(scan);
    display.Type(c.Keys);
    display.Key(Key::Esc);  // ends the edit of the field
    window.Execute(0, 0);
    // Also takes the key out, so it cannot end the first edit of the next case.
    EXPECT_EQ(ReadKeyCode(), Key::Esc);
    std::string text;
    window.InputLine.GetText(text);
    EXPECT_EQ(text, c.Field);
    window.Close();
  }
}

class ExpressionLineTest : public WidgetTest {
 protected:
  ExpressionLineTest() : line("Calc", ScreenRect{5, 3, 45, 14}, "", test_looks::Widget) {
    line.Activate();
  }
  void Enter(std::string_view text) {
    display.ExtendedKey(AltK);
    display.Type(text);
    display.Key(Key::Enter);
    line.Execute(0, 0);
  }
  std::string OutputRow(int row) const { return TrimRight(Text(6, 4 + row, 39)); }
  ExpressionLine line;
};

TEST_F(ExpressionLineTest, WritesValuesAndErrors) {
  // With an empty prompt each entry takes two rows, the bare echo and its result, so results land
  // on rows 1, 3, 5 and 7. V1 set in the third entry is found as v1 in the fourth.
  Enter("2+2");
  Enter("1/0");
  Enter("V1=PI");
  Enter("v1*-2");
  EXPECT_EQ(OutputRow(0), "2+2");
  EXPECT_EQ(OutputRow(1), "4.00");
  EXPECT_EQ(OutputRow(2), "1/0");
  EXPECT_EQ(OutputRow(3), "error detected on expression line");
  EXPECT_EQ(OutputRow(5), "3.14");
  EXPECT_EQ(OutputRow(7), "-6.28");
}

// In floating point 0 * -1 is a negative zero, which would print as -0.00 if its sign were kept.
TEST_F(ExpressionLineTest, AZeroResultHasNoSign) {
  Enter("0*-1");
  Enter("-2*0");
  Enter("0/-5");
  for (int row : {1, 3, 5}) EXPECT_EQ(OutputRow(row), "0.00") << "row " << row;
}

TEST(FormatResult, FixedAndScientific) {
  EXPECT_EQ(FormatResult(-0.5), "-0.50");
  EXPECT_EQ(FormatResult(12), "12.00");
  EXPECT_EQ(FormatResult(-0.0), "0.00");  // a zero never carries a sign
  // ScientificResult and ResultDecimals outlive the test, so both are set back for the tests that
  // follow.
  ScientificResult = true;
  // The leading blank takes the place of the minus sign, keeping both signs at the same width.
  EXPECT_EQ(FormatResult(3.14159265359), " 3.1415926536E+00");
  EXPECT_EQ(FormatResult(-12345.678), "-1.2345678000E+04");
  EXPECT_EQ(FormatResult(-0.0), " 0.0000000000E+00");
  ScientificResult = false;
  ResultDecimals = 4;
  EXPECT_EQ(FormatResult(2.0 / 3), "0.6667");
  ResultDecimals = 2;
}

}  // namespace
}  // namespace mivo
