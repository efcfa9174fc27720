// Page layout, page range and counts, seen in the bytes a job writes.
#include "tests/engine/job_harness.h"

namespace mivo::testing {
namespace {

using PagedWriterTest = JobTest;

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(PagedWriterTest, LaysOutPages) {
  struct Case {
    int inputLines;
    int linesPerPage;
    bool formFeed;
    std::string expected;
    int pages;
  };
  const std::vector<Case> cases = {
      {10, 66, false, Page("H", BodyLines(1, 10), "F", 66, false), 1},
      {0, 66, false, Page("H", {}, "F", 66, false), 1},
      // A page filled exactly is followed by a page with only header and footer.
      {57, 66, false, Page("H", BodyLines(1, 57), "F", 66, false) + Page("H", {}, "F", 66, false),
       2},
      {58, 66, false,
       Page("H", BodyLines(1, 57), "F", 66, false) + Page("H", BodyLines(58, 58), "F", 66, false),
       2},
      {58, 66, true, Page("H", BodyLines(1, 57), "F") + Page("H", BodyLines(58, 58), "F"), 2},
      {3, 10, true,
       Page("H", BodyLines(1, 1), "F", 10) + Page("H", BodyLines(2, 2), "F", 10) +
           Page("H", BodyLines(3, 3), "F", 10) + Page("H", {}, "F", 10),
       4},
      // 300 lines per page keep the low 8 bits: 44.
      {36, 300, false,
       Page("H", BodyLines(1, 35), "F", 44, false) + Page("H", BodyLines(36, 36), "F", 44, false),
       2},
  };
  for (const Case& c : cases) {
    JobSettings s = Plain();
    s.LinesPerPage = static_cast<uint8_t>(c.linesPerPage);
    s.FormFeed = c.formFeed;
    Outcome outcome = Run(s, NumberedLines(c.inputLines));
    EXPECT_EQ(outcome.Exit, 0);
    EXPECT_EQ(outcome.Output, c.expected) << c.inputLines << " lines, " << c.linesPerPage;
    EXPECT_TRUE(EndsWith(outcome.Console, Result(c.inputLines, c.pages)));
  }
}

TEST_F(PagedWriterTest, WritesOnlyThePagesOfTheRange) {
  struct Case {
    int first, last;
    bool formFeed;
    std::string expected;
  };
  const std::string input = NumberedLines(120);
  const std::vector<Case> cases = {
      {2, 2, true, Page("H", BodyLines(58, 114), "F")},
      {2, 2, false, Page("H", BodyLines(58, 114), "F", 66, false)},
      {3, 32767, true, Page("H", BodyLines(115, 120), "F")},
      {-1, 32767, true, ""},  // 65535: never reached
      {0, 0, true, ""},
      {2, 1, true, ""},
      {0, -1, true,
       Page("H", BodyLines(1, 57), "F") + Page("H", BodyLines(58, 114), "F") +
           Page("H", BodyLines(115, 120), "F")},
  };
  for (const Case& c : cases) {
    JobSettings s = Plain();
    s.FirstPage = static_cast<uint16_t>(c.first);
    s.LastPage = static_cast<uint16_t>(c.last);
    s.FormFeed = c.formFeed;
    Outcome outcome = Run(s, input);
    EXPECT_EQ(outcome.Output, c.expected) << c.first << " to " << c.last;
    EXPECT_TRUE(outcome.OutputExists);
    EXPECT_TRUE(EndsWith(outcome.Console, Result(120, 3)));  // all pages are counted
  }
}

std::string Blanks(int count) {
  std::string blanks;
  for (int i = 0; i < count; ++i) blanks += "\r\n";
  return blanks;
}

TEST_F(PagedWriterTest, HooksThatWriteNothingLeaveBlankLines) {
  JobSettings s = Plain();
  s.HeaderOn = false;
  s.FooterOn = false;
  // With form feeds the page has 64 lines: the feed follows the footer line's place.
  Outcome outcome = Run(s, NumberedLines(2));
  EXPECT_EQ(outcome.Output, Blanks(4) + "line 1\r\nline 2\r\n" + Blanks(58) + "\f");
  s.FormFeed = false;
  outcome = Run(s, NumberedLines(2));
  EXPECT_EQ(outcome.Output, Page("", BodyLines(1, 2), "", 66, false));
}

TEST_F(PagedWriterTest, CountsPastSixteenBits) {
  JobSettings s = Plain();
  s.LinesPerPage = 10;  // one body line per page, and a last empty page
  s.HeaderOn = s.FooterOn = false;
  s.LastPage = 0;  // nothing written: only the counts matter
  std::string input;
  for (int i = 0; i < 70000; ++i) input += "x\n";
  Outcome outcome = Run(s, input);
  EXPECT_TRUE(EndsWith(outcome.Console, Result(70000, 70001)));
}

}  // namespace
}  // namespace mivo::testing
