// mivo fitting lines as a user runs it: tabs, overstrikes, form feeds and clusters measured
// as the page draws them, seen in the bytes it writes and in the pages of its PDF documents
// (pdfinfo, pdftotext).
#include <regex>

#include "tests/pages/mivo_folder.h"

namespace mivo {
namespace {

using namespace test;

class FitProgramTest : public MivoFolder {};

// The lines and pages of the result line.
std::pair<int, int> Counts(const std::string& console) {
  std::smatch counts;
  if (!std::regex_search(console, counts,
                         std::regex("processed ([0-9]+) lines, and ([0-9]+) pages")))
    return {-1, -1};
  return {std::stoi(counts[1]), std::stoi(counts[2])};
}

// The body lines of an output without form feeds in its pages, pages of 66 lines.
std::vector<std::string> BodyLines(const std::string& output) {
  std::vector<std::string> body;
  for (const std::string& page : Split(output, '\f')) {
    const std::vector<std::string> lines = Split(page, '\n');
    for (std::size_t at = 4; at + 5 < lines.size() && at < 61; ++at) {
      std::string line = lines[at];
      if (!line.empty() && line.back() == '\r') line.pop_back();
      body.push_back(line);
    }
  }
  while (!body.empty() && body.back().empty()) body.pop_back();
  return body;
}

TEST_F(FitProgramTest, TextAfterTabsWrapsOntoThePage) {
  WriteFile("t.txt", std::string(10, '\t') + "LOST\n");
  for (const char* output : {"t.lst", "t.pdf"}) {
    Ran ran = RunMivo(std::string("t.txt ") + output);
    ASSERT_EQ(ran.Status, 0) << ran.Output;
    EXPECT_EQ(Counts(ran.Output), std::make_pair(2, 1)) << output;
  }
  const std::vector<std::string> body = BodyLines(ReadFile("t.lst"));
  EXPECT_EQ(body, (std::vector<std::string>{std::string(10, '\t'), "LOST"}));
  EXPECT_NE(Shell("pdftotext t.pdf -").Output.find("LOST"), std::string::npos);
}

// A man page with its bold and underlined words as overstrikes fits in 80 columns as it
// was laid out: no line of it wraps, and no printed line begins or ends inside a pair.
TEST_F(FitProgramTest, AManPageWithOverstrikesKeepsItsLines) {
  Ran man = Shell("MAN_KEEP_FORMATTING=1 MANWIDTH=80 man -P cat ls > ls.txt");
  if (man.Status != 0 || ReadFile("ls.txt").find('\b') == std::string::npos)
    GTEST_SKIP() << "no manual page of ls with overstrikes on this machine: " << man.Output;
  const std::string text = ReadFile("ls.txt");
  const long sourceLines = std::count(text.begin(), text.end(), '\n');
  Ran ran = RunMivo("ls.txt ls.lst");
  ASSERT_EQ(ran.Status, 0) << ran.Output;
  EXPECT_EQ(Counts(ran.Output).first, sourceLines);
  for (const std::string& line : BodyLines(ReadFile("ls.lst")))
    EXPECT_TRUE(line.empty() || (line.front() != '\b' && line.back() != '\b')) << line;

  std::string bold;
  for (int i = 0; i < 70; ++i) bold += std::string{char('A' + i % 26), '\b', char('A' + i % 26)};
  WriteFile("bold.txt", bold + "\n");
  Ran pairs = RunMivo("bold.txt bold.lst");
  EXPECT_EQ(Counts(pairs.Output), std::make_pair(1, 1));
  EXPECT_EQ(BodyLines(ReadFile("bold.lst")), std::vector<std::string>{bold});
}

// Each form feed of the text ends a page: the result line counts the pages the PDF has,
// and every page carries its header and its footer with its own number.
TEST_F(FitProgramTest, FormFeedsInTheTextMakePages) {
  WriteFile("ff.txt", "one\n\ftwo\fthree\n\f\nfour\n\f\n");
  for (const std::string options : {"/U+", "/U-"}) {
    Ran lst = RunMivo("ff.txt ff.lst " + options);
    ASSERT_EQ(lst.Status, 0) << lst.Output;
    EXPECT_EQ(Counts(lst.Output), std::make_pair(4, 4)) << options;
    // No form feed stands inside a page: pages of 65 lines and a form feed, or 66 lines.
    const std::string bytes = ReadFile("ff.lst");
    if (options == "/U+") {
      const std::vector<std::string> pages = Split(bytes, '\f');
      ASSERT_EQ(pages.size(), 5u);
      for (int page = 0; page < 4; ++page)
        EXPECT_EQ(std::count(pages[page].begin(), pages[page].end(), '\n'), 65) << page;
    } else {
      EXPECT_EQ(bytes.find('\f'), std::string::npos);
      EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 4 * 66);
    }
    Ran pdf = RunMivo("ff.txt ff.pdf " + options);
    ASSERT_EQ(pdf.Status, 0) << pdf.Output;
    EXPECT_EQ(PageCount("ff.pdf"), Counts(pdf.Output).second) << options;
    const std::vector<std::string> pages = Split(Shell("pdftotext -layout ff.pdf -").Output, '\f');
    const char* const bodies[] = {"one", "two", "three", "four"};
    for (int page = 1; page <= 4; ++page) {
      const std::string& drawn = pages[page - 1];
      const std::string number = std::to_string(page);
      EXPECT_TRUE(std::regex_search(drawn, std::regex("- +" + number + " -"))) << drawn;
      EXPECT_TRUE(std::regex_search(drawn, std::regex("Page # +" + number + " "))) << drawn;
      EXPECT_NE(drawn.find(bodies[page - 1]), std::string::npos) << drawn;
    }
  }
}

// Lines of clusters that take fewer columns than characters, or more, fit as measured:
// each is one printed line.
TEST_F(FitProgramTest, ClusterLinesFitAsMeasured) {
  std::string accents, spaces;
  for (int i = 0; i < 70; ++i) accents += "e\u0301", spaces += "A\u200B";
  const std::vector<std::string> lines = {accents + "TAIL1", spaces + "TAIL2",
                                          "\uFEFF" + std::string(79, 'x') + "E", "😀😀😀😀😀|"};
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  WriteFile("clusters.txt", text);
  Ran ran = RunMivo("clusters.txt clusters.lst");
  ASSERT_EQ(ran.Status, 0) << ran.Output;
  EXPECT_EQ(BodyLines(ReadFile("clusters.lst")), lines);
}

}  // namespace
}  // namespace mivo
