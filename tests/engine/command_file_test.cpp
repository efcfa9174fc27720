// Command files: the listed texts one after the other, NEWPAGE lines, missing files.
#include "tests/engine/job_harness.h"

namespace mivo::testing {
namespace {

// Fixture for jobs whose input is a list of names. The three texts differ on purpose: a.txt has
// two CR LF lines, b.txt one LF line, and empty.txt no bytes at all, so expected pages can be
// written with a1, a2 and b1.
class CommandFileTest : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    Write("a.txt", "a1\r\na2\r\n");
    Write("b.txt", "b1\n");
    Write("empty.txt", "");
  }
  // Takes the settings by value, so the caller's copy is untouched. InputKind and InputName are
  // set here whatever the caller put in them; the other settings pass through to Run.
  Outcome RunCommands(const std::string& commands, JobSettings s = Plain()) {
    s.InputKind = 'C';
    s.InputName = "list.cmd";
    Write("list.cmd", commands);
    return Run(s);
  }
};

// Console checks look for a part of the text, so other messages around it do not matter.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// NEWPAGE ends the current page even when that page is empty, so a leading, doubled or final
// NEWPAGE each gives a page without body lines. The word counts only in capitals, but blanks after
// it or after a file name are dropped. In lower case it is a name that cannot be opened, which
// leaves b1 alone on the page and the exit code at 0.
TEST_F(CommandFileTest, PrintsTheListedTexts) {
  struct Case {
    std::string name;
    std::string commands;
    std::string pages;
  };
  const std::vector<Case> cases = {
      {"one after the other", "a.txt\r\nb.txt\r\n", Page("H", {"a1", "a2", "b1"}, "F")},
      {"NEWPAGE between", "a.txt\nNEWPAGE\nb.txt\n",
       Page("H", {"a1", "a2"}, "F") + Page("H", {"b1"}, "F")},
      {"NEWPAGE first", "NEWPAGE\na.txt\n", Page("H", {}, "F") + Page("H", {"a1", "a2"}, "F")},
      {"two NEWPAGE lines", "a.txt\nNEWPAGE\nNEWPAGE\nb.txt\n",
       Page("H", {"a1", "a2"}, "F") + Page("H", {}, "F") + Page("H", {"b1"}, "F")},
      {"ends with NEWPAGE", "a.txt\nNEWPAGE\n", Page("H", {"a1", "a2"}, "F") + Page("H", {}, "F")},
      {"empty file gives an empty line", "a.txt\nempty.txt\nb.txt\n",
       Page("H", {"a1", "a2", "", "b1"}, "F")},
      {"newpage is a file name", "newpage\nb.txt\n", Page("H", {"b1"}, "F")},
      {"empty command file", "", Page("H", {}, "F")},
      {"the same text twice", "b.txt\nb.txt", Page("H", {"b1", "b1"}, "F")},
      {"blanks at the end of a line", "a.txt \t\r\nNEWPAGE  \nb.txt\t\n",
       Page("H", {"a1", "a2"}, "F") + Page("H", {"b1"}, "F")},
  };
  for (const Case& c : cases) {
    Outcome outcome = RunCommands(c.commands);
    EXPECT_EQ(outcome.Exit, 0) << c.name;
    EXPECT_EQ(outcome.Output, c.pages) << c.name;
  }
}

// An unopened file costs a console message, not the job. The blank line is read as an empty name,
// hence the two spaces in its message. Only a1, a2 and b1 count, so the result says 3 lines.
TEST_F(CommandFileTest, SkipsFilesThatCannotBeOpened) {
  Outcome outcome = RunCommands("a.txt\nmissing.txt\n\nb.txt\nalso missing\n");
  EXPECT_EQ(outcome.Exit, 0);
  EXPECT_EQ(outcome.Output, Page("H", {"a1", "a2", "b1"}, "F"));
  // The two messages are matched as one string, so their order and the lack of anything between
  // them are checked too.
  EXPECT_TRUE(Contains(outcome.Console,
                       "Error opening missing.txt ... Skipped\n"
                       "Error opening  ... Skipped\n"));
  EXPECT_TRUE(
      Contains(outcome.Console,
               "Error opening also missing ... Skipped\n processed 3 lines, and 1 pages.\n"));
}

// The job must not read the file it is writing. The second spelling, ./out.lst, shows that a plain
// comparison of the names would not be enough.
TEST_F(CommandFileTest, TheOutputListedAsATextIsSkipped) {
  Outcome outcome = RunCommands("a.txt\nout.lst\n./out.lst\nb.txt\n");
  EXPECT_EQ(outcome.Exit, 0);
  EXPECT_EQ(outcome.Output, Page("H", {"a1", "a2", "b1"}, "F"));
  EXPECT_TRUE(Contains(outcome.Console,
                       "Error opening out.lst ... Skipped\n"
                       "Error opening ./out.lst ... Skipped\n"));
}

// Neither a new file nor a new page restarts the numbers: b1 is the first line of its file but
// gets number 3, after the two lines of a.txt.
TEST_F(CommandFileTest, LineAndPageNumbersRunOnThroughTheDocument) {
  JobSettings s = Plain();
  s.LineNumbers = true;
  s.StandardHeader = true;
  s.HeaderFormat = 2;
  Outcome outcome = RunCommands("a.txt\nNEWPAGE\nb.txt\n", s);
  EXPECT_EQ(outcome.Output,
            Page("-    1 -", {"    1 a1", "    2 a2"}, "F") + Page("-    2 -", {"    3 b1"}, "F"));
}

// With format 3 the header holds a file name, fixed when the page begins. A full page begins the
// next one at once: a1 fills page 1, so page 2 begins under a.txt, and b1 fills page 3, so an
// empty page 4 begins under b.txt.
TEST_F(CommandFileTest, HeaderShowsTheFileCurrentWhenThePageBegan) {
  JobSettings s = Plain();
  s.StandardHeader = true;
  s.HeaderFormat = 3;
  // Header, footer and margins take nine lines of a page, which leaves 10 - 9 = 1.
  s.LinesPerPage = 10;  // one body line a page
  Outcome outcome = RunCommands("a.txt\nb.txt\n", s);
  // The page of b1 began before b.txt was opened.
  EXPECT_EQ(outcome.Output,
            Page("- list.cmd -", {"a1"}, "F", 10) + Page("- a.txt -", {"a2"}, "F", 10) +
                Page("- a.txt -", {"b1"}, "F", 10) + Page("- b.txt -", {}, "F", 10));
}

TEST_F(CommandFileTest, ListedFileNamesAreNotCut) {
  // 304 characters, more than the 255 that common file systems allow for one name, so opening it
  // fails. The 250 characters used below still make a possible name.
  const std::string name = std::string(300, 'n') + ".txt";
  Write(name.substr(0, 250) + std::string(), "");  // a file under the cut name must not be read
  std::filesystem::create_directories("d");
  // The other side of the check: a path of 202 characters that does exist must be opened under its
  // whole name.
  Write("d/" + std::string(200, 'm'), "long\n");
  Outcome outcome = RunCommands("d/" + std::string(200, 'm') + "\n" + name + "\n");
  EXPECT_EQ(outcome.Output, Page("H", {"long"}, "F"));
  EXPECT_TRUE(Contains(outcome.Console, "Error opening " + name + " ... Skipped\n"));
}

TEST_F(CommandFileTest, ANameLongerThanTheReadBufferIsSkippedWhole) {
  // No file has such a name: its start is reported and the rest of the line is not read
  // as further names.
  const std::string name(3 << 20, 'n');
  Outcome outcome = RunCommands(name + "\r\nb.txt\r\n");
  EXPECT_EQ(outcome.Output, Page("H", {"b1"}, "F"));
  std::size_t start = outcome.Console.find("Error opening n");
  ASSERT_NE(start, std::string::npos);
  std::size_t end = outcome.Console.find(" ... Skipped\n", start);
  ASSERT_NE(end, std::string::npos);
  // "Error opening " has 14 characters, so the search starts at the name. It must meet nothing but
  // n up to the closing words; how many of them are shown is left open.
  EXPECT_EQ(outcome.Console.find_first_not_of('n', start + 14), end);
  EXPECT_TRUE(Contains(outcome.Console, " ... Skipped\n processed 1 lines, and 1 pages.\n"));
}

TEST_F(CommandFileTest, AListedTextWrapsItsLongLinesWhole) {
  std::string line;
  // The repeating alphabet makes a lost or doubled stretch show up, which a line of one letter
  // would reveal only by its length.
  for (int i = 0; i < (3 << 20); ++i) line += static_cast<char>('a' + i % 26);
  Write("long.txt", line + "\r\nend\r\n");
  JobSettings s = Plain();
  // Without decorations the output holds only text, line ends and form feeds, so the lines can
  // simply be joined again.
  s.HeaderOn = s.FooterOn = false;
  s.FormFeed = true;
  Outcome outcome = RunCommands("long.txt\nb.txt\n", s);
  std::string printed;
  for (std::size_t pos = 0, end; (end = outcome.Output.find("\r\n", pos)) != std::string::npos;
       pos = end + 2) {
    std::string part = outcome.Output.substr(pos, end - pos);
    // A form feed stands before the first line of a page. It is removed so that it counts neither
    // as a column nor as text.
    if (!part.empty() && part[0] == '\f') part.erase(0, 1);
    EXPECT_LE(part.size(), 80u);
    printed += part;
  }
  // Compared with == inside EXPECT_TRUE so that a failure prints the size and not megabytes of
  // text. The 3145728 letters make 39321 full lines of 80 and one of 48.
  EXPECT_TRUE(printed == line + "endb1") << printed.size() << " characters printed";
}

}  // namespace
}  // namespace mivo::testing
