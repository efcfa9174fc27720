#include "dosfront/settings_form.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "dosfront/text_console_reporter.h"
#include "tests/textui/dialogs/recording_toolkit_test.h"
#include "textui/core/mouse.h"
#include "textui/dialogs/control_registry.h"

namespace mivo {
namespace {

using Cell = std::pair<int, int>;

// Where each control of the focus order starts on the screen.
const std::vector<Cell> FocusOrder = {
    {16, 5}, {16, 6},  {16, 7}, {28, 7},  {44, 7}, {60, 7},  {16, 9}, {16, 10}, {7, 12}, {31, 12},
    {7, 13}, {31, 13}, {7, 14}, {31, 14}, {7, 15}, {31, 15}, {7, 17}, {19, 3},  {13, 3}, {6, 3}};

// The first cell of the dialog in the focused look (white on red).
Cell FocusIn(const RecordingDisplay::Frame& frame) {
  for (int row = 2; row < 18; ++row)
    for (int column = 5; column < 72; ++column)
      if (frame.Attr(column, row) == 0x4F) return {column, row};
  return {-1, -1};
}

class SettingsFormTest : public RecordingToolkitTest {
 protected:
  // Whether the dialog was accepted.
  bool Run() {
    SettingsForm form(settings, codes, reporter);
    return form.Run();
  }
  // The focused control of every frame shown, each once.
  std::vector<Cell> Visited() const {
    std::vector<Cell> cells;
    for (const auto& frame : display.Frames) {
      if (!frame.Shows("MIVO V4.0 Front-End")) continue;
      Cell cell = FocusIn(frame);
      if (cells.empty() || cells.back() != cell) cells.push_back(cell);
    }
    return cells;
  }
  JobSettings settings;
  PrinterCodeTable codes;
  TextConsoleReporter reporter;
};

TEST_F(SettingsFormTest, ShowsTheDefaults) {
  display.Keys({Key::Esc, Key::Enter});
  Run();
  auto shown = display.FrameWith("MIVO V4.0 Front-End");
  ASSERT_FALSE(shown.Rows.empty());
  const std::vector<std::string> expected = {
      "    \xDA" + std::string(24, '\xC4') + "MIVO V4.0 Front-End" + std::string(24, '\xC4') +
          "\xBF",
      "    \xB3 Cancel Reset Ok                                                   \xB3",
      "    \xB3  Input :                                                          \xB3",
      "    \xB3 Output :  PRN                                                     \xB3",
      "    \xB3  Lines :  066 Cols :  080 From Page : 00001 To Page : 32767       \xB3",
      "    \xB3 Header :                                                          \xB3",
      "    \xB3 Footer :                                                          \xB3",
      "    \xB3  [X] Standard Header     [X] Standard Footer                      \xB3",
      "    \xB3  [X] Centered Header     [X] Centered Footer                      \xB3",
      "    \xB3  [ ] Print Line Number   [X] Use Form-Feed                        \xB3",
      "    \xB3  [X] Wrap long lines     [ ] Printer substitution                 \xB3",
      "    \xB3  Send Job                                                         \xB3",
  };
  const int rows[] = {1, 3, 5, 6, 7, 9, 10, 12, 13, 14, 15, 17};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(shown.Rows[rows[i]].substr(0, 73), expected[i]) << "row " << rows[i];
  // Fields white on blue, the focused input name white on red, "Send Job" white on grey,
  // the marks white on blue, labels yellow on blue.
  EXPECT_EQ(shown.Attr(16, 5), 0x4F);
  EXPECT_EQ(shown.Attr(16, 6), 0x1F);
  EXPECT_EQ(shown.Attr(64, 6), 0x1F);  // the field's 49th cell
  EXPECT_EQ(shown.Attr(7, 17), 0x8F);
  EXPECT_EQ(shown.Attr(8, 12), 0x1F);
  EXPECT_EQ(shown.Attr(7, 12), 0x1E);
  EXPECT_EQ(shown.Attr(8, 5), 0x1E);
  EXPECT_EQ(shown.Attr(4, 1), 0x1E);
}

TEST_F(SettingsFormTest, TabVisitsEveryControlInOrderAndWraps) {
  for (size_t i = 0; i < FocusOrder.size(); ++i) {
    display.Pause();
    display.Keys({Key::Tab});
  }
  display.Pause();
  display.Keys({Key::Esc});
  display.Pause();
  display.Keys({Key::Enter});
  Run();
  std::vector<Cell> expected = FocusOrder;
  expected.push_back(FocusOrder.front());  // wrapped to the input name
  expected.push_back(FocusOrder.back());   // Esc: Cancel
  EXPECT_EQ(Visited(), expected);
}

TEST_F(SettingsFormTest, ShiftTabPgUpAndPgDnGoTheOtherWayAndStep) {
  for (KeyCode key : {Key::ShiftTab, Key::PgUp, Key::PgDn, Key::PgDn, Key::PgDn}) {
    display.Pause();
    display.Keys({key});
  }
  display.Pause();
  display.Keys({Key::Esc});
  display.Pause();
  display.Keys({Key::Enter});
  Run();
  EXPECT_EQ(Visited(),
            (std::vector<Cell>{FocusOrder[0], FocusOrder[19], FocusOrder[18], FocusOrder[19],
                               FocusOrder[0], FocusOrder[1], FocusOrder[19]}));
}

TEST_F(SettingsFormTest, OkStoresTheTrimmedTextsAndTheNumbers) {
  // The input name " " shows as one space; typing at its start keeps the space at the end.
  display.Type("in.txt");
  display.Keys({Key::AltK, Key::Tab, Key::AltK});
  display.Type("out.txt");
  display.Keys({Key::Tab});
  display.Type("300");  // 44 lines: 300 modulo 256
  display.Keys({Key::Tab, Key::Tab, Key::Tab, Key::Tab});
  display.Type("Top");
  display.Keys({Key::Tab, Key::Tab});
  // Standard Header off, Print Line Number on.
  display.Keys({Key::Enter, Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Enter});
  display.Keys({Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Enter});  // Ok
  EXPECT_TRUE(Run());
  EXPECT_EQ(settings.InputName, "in.txt");
  EXPECT_EQ(settings.OutputName, "out.txt");
  EXPECT_EQ(settings.LinesPerPage, 44);
  EXPECT_EQ(settings.Columns, 80);
  EXPECT_EQ(settings.FirstPage, 1);
  EXPECT_EQ(settings.LastPage, 32767);
  EXPECT_EQ(settings.HeaderText, "Top");
  EXPECT_FALSE(settings.StandardHeader);
  EXPECT_TRUE(settings.LineNumbers);
  EXPECT_TRUE(settings.StandardFooter);
}

// The settings hold UTF-8, the fields cells: the texts show as cells and come back whole;
// names typed after the default blank or between blanks lose them, texts only the trailing
// ones.
TEST_F(SettingsFormTest, UnicodeTextsShowAsCellsAndNamesLoseTheirBlanks) {
  settings.OutputName = "sortie ½.lst";
  settings.HeaderText = "Rapport d'été";
  settings.FooterText = "  Fin ";
  display.Keys({Key::Right});
  display.Type(
      "donn\x82"
      "es.txt ");
  display.Keys({Key::Tab, Key::End});
  display.Type("  ");
  display.Keys({Key::ShiftTab, Key::ShiftTab, Key::ShiftTab, Key::ShiftTab, Key::Enter});  // Ok
  EXPECT_TRUE(Run());
  EXPECT_EQ(settings.InputName, "données.txt");
  EXPECT_EQ(settings.OutputName, "sortie ½.lst");
  EXPECT_EQ(settings.HeaderText, "Rapport d'été");
  EXPECT_EQ(settings.FooterText, "  Fin");
  auto shown = display.FrameWith("MIVO V4.0 Front-End");
  ASSERT_FALSE(shown.Rows.empty());
  EXPECT_EQ(shown.Rows[6].substr(16, 12), "sortie \xAB.lst");
  EXPECT_EQ(shown.Rows[9].substr(16, 13), "Rapport d'\x82t\x82");
}

// While a job runs, the reporter looks at the keyboard at most every few milliseconds:
// Esc and Alt-X (which Ctrl-C reads as) stop the job; other keys and clicks are dropped.
TEST_F(SettingsFormTest, EscAndCtrlCStopAJobOtherKeysAreDropped) {
  const struct {
    std::vector<KeyCode> Keys;
    bool Stops;
  } cases[] = {
      {{'a', Key::Enter}, false},
      {{'a', Key::Esc, 'b'}, true},
      {{Key::AltX}, true},
      {{Key::F1}, false},
  };
  for (const auto& c : cases) {
    TextConsoleReporter job;
    display.Keys(c.Keys);
    EXPECT_EQ(job.StopRequested(), c.Stops);
    EXPECT_FALSE(Pc::Current().Keys().HasKey());
    display.Keys({Key::Esc});
    EXPECT_FALSE(job.StopRequested());  // too soon: the keyboard is not looked at
    FlushKeys();
  }
}

TEST_F(SettingsFormTest, AClickWhileAJobRunsIsDropped) {
  InstallMouseHandler(MouseEvent::LeftPressed);
  TextConsoleReporter job;
  display.HeadlessDisplay::Mouse(10, 10, 1);
  EXPECT_FALSE(job.StopRequested());
  EXPECT_FALSE(MouseEventPending);
}

TEST_F(SettingsFormTest, OkWithoutChangesLosesTheTrailingBlankOfTheInputName) {
  display.Keys({Key::ShiftTab, Key::ShiftTab, Key::ShiftTab, Key::Enter});  // Ok
  EXPECT_TRUE(Run());
  JobSettings expected;
  expected.InputName = "";
  EXPECT_EQ(settings.InputName, expected.InputName);
  EXPECT_EQ(settings.OutputName, "PRN");
  EXPECT_EQ(settings.LinesPerPage, 66);
  EXPECT_EQ(settings.LastPage, 32767);
  EXPECT_TRUE(settings.WrapLines);
  EXPECT_FALSE(settings.AllowPrinterCodes);
}

TEST_F(SettingsFormTest, ResetThenOkEmptiesEveryField) {
  display.Keys({Key::ShiftTab, Key::ShiftTab, Key::Enter, Key::ShiftTab, Key::Enter});
  EXPECT_TRUE(Run());
  EXPECT_EQ(settings.InputName, "");
  EXPECT_EQ(settings.OutputName, "");
  EXPECT_EQ(settings.LinesPerPage, 255);
  EXPECT_EQ(settings.Columns, 255);
  EXPECT_EQ(settings.FirstPage, 32767);
  EXPECT_EQ(settings.LastPage, 32767);
  for (bool flag : {settings.StandardHeader, settings.StandardFooter, settings.CenterHeader,
                    settings.CenterFooter, settings.LineNumbers, settings.FormFeed,
                    settings.WrapLines, settings.AllowPrinterCodes})
    EXPECT_FALSE(flag);
}

TEST_F(SettingsFormTest, CancelKeepsTheSettings) {
  settings.HeaderText = "kept";
  display.Keys({Key::AltK});
  display.Type("changed");
  display.Keys({Key::Esc, Key::Enter});
  EXPECT_FALSE(Run());
  EXPECT_EQ(settings.InputName, " ");
  EXPECT_EQ(settings.HeaderText, "kept");
}

TEST_F(SettingsFormTest, ControlsAreRegisteredWhileTheFormExists) {
  const uint16_t before = Registry().UsedCount();
  {
    SettingsForm form(settings, codes, reporter);
    EXPECT_EQ(Registry().UsedCount(), before + 16);
    EXPECT_EQ(RegisterControl(nullptr, SettingsControl::InputName), 0);
    EXPECT_EQ(RegisterControl(nullptr, SettingsControl::PrinterSubstitution), 0);
    display.Keys({Key::Esc, Key::Enter});
    form.Run();
    EXPECT_TRUE(form.StandardHeader.Disabled);  // ended
  }
  EXPECT_EQ(Registry().UsedCount(), before);
}

// Send Job runs the job with the values in the dialog, which stays open; its messages start
// on row 20; Cancel afterwards keeps the values of the last run and runs nothing more.
TEST_F(SettingsFormTest, SendJobRunsTheJobAndTheDialogStays) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "mivof-form-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  std::ofstream(dir / "in.txt") << "one\r\ntwo\r\n";
  settings.InputName = (dir / "in.txt").string();
  settings.OutputName = (dir / "out.txt").string();
  settings.LinesPerPage = 12;
  for (int i = 0; i < 16; ++i) display.Keys({Key::Tab});
  display.Keys({Key::Enter});  // Send Job
  display.Pause();
  display.Keys({Key::Enter});  // again
  display.Pause();
  display.Keys({Key::Esc, Key::Enter});
  EXPECT_FALSE(Run());
  EXPECT_EQ(settings.LinesPerPage, 12);
  std::stringstream out;
  out << std::ifstream(dir / "out.txt", std::ios::binary).rdbuf();
  // Page 1 of 12 lines: the centred standard header, three blank lines, the text.
  const std::string page = std::string(36, ' ') + "-    1 -\r\n\r\n\r\n\r\none\r\ntwo\r\n";
  EXPECT_EQ(out.str().substr(0, page.size()), page);
  auto shown = display.LastFrameWith("MIVO V4.0 Front-End");
  ASSERT_FALSE(shown.Rows.empty());
  EXPECT_EQ(shown.Rows[23].substr(0, 33), " processed 2 lines, and 1 pages. ");
  EXPECT_EQ(shown.Attr(7, 17), 0x4F);  // the focus stays on "Send Job"
  const std::string transcript(Pc::Current().Console().Transcript());
  size_t first = transcript.find("processed 2 lines");
  EXPECT_NE(first, std::string::npos);
  EXPECT_NE(transcript.find("processed 2 lines", first + 1), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace mivo
