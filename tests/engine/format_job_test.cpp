// What a job puts on the page besides the text: header and footer formats and centring,
// line numbers, wrapping and cutting of long lines.
#include "tests/engine/job_harness.h"

#include "platform/files/text_file.h"

#include <algorithm>
#include <random>

namespace mivo::testing {
namespace {

// The body lines of the first page of an output laid out with Plain settings.
std::vector<std::string> FirstBody(const std::string& output) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  for (int index = 0; index < 62; ++index) {
    std::size_t end = output.find("\r\n", pos);
    if (end == std::string::npos) break;
    if (index >= 4) lines.push_back(output.substr(pos, end - pos));
    pos = end + 2;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// A text, the page's columns and switches, and the body lines of the first page it gives.
struct BodyCase {
  std::string name;
  std::string input;
  uint8_t columns;
  bool numbers;
  bool wrap;
  std::vector<std::string> body;
};

class FormatJobTest : public JobTest {
 protected:
  // Runs each case on Plain settings and checks its body; with `countsLines` also that the
  // result line counts the body's lines.
  void ExpectBodies(const std::vector<BodyCase>& cases, bool countsLines = false) {
    for (const BodyCase& c : cases) {
      JobSettings s = Plain();
      s.Columns = c.columns;
      s.LineNumbers = c.numbers;
      s.WrapLines = c.wrap;
      Outcome outcome = Run(s, c.input);
      EXPECT_EQ(outcome.Exit, 0) << c.name;
      EXPECT_EQ(FirstBody(outcome.Output), c.body) << c.name;
      if (countsLines) {
        EXPECT_NE(outcome.Console.find(" processed " + std::to_string(c.body.size()) + " lines"),
                  std::string::npos)
            << c.name;
      }
    }
  }
};

std::string FirstLine(const std::string& output) { return output.substr(0, output.find("\r\n")); }

TEST_F(FormatJobTest, StandardFormats) {
  struct Case {
    uint8_t format;
    std::string header;
  };
  const std::vector<Case> cases = {
      {1, "MIVO V4.0, in.txt, Page #   1   Date 21-3-1993 Sunday"},
      {2, "-    1 -"},
      {3, "- in.txt -"},
      {0, "   1"},
      {9, "   1"},
  };
  for (const Case& c : cases) {
    JobSettings s = Plain();
    s.StandardHeader = true;
    s.HeaderFormat = c.format;
    EXPECT_EQ(FirstLine(Run(s, "x\n").Output), c.header) << int(c.format);
  }
}

TEST_F(FormatJobTest, DefaultDecorationsOnPageTwelve) {
  JobSettings s;
  s.InputName = "report.txt";
  s.OutputName = "out.lst";
  Write("report.txt", NumberedLines(57 * 11 + 1));
  Outcome outcome = Run(s);
  std::size_t page12 = 0;
  for (int i = 0; i < 11; ++i) page12 = outcome.Output.find('\f', page12) + 1;
  std::string page = outcome.Output.substr(page12);
  EXPECT_EQ(FirstLine(page), std::string(36, ' ') + "-   12 -");
  const std::string footer = "MIVO V4.0, report.txt, Page #  12   Date 21-3-1993 Sunday";
  const std::string lastLine = "\r\n" + std::string(11, ' ') + footer + "\r\n\f";
  ASSERT_GT(page.size(), lastLine.size());
  EXPECT_EQ(page.substr(page.size() - lastLine.size()), lastLine);
}

TEST_F(FormatJobTest, Centring) {
  struct Case {
    std::string text;
    uint8_t columns;
    std::size_t spaces;
  };
  const std::vector<Case> cases = {
      {std::string(10, 'h'), 80, 35},
      {std::string(11, 'h'), 80, 34},
      {std::string(79, 'h'), 80, 0},
      {std::string(100, 'h'), 80, 0},
      {"", 80, 40},
      {"ab", 7, 2},
      {"Größe", 80, 37},          // UTF-8 in characters
      {"日本語の見出し", 20, 3},  // wide characters take two columns
      {"Café", 10, 3},            // a combining mark none
      {"\x84"
       "ber",
       10, 3},                                  // code page 437 in bytes
      {"a\tb", 19, 5},                          // a tab to its stop: 9 columns
      {"B\bBold", 10, 3},                       // an overstrike takes one column
      {"e\u0301e\u0301e\u0301e\u0301", 10, 3},  // letters with their marks
      {"\uFEFF😀😀", 10, 3},                      // the byte-order mark none, emoji two
      {"\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F1E9\U0001F1EA", 10, 3},
  };
  for (const Case& c : cases) {
    JobSettings s = Plain();
    s.HeaderText = c.text;
    s.CenterHeader = true;
    s.Columns = c.columns;
    s.FooterText = c.text;
    s.CenterFooter = true;
    Outcome outcome = Run(s, "");
    const std::string expected = std::string(c.spaces, ' ') + c.text;
    EXPECT_EQ(FirstLine(outcome.Output), expected) << c.text.size();
    EXPECT_NE(outcome.Output.find("\r\n" + expected + "\r\n\f"), std::string::npos);
  }
}

TEST_F(FormatJobTest, StandardLinesCentreUtf8NamesByCharacters) {
  JobSettings s = Plain();
  s.InputName = "grüße.txt";
  s.StandardHeader = s.CenterHeader = true;
  s.HeaderFormat = 3;
  s.Columns = 20;
  Write(s.InputName, "x\n");
  EXPECT_EQ(FirstLine(Run(s).Output), "   - grüße.txt -");  // 13 columns in 15 bytes
}

TEST_F(FormatJobTest, DecorationsAreNeitherCutNorSubstituted) {
  JobSettings s = Plain();
  s.Columns = 10;
  s.AllowPrinterCodes = true;
  s.EscapeChar = '~';
  s.HeaderText = "~x header longer than ten";
  Outcome outcome = Run(s, "~Bbold\n");
  EXPECT_EQ(outcome.Exit, 0);
  EXPECT_EQ(FirstLine(outcome.Output), s.HeaderText);
  EXPECT_EQ(FirstBody(outcome.Output), std::vector<std::string>{"\x1b(s3Bbold"});
}

TEST_F(FormatJobTest, ShapesLines) {
  const std::string a200(200, 'a');
  std::string digits100;
  for (int i = 0; i < 100; ++i) digits100 += static_cast<char>('0' + i % 10);
  const std::string long600 = std::string(300, 'p') + std::string(300, 'q');
  const std::string pieces = std::string(3 << 20, 'z');  // longer than the read buffer
  const std::vector<BodyCase> cases = {
      {"wrap",
       a200 + "\n",
       80,
       false,
       true,
       {std::string(80, 'a'), std::string(80, 'a'), std::string(40, 'a')}},
      {"cut", a200 + "\n", 80, false, false, {std::string(80, 'a')}},
      {"numbered wrap",
       digits100 + "\n",
       80,
       true,
       true,
       {"    1 " + digits100.substr(0, 74), "    2 " + digits100.substr(74)}},
      {"numbered cut", digits100 + "\n", 80, true, false, {"    1 " + digits100.substr(0, 74)}},
      {"exact width", std::string(80, 'e') + "\n", 80, false, true, {std::string(80, 'e')}},
      {"empty lines", "\n\nz\n", 80, true, true, {"    1 ", "    2 ", "    3 z"}},
      {"a tab moves to its stop", "ab\tcdef\n", 10, false, true, {"ab\tcd", "ef"}},
      {"no line is cut at 255",
       long600 + "\n",
       255,
       true,
       true,
       {"    1 " + long600.substr(0, 249), "    2 " + long600.substr(249, 249),
        "    3 " + long600.substr(498)}},
      {"numbered long line keeps its end",
       std::string(252, 'n') + "!\n",
       255,
       true,
       false,
       {"    1 " + std::string(249, 'n')}},
      {"narrowest numbered wrap", "abc\n", 7, true, true, {"    1 a", "    2 b", "    3 c"}},
      {"one column", "abc\n", 1, false, true, {"a", "b", "c"}},
      {"numbers cut without wrap", "abc\n", 3, true, false, {"   "}},
      {"lines and CR LF", "one\r\ntwo\nthree", 80, false, true, {"one", "two", "three"}},
      {"cut of a line read in pieces",
       pieces + "\r\nnext\n" + pieces,
       80,
       false,
       false,
       {std::string(80, 'z'), "next", std::string(80, 'z')}},
      {"numbered cut of a line read in pieces",
       pieces + "\nnext\n",
       80,
       true,
       false,
       {"    1 " + std::string(74, 'z'), "    2 next"}},
  };
  ExpectBodies(cases, true);
}

TEST_F(FormatJobTest, ShapesUtf8Lines) {
  const std::vector<BodyCase> cases = {
      {"Latin", "Größenverhältnisse\n", 8, false, true, {"Größenve", "rhältnis", "se"}},
      {"Cyrillic cut", "Съешь же ещё этих\n", 9, false, false, {"Съешь же "}},
      {"combining marks stay with their letter", "été café\n", 4, false, true, {"été ", "café"}},
      {"wide moves whole", "日本語のテキスト\n", 5, false, true, {"日本", "語の", "テキ", "スト"}},
      {"wide fills the page", "日本語のテキスト\n", 6, false, true, {"日本語", "のテキ", "スト"}},
      {"wide dropped from a cut", "ab日本\n", 3, false, false, {"ab"}},
      {"wide alone on one column", "日本\n", 1, false, true, {"日", "本"}},
      {"numbered",
       "Ärger über Öl\n",
       10,
       true,
       true,
       {"    1 Ärge", "    2 r üb", "    3 er Ö", "    4 l"}},
      {"numbered wide", "日本語\n", 7, true, true, {"    1 日", "    2 本", "    3 語"}},
      {"fits in columns, not in bytes", "ÄÖÜäöüß\n", 7, true, false, {"    1 Ä"}},
      {"exact width", "ÄÖÜäöüß\n", 7, false, true, {"ÄÖÜäöüß"}},
      {"code page 437 in bytes",
       "\x84\x94\x81\x8E\x99\x9A\n",
       4,
       false,
       true,
       {"\x84\x94\x81\x8E", "\x99\x9A"}},
      {"one bad byte makes the line bytes", "äöü\xFF\n", 4, false, true, {"äö", "ü\xFF"}},
      {"UTF-8 after ASCII", "abcdefghäöüäöü\n", 4, false, true, {"abcd", "efgh", "äöüä", "öü"}},
      {"ASCII after UTF-8", "äöabcdefgh\n", 4, false, true, {"äöab", "cdef", "gh"}},
      {"wide, numbered, in three pieces",
       "日本語のテ\n",
       10,
       true,
       true,
       {"    1 日本", "    2 語の", "    3 テ"}},
      {"a bad byte after ASCII",
       "abcdefghäöüä\xFF\n",
       4,
       false,
       true,
       {"abcd", "efgh", "äö", "üä", "\xFF"}},
  };
  ExpectBodies(cases);
}

// Clusters never split: a letter with its marks, emoji sequences, flags, Hangul jamo; and
// characters of no width take no column, so the line keeps its end.
TEST_F(FormatJobTest, ClustersStayWholeAtTheWrapAndTheCut) {
  std::string accents, spaces, pairs;
  for (int i = 0; i < 70; ++i) accents += "e\u0301", spaces += "A\u200B";
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  const std::string flags = "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7";
  const std::string jamo = "\u1100\u1161\u11A8";
  const std::string bom80 = "\uFEFF" + std::string(80, 'x');
  const std::vector<BodyCase> cases = {
      {"marks take no column", accents + "TAIL1\n", 80, false, true, {accents + "TAIL1"}},
      {"zero-width spaces take none", spaces + "TAIL2\n", 80, false, true, {spaces + "TAIL2"}},
      {"the byte-order mark takes none", bom80 + "\n", 80, false, true, {bom80}},
      {"emoji take two", "😀😀😀😀😀|\n", 11, false, true, {"😀😀😀😀😀|"}},
      {"emoji at the edge", "😀😀😀😀😀|\n", 10, false, true, {"😀😀😀😀😀", "|"}},
      {"a joined family is one", family + family + "\n", 3, false, true, {family, family}},
      {"a flag is one",
       flags + "\n",
       3,
       false,
       true,
       {"\U0001F1E9\U0001F1EA", "\U0001F1EB\U0001F1F7"}},
      {"a skin tone stays",
       "a\U0001F44D\U0001F3FD\n",
       2,
       false,
       true,
       {"a", "\U0001F44D\U0001F3FD"}},
      {"a syllable of jamo is one", jamo + jamo + "\n", 3, false, true, {jamo, jamo}},
      {"marks at the cut", "ae\u0301\u0323b\n", 2, false, false, {"ae\u0301\u0323"}},
      {"marks after the number",
       "e\u0301e\u0301\n",
       7,
       true,
       true,
       {"    1 e\u0301", "    2 e\u0301"}},
  };
  ExpectBodies(cases);
}

// A tab moves to the next multiple of eight columns from the printed line's first column
// (the number included) and stays a tab; a backspace takes a column back, and no wrap or
// cut parts an overstruck letter. Nothing reaches past the last column.
TEST_F(FormatJobTest, TabsAndOverstrikes) {
  const std::string tabs10(10, '\t');
  std::string bold70, bold90, bold80;
  for (int i = 0; i < 90; ++i) {
    const std::string pair = {char('a' + i % 26), '\b', char('a' + i % 26)};
    if (i < 70) bold70 += pair;
    if (i < 80) bold80 += pair;
    bold90 += pair;
  }
  const std::vector<BodyCase> cases = {
      {"text after ten tabs wraps", tabs10 + "LOST\n", 80, false, true, {tabs10, "LOST"}},
      {"text after ten tabs is cut", tabs10 + "LOST\n", 80, false, false, {tabs10}},
      {"a tab short of the edge", "\tabcdefgh\n", 16, false, true, {"\tabcdefgh"}},
      {"stops count from the number", "\tab\tcd\n", 18, true, true, {"    1 \tab\tcd"}},
      {"the number's tab at the edge", "\tab\tcd\n", 17, true, true, {"    1 \tab\tc", "    2 d"}},
      {"a tab past the edge begins the next line",
       "abcdefghij\tk\n",
       12,
       false,
       true,
       {"abcdefghij", "\tk"}},
      {"a tab alone on a narrow page", "\tx\n", 3, false, true, {"\t", "x"}},
      {"seventy bold letters are one line", bold70 + "\n", 80, false, true, {bold70}},
      {"bold letters wrap between letters",
       bold90 + "\n",
       80,
       false,
       true,
       {bold80, bold90.substr(bold80.size())}},
      {"bold letters cut between letters", bold90 + "\n", 80, false, false, {bold80}},
      {"underlined letters", "_\bf_\bo_\bo\n", 2, false, true, {"_\bf_\bo", "_\bo"}},
      {"bold and underlined",
       "_\bX\bX_\bY\bY_\bZ\bZ\n",
       2,
       false,
       true,
       {"_\bX\bX_\bY\bY", "_\bZ\bZ"}},
      {"a backspace at the start goes nowhere", "\bab\n", 1, false, true, {"\ba", "b"}},
      {"an overstrike after the number", "B\bBx\n", 7, true, true, {"    1 B\bB", "    2 x"}},
      {"an overstrike of UTF-8", "é\bé日\b日x\n", 4, false, true, {"é\bé日\b日", "x"}},
      {"tabs and overstrikes in code page bytes",
       "\x82\b\x82\tx\x82\n",
       9,
       false,
       true,
       {"\x82\b\x82\tx", "\x82"}},
  };
  ExpectBodies(cases);
}

TEST_F(FormatJobTest, InvalidUtf8IsMeasuredInBytes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"truncated", "\xC3"},          {"truncated four", "\xF0\x9F\x98"},
      {"overlong", "\xC0\xAF"},       {"overlong three", "\xE0\x80\xAF"},
      {"surrogate", "\xED\xA0\x80"},  {"above U+10FFFF", "\xF4\x90\x80\x80"},
      {"lead F5", "\xF5\x80"},        {"byte FF", "\xFF"},
      {"stray continuation", "\x80"},
  };
  for (const auto& [name, bad] : cases) {
    JobSettings s = Plain();
    s.Columns = 5;
    const std::string line = "grüße" + bad + "日本";
    Outcome outcome = Run(s, line + "\n");
    EXPECT_EQ(outcome.Exit, 0) << name;
    std::vector<std::string> expected;
    for (std::size_t at = 0; at < line.size(); at += 5) expected.push_back(line.substr(at, 5));
    EXPECT_EQ(FirstBody(outcome.Output), expected) << name;
  }
}

TEST_F(FormatJobTest, Utf8EscapeCodesTakeTwoColumns) {
  struct Case {
    std::string name;
    std::string input;
    uint8_t columns;
    bool codes;
    std::vector<std::string> body;
  };
  const std::vector<Case> cases = {
      {"codes aside the line is UTF-8",
       "\xFB"
       "Bgrün\xFB"
       "bé\n",
       5,
       true,
       {"\x1b(s3Bgrü", "n\x1b(s0Bé"}},
      {"a code whose escape fits is whole",
       "ééé\xFB"
       "Bé\n",
       4,
       true,
       {"ééé\x1b(s3B", "é"}},
      {"without codes the escape is a bad byte",
       "\xFB"
       "Bgrün\n",
       5,
       false,
       {"\xFB"
        "Bgr\xC3",
        "\xBCn"}},
  };
  for (const Case& c : cases) {
    JobSettings s = Plain();
    s.Columns = c.columns;
    s.AllowPrinterCodes = c.codes;
    Outcome outcome = Run(s, c.input);
    EXPECT_EQ(outcome.Exit, 0) << c.name;
    EXPECT_EQ(FirstBody(outcome.Output), c.body) << c.name;
  }
}

TEST_F(FormatJobTest, AWrappedLineContinuesOnTheNextPage) {
  JobSettings s = Plain();
  s.Columns = 10;
  Outcome outcome = Run(s, NumberedLines(56) + std::string(15, 'w') + "\n");
  std::vector<std::string> first = BodyLines(1, 56);
  first.push_back(std::string(10, 'w'));
  EXPECT_EQ(outcome.Output, Page("H", first, "F") + Page("H", {std::string(5, 'w')}, "F"));
}

TEST_F(FormatJobTest, WideLineNumbersTakeMoreColumnsAndWrappingStillEnds) {
  JobSettings s = Plain();
  s.Columns = 7;
  s.LineNumbers = true;
  std::string input;
  for (int i = 0; i < 99998; ++i) input += "x\n";
  input += "ab\n";  // output lines 99998 and 99999 on 5 digits, 100000 on 6
  Outcome outcome = Run(s, input);
  EXPECT_EQ(outcome.Exit, 0);
  EXPECT_NE(outcome.Output.find("\r\n99998 x\r\n99999 a\r\n100000 b\r\n"), std::string::npos);
  EXPECT_NE(outcome.Console.find(" processed 100000 lines"), std::string::npos);
}

// The body lines of every page, in order, without header and footer.
std::vector<std::string> AllBodies(const std::string& output, int linesPerPage) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  int index = 0;
  while (pos < output.size()) {
    if (output[pos] == '\f') {
      ++pos;
      index = 0;
      continue;
    }
    std::size_t end = output.find("\r\n", pos);
    if (index >= 4 && index < linesPerPage - 5) lines.push_back(output.substr(pos, end - pos));
    pos = end + 2;
    ++index;
  }
  return lines;
}

// Where the printed text first differs from the input text: texts of long lines are too
// long to show whole.
std::string FirstDifference(const std::string& printed, const std::string& text) {
  std::size_t at = std::mismatch(printed.begin(), printed.end(), text.begin(), text.end()).first -
                   printed.begin();
  if (at == printed.size() && at == text.size()) return "";
  return "sizes " + std::to_string(printed.size()) + " and " + std::to_string(text.size()) +
         ", first difference at " + std::to_string(at) + ": \"" + printed.substr(at, 40) +
         "\" for \"" + text.substr(at, 40) + "\"";
}

// The columns the number of a numbered body line takes: five and a space, or more for a
// number of more digits (the texts here hold no spaces).
std::size_t NumberWidth(const std::string& line) { return line.find(' ', 5) + 1; }

TEST_F(FormatJobTest, WrappingLosesNoText) {
  std::mt19937 random(1993);
  for (int round = 0; round < 40; ++round) {
    JobSettings s = Plain();
    s.LineNumbers = round % 2 == 1;
    s.Columns = static_cast<uint8_t>((s.LineNumbers ? 7 : 1) + random() % 90);
    s.LinesPerPage = static_cast<uint8_t>(10 + random() % 60);
    // Every fourth round has a few lines longer than the read buffer, read in pieces.
    const bool longLines = round % 4 == 3;
    std::string input, text;
    int lines = 1 + static_cast<int>(random() % 200);
    for (int i = 0; i < lines; ++i) {
      std::string line(longLines && random() % 50 == 0 ? random() % (3 << 19) : random() % 400,
                       'x');
      for (char& c : line) c = static_cast<char>('!' + random() % 90);
      text += line;
      input += line + (random() % 2 ? "\r\n" : "\n");
    }
    Outcome outcome = Run(s, input);
    ASSERT_EQ(outcome.Exit, 0);
    std::string printed;
    for (const std::string& line : AllBodies(outcome.Output, s.LinesPerPage)) {
      if (line.empty()) continue;  // a blank line at the end of the last page
      std::size_t number = s.LineNumbers ? NumberWidth(line) : 0;
      ASSERT_LE(line.size(), std::max<std::size_t>(s.Columns, number + 1));
      printed += line.substr(number);
    }
    EXPECT_EQ(FirstDifference(printed, text), "") << "round " << round;
  }
}

// Characters of known width, of one to four bytes.
struct Atom {
  std::string_view text;
  std::size_t width;
};
constexpr Atom Atoms[] = {
    {"a", 1},  {"Z", 1},          {"é", 1},      {"ß", 1},          {"Ж", 1},  {"ю", 1},
    {"ｶ", 1},  {"\U00010348", 1}, {"\u0301", 0}, {"\u0308", 0},     {"中", 2}, {"語", 2},
    {"カ", 2}, {"한", 2},         {"Ａ", 2},     {"\U0001F600", 2},
};
// Those that are plain characters (see FitPlainText).
constexpr Atom PlainAtoms[] = {{"a", 1}, {"Z", 1}, {"é", 1},  {"ß", 1},  {"Ж", 1},
                               {"ю", 1}, {"ｶ", 1}, {"中", 2}, {"語", 2}, {"カ", 2}};
using AtomLine = std::vector<const Atom*>;

std::string Text(const AtomLine& line) {
  std::string text;
  for (const Atom* atom : line) text += atom->text;
  return text;
}

// Whether the body lines print `lines` in order, each cut into whole characters that fit
// the page (a wide character alone on a line of one column excepted), every continuation
// starting with a character that the line before had no room for.
::testing::AssertionResult WholeAndFull(const std::vector<AtomLine>& lines,
                                        const std::string& output, const JobSettings& s) {
  const std::vector<std::string> printed = AllBodies(output, s.LinesPerPage);
  std::size_t next = 0;  // the printed line that continues the text
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const AtomLine& line = lines[index];
    auto failure = [&](const std::string& what) {
      return ::testing::AssertionFailure()
             << "line " << index << ", printed line " << next << ": " << what;
    };
    std::size_t atom = 0;
    do {
      if (next == printed.size()) return failure("missing");
      const std::string& out = printed[next++];
      const std::size_t number = s.LineNumbers ? NumberWidth(out) : 0;
      const std::size_t room = s.Columns - std::min<std::size_t>(s.Columns, number);
      const std::size_t columns = std::max<std::size_t>(room, 1);
      std::size_t at = number, width = 0;
      const std::size_t first = atom;
      while (at < out.size()) {
        if (atom == line.size() || out.compare(at, line[atom]->text.size(), line[atom]->text) != 0)
          return failure("not the next character at byte " + std::to_string(at));
        width += line[atom]->width;
        at += line[atom++]->text.size();
      }
      if (width > columns && line[first]->width != width) return failure("too wide");
      if (atom < line.size() && width + line[atom]->width <= columns) return failure("not full");
    } while (atom < line.size());
  }
  for (; next < printed.size(); ++next)
    if (!printed[next].empty())
      return ::testing::AssertionFailure() << "text after the end: " << next;
  return ::testing::AssertionSuccess();
}

TEST_F(FormatJobTest, WrappingUtf8KeepsCharactersWholeAndFillsThePage) {
  std::mt19937 random(2026);
  for (int round = 0; round < 40; ++round) {
    JobSettings s = Plain();
    s.LineNumbers = round % 2 == 1;
    s.Columns = static_cast<uint8_t>((s.LineNumbers ? 7 : 1) + random() % 90);
    s.LinesPerPage = static_cast<uint8_t>(10 + random() % 60);
    // Every fourth round has a few lines longer than the read buffer, read in pieces
    // that end inside characters.
    const bool longLines = round % 4 == 3;
    if (longLines) {  // pages enough for them within the page range
      s.Columns = std::max<uint8_t>(s.Columns, 20);
      s.LinesPerPage = 66;
    }
    // Every third round is mostly ASCII, with stretches where a cut meets no other byte;
    // every fifth has only characters of the quick measure of plain text, short and long
    // lines of them on pages of every length.
    const bool mostlyAscii = round % 3 == 2;
    const bool plainOnly = round % 5 == 4;
    std::vector<AtomLine> lines(1 + random() % 100);
    std::string input;
    for (AtomLine& line : lines) {
      line.resize(longLines && random() % 20 == 0 ? random() % (1 << 19) : random() % 300);
      for (const Atom*& atom : line)
        atom = mostlyAscii && random() % 32 != 0 ? &Atoms[0]
               : plainOnly                       ? &PlainAtoms[random() % std::size(PlainAtoms)]
                                                 : &Atoms[random() % std::size(Atoms)];
      input += Text(line) + (random() % 2 ? "\r\n" : "\n");
    }
    Outcome outcome = Run(s, input);
    ASSERT_EQ(outcome.Exit, 0);
    EXPECT_TRUE(WholeAndFull(lines, outcome.Output, s)) << "round " << round;
  }
}

TEST_F(FormatJobTest, ACharacterAcrossTheEndOfAReadPieceStaysWhole) {
  // A line longer than the read buffer comes in pieces of 128 KiB. Each character of more
  // than one byte is placed across the end of the first piece at every byte it has, after
  // text that leaves every number of columns free on the line.
  constexpr std::size_t Piece = std::size_t{2} * TextFile::DefaultReadSize;
  const Atom narrow = Atoms[2];  // é: its columns shift the phase of the page
  for (const Atom& across : Atoms) {
    for (std::size_t offset = 1; offset < across.text.size(); ++offset) {
      for (std::size_t phase = 0; phase < 4; ++phase) {
        AtomLine line(phase, &narrow);
        line.insert(line.end(), Piece - offset - 2 * phase, &Atoms[0]);
        line.insert(line.end(), 3, &across);
        line.push_back(&Atoms[0]);
        JobSettings s = Plain();
        s.Columns = 4;
        Outcome outcome = Run(s, Text(line) + "\naaaaa\n");
        ASSERT_EQ(outcome.Exit, 0);
        EXPECT_TRUE(WholeAndFull({line, AtomLine(5, &Atoms[0])}, outcome.Output, s))
            << across.text << " cut after " << offset << " bytes, phase " << phase;
      }
    }
  }
}

std::string Unsubstituted(std::string line) {
  for (auto [code, text] :
       {std::pair<std::string, std::string>{"\x1b(s3B", "~B"}, {"\x1b(s0B", "~b"}}) {
    for (std::size_t at = line.find(code); at != std::string::npos; at = line.find(code, at))
      line.replace(at, code.size(), text);
  }
  return line;
}

TEST_F(FormatJobTest, WrappingKeepsEscapeCodesWhole) {
  std::mt19937 random(251);
  for (int round = 0; round < 40; ++round) {
    JobSettings s = Plain();
    s.AllowPrinterCodes = true;
    s.EscapeChar = '~';
    s.LineNumbers = round % 2 == 1;
    s.Columns = static_cast<uint8_t>((s.LineNumbers ? 7 : 1) + random() % 40);
    // Every fourth round has a few lines longer than the read buffer, read in pieces.
    const bool longLines = round % 4 == 3;
    std::string input, text;
    for (int i = 0; i < 60; ++i) {
      std::string line;
      for (std::size_t n = longLines && random() % 15 == 0 ? random() % (1 << 18) : random() % 120;
           n > 0; --n)
        line +=
            random() % 5 == 0 ? (random() % 2 ? "~B" : "~b") : std::string(1, 'a' + random() % 26);
      text += line;
      input += line + "\n";
    }
    Outcome outcome = Run(s, input);
    ASSERT_EQ(outcome.Exit, 0) << outcome.Console;
    std::string printed;
    for (const std::string& line : AllBodies(outcome.Output, s.LinesPerPage)) {
      if (line.empty()) continue;
      std::string raw = Unsubstituted(line);
      std::size_t number = s.LineNumbers ? NumberWidth(raw) : 0;
      // A code across the cut stays whole.
      ASSERT_LE(raw.size(), std::max<std::size_t>(s.Columns, number + 1) + 1);
      ASSERT_EQ(raw.find('\x1b'), std::string::npos);  // no code was split
      printed += raw.substr(number);
    }
    EXPECT_EQ(FirstDifference(printed, text), "") << "round " << round;
  }
}

TEST_F(FormatJobTest, EveryLineCarriesItsOwnNumber) {
  JobSettings s = Plain();
  s.LineNumbers = true;
  s.HeaderOn = s.FooterOn = false;
  s.FormFeed = true;
  std::string input;
  for (int i = 0; i < 100005; ++i) input += "x\n";
  Outcome outcome = Run(s, input);
  ASSERT_EQ(outcome.Exit, 0);
  // Every body line in order: the number right-aligned in five columns, wider ones whole.
  uint64_t expected = 1;
  std::size_t pos = 0;
  while ((pos = outcome.Output.find(" x\r\n", pos)) != std::string::npos) {
    std::size_t start = outcome.Output.rfind('\n', pos);
    start = start == std::string::npos ? 0 : start + 1;
    if (outcome.Output[start] == '\f') ++start;
    std::string number = outcome.Output.substr(start, pos - start);
    std::string want = std::to_string(expected);
    if (want.size() < 5) want.insert(0, 5 - want.size(), ' ');
    ASSERT_EQ(number, want);
    ++expected;
    pos += 4;
  }
  EXPECT_EQ(expected, 100006u);
}

}  // namespace
}  // namespace mivo::testing
