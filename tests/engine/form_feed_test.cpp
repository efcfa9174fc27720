// A form feed inside the text ends the page there, as a NEWPAGE line does in a command
// file: what follows begins the next page's body, and the page numbers, headers,
// footers, the page range and the counts follow.
#include "tests/engine/job_harness.h"

#include <functional>

namespace mivo::testing {
namespace {

using FormFeedTest = JobTest;

TEST_F(FormFeedTest, EndsThePage) {
  struct Case {
    std::string name;
    std::string input;
    // Changes the Plain settings for one case; a std::function because each lambda has its own
    // type.
    std::function<void(JobSettings&)> settings;
    std::string pages;
    // The counts in the result line. Lines are output lines, so abcdef wrapped at 3 columns counts
    // as two, and pages include those outside the page range.
    int lines, pageCount;
  };
  const auto plain = [](JobSettings&) {};
  // 57 body lines fill a page: 66 lines less nine for header, footer and margins.
  const std::string full = NumberedLines(57);
  const std::vector<std::string> fullBody = BodyLines(1, 57);
  // A form feed adds no blank line, even on a line of its own, and the page it begins needs text
  // or another form feed after it: at the end of the input it leaves no empty page. After 57 lines
  // the page has already ended, so the first form feed changes nothing and only a second one
  // leaves an empty page.
  const std::vector<Case> cases = {
      {"a line of its own", "a\n\f\nb\n", plain, Page("H", {"a"}, "F") + Page("H", {"b"}, "F"), 2,
       2},
      {"inside a line", "a\fb\n", plain, Page("H", {"a"}, "F") + Page("H", {"b"}, "F"), 2, 2},
      {"at the start of a line", "a\n\fb\n", plain, Page("H", {"a"}, "F") + Page("H", {"b"}, "F"),
       2, 2},
      {"two in a row leave an empty page", "a\f\fb\n", plain,
       Page("H", {"a"}, "F") + Page("H", {}, "F") + Page("H", {"b"}, "F"), 2, 3},
      {"two lines of form feeds", "a\n\f\n\f\nb\n", plain,
       Page("H", {"a"}, "F") + Page("H", {}, "F") + Page("H", {"b"}, "F"), 2, 3},
      {"first in the text ends an empty first page", "\fa\n", plain,
       Page("H", {}, "F") + Page("H", {"a"}, "F"), 1, 2},
      {"last in the text begins no page", "a\n\f\n", plain, Page("H", {"a"}, "F"), 1, 1},
      {"ending the last line", "a\f", plain, Page("H", {"a"}, "F"), 1, 1},
      {"right after a full page adds nothing", full + "\fb\n", plain,
       Page("H", fullBody, "F") + Page("H", {"b"}, "F"), 58, 2},
      {"two after a full page leave one empty page", full + "\f\fb\n", plain,
       Page("H", fullBody, "F") + Page("H", {}, "F") + Page("H", {"b"}, "F"), 58, 3},
      {"numbered lines", "a\fb\n", [](JobSettings& s) { s.LineNumbers = true; },
       Page("H", {"    1 a"}, "F") + Page("H", {"    2 b"}, "F"), 2, 2},
      {"after a wrap", "abcdef\fgh\n", [](JobSettings& s) { s.Columns = 3; },
       Page("H", {"abc", "def"}, "F") + Page("H", {"gh"}, "F"), 3, 2},
      {"after a cut", "abcdef\fgh\n",
       [](JobSettings& s) {
         s.Columns = 3;
         // The cut works on each part between form feeds. Of abcdef only abc is left, but gh is a
         // new part and is printed on page 2.
         s.WrapLines = false;
       },
       Page("H", {"abc"}, "F") + Page("H", {"gh"}, "F"), 2, 2},
      {"with printer codes", "~Ba\f~bb\n",
       [](JobSettings& s) {
         // Codes are replaced on both sides of the break: ~Ba becomes the bold string and a on
         // page 1, ~bb the end of bold and b on page 2.
         s.AllowPrinterCodes = true;
         s.EscapeChar = '~';
       },
       Page("H", {"\x1b(s3Ba"}, "F") + Page("H", {"\x1b(s0Bb"}, "F"), 2, 2},
      {"in UTF-8 and in code page bytes", "é\fü\n\x82\f\x81\n", plain,
       Page("H", {"é"}, "F") + Page("H", {"ü", "\x82"}, "F") + Page("H", {"\x81"}, "F"), 4, 3},
      {"pages of blank lines", "a\fb\n", [](JobSettings& s) { s.FormFeed = false; },
       Page("H", {"a"}, "F", 66, false) + Page("H", {"b"}, "F", 66, false), 2, 2},
      {"the page range", "a\fb\fc\n",
       [](JobSettings& s) {
         // Only page 2 is printed, yet the result line still counts all 3 lines and 3 pages.
         s.FirstPage = 2;
         s.LastPage = 2;
       },
       Page("H", {"b"}, "F"), 3, 3},
      {"page numbers in the decorations", "a\fb\n",
       [](JobSettings& s) {
         // Header and footer use different number formats, so both are seen to move on to page 2
         // after the form feed.
         s.StandardHeader = s.StandardFooter = true;
         s.HeaderFormat = 2;
         s.FooterFormat = 9;
       },
       Page("-    1 -", {"a"}, "   1") + Page("-    2 -", {"b"}, "   2"), 2, 2},
      {"none in a header", "a\n", [](JobSettings& s) { s.HeaderText = "H\f1"; },
       Page("H1", {"a"}, "F"), 1, 1},
  };
  for (const Case& c : cases) {
    // Fresh settings for each case, so that one case's columns or page range do not reach the
    // next.
    JobSettings s = Plain();
    c.settings(s);
    Outcome outcome = Run(s, c.input);
    EXPECT_EQ(outcome.Exit, 0) << c.name;
    EXPECT_EQ(outcome.Output, c.pages) << c.name;
    // Only the end of the console text is compared: the result line must come last, whatever was
    // reported before it.
    EXPECT_TRUE(outcome.Console.ends_with(Result(c.lines, c.pageCount)))
        << c.name << ": " << outcome.Console;
  }
}

// A form feed at the end of a listed text waits for what follows. With b.txt next, b1 goes to a
// new page; with nothing next, no page is added, unlike a final NEWPAGE line, which leaves an
// empty one. A form feed and then NEWPAGE count as two breaks, with an empty page between a and
// b1.
TEST_F(FormFeedTest, InTheTextsOfACommandFile) {
  struct Case {
    std::string name;
    std::string commands;
    std::string pages;
    int lines, pageCount;
  };
  // One text breaks inside a line, the other ends with a form feed on its own line; b.txt has none
  // and shows where the next text lands.
  Write("ff.txt", "a\fb\n");
  Write("ends.txt", "a\n\f\n");
  Write("b.txt", "b1\n");
  const std::vector<Case> cases = {
      {"inside a listed text", "ff.txt\n", Page("H", {"a"}, "F") + Page("H", {"b"}, "F"), 2, 2},
      {"a text that ends with one", "ends.txt\nb.txt\n",
       Page("H", {"a"}, "F") + Page("H", {"b1"}, "F"), 2, 2},
      {"the last text ends with one", "b.txt\nends.txt\n", Page("H", {"b1", "a"}, "F"), 2, 1},
      {"one and a NEWPAGE line", "ends.txt\nNEWPAGE\nb.txt\n",
       Page("H", {"a"}, "F") + Page("H", {}, "F") + Page("H", {"b1"}, "F"), 2, 3},
  };
  for (const Case& c : cases) {
    JobSettings s = Plain();
    s.InputKind = 'C';
    s.InputName = "list.cmd";
    // The list is written anew for each case, while the texts it names are shared by all of them.
    Write("list.cmd", c.commands);
    Outcome outcome = Run(s);
    EXPECT_EQ(outcome.Exit, 0) << c.name;
    EXPECT_EQ(outcome.Output, c.pages) << c.name;
    EXPECT_TRUE(outcome.Console.ends_with(Result(c.lines, c.pageCount)))
        << c.name << ": " << outcome.Console;
  }
}

}  // namespace
}  // namespace mivo::testing
