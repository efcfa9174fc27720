// mivo's PDF pages draw each line where the engine measured it, read back with pdftotext
// (-bbox where a position matters): text after tabs at its tab stops, overstruck man pages
// as their plain words, clusters in the columns they were given, and a line of one
// encoding in all its printed pieces.
#include <cmath>
#include <regex>

#include "tests/pages/mivo_folder.h"

namespace mivo {
namespace {

using namespace test;

// A4 with 80 columns: the grid column, and the left margin in whole columns.
const double Column = (595.276 - 72) / 80;
const double Left = std::floor(36 / Column) * Column;

class PagesAsMeasuredTest : public MivoFolder {};

struct Word {
  std::string Text;
  double First, End;  // the columns where it begins and ends
};

// The words of the first page with the columns they stand in.
std::vector<Word> Words(const std::string& pdf) {
  const std::string boxes = Shell("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -").Output;
  static const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" "
      "yMax=\"[0-9.]+\">([^<]*)</word>");
  std::vector<Word> words;
  for (std::sregex_iterator it(boxes.begin(), boxes.end(), word), end; it != end; ++it)
    words.push_back(
        {(*it)[3], (std::stod((*it)[1]) - Left) / Column, (std::stod((*it)[2]) - Left) / Column});
  return words;
}

// The word that holds `part`, or an empty word.
Word WordWith(const std::vector<Word>& words, const std::string& part) {
  for (const Word& word : words)
    if (word.Text.find(part) != std::string::npos) return word;
  return {};
}

TEST_F(PagesAsMeasuredTest, TextAfterTabsStandsAtTheTabStops) {
  WriteFile("tabs.txt", "a\tb\tc\n" + std::string(10, '\t') + "LOST\n");
  ASSERT_EQ(RunMivo("tabs.txt tabs.pdf /N+").Status, 0);
  const std::vector<Word> words = Words("tabs.pdf");
  // The number takes six columns: the stops stand at 8 and 16 of the printed line.
  const struct {
    const char* text;
    double column;
  } expected[] = {{"a", 6}, {"b", 8}, {"c", 16}, {"LOST", 6}};
  for (const auto& [text, column] : expected) {
    const Word word = WordWith(words, text);
    EXPECT_EQ(word.Text, text);
    EXPECT_NEAR(word.First, column, 0.1) << text;
  }
}

// Bold and underlined words made of overstrikes read back as their plain words, as
// `col -b` gives them.
TEST_F(PagesAsMeasuredTest, AManPageReadsBackAsItsPlainWords) {
  Ran man = Shell("MAN_KEEP_FORMATTING=1 MANWIDTH=80 man -P cat ls > ls.txt");
  if (man.Status != 0 || ReadFile("ls.txt").find('\b') == std::string::npos)
    GTEST_SKIP() << "no manual page of ls with overstrikes on this machine: " << man.Output;
  ASSERT_EQ(RunMivo("ls.txt ls.pdf").Status, 0);
  const auto words = [](const std::string& text) {
    return std::regex_replace(text, std::regex("[ \t\r\n\f]+"), " ");
  };
  const std::string drawn = words(Shell("pdftotext -layout ls.pdf -").Output);
  for (const std::string& line : Split(Shell("col -b < ls.txt").Output, '\n')) {
    std::string plain = words(line);
    plain.erase(0, plain.find_first_not_of(' '));
    plain.erase(plain.find_last_not_of(' ') + 1);
    if (!plain.empty()) {
      EXPECT_NE(drawn.find(plain), std::string::npos) << plain;
    }
  }
}

// Marks, zero-width characters, the byte-order mark and emoji take the columns the engine
// gave them: each line keeps its end, and nothing is drawn over a neighbour.
TEST_F(PagesAsMeasuredTest, ClustersStandInTheColumnsMeasured) {
  std::string accents, spaces;
  for (int i = 0; i < 70; ++i) accents += "e\u0301", spaces += "A\u200B";
  WriteFile("clusters.txt",
            accents + "TAIL1\n" + spaces + "TAIL2\n\uFEFF" + std::string(79, 'x') + "E\n😀😀😀😀😀|\n");
  ASSERT_EQ(RunMivo("clusters.txt clusters.pdf").Status, 0);
  const std::vector<Word> words = Words("clusters.pdf");
  // Where each line ends; the line of the byte-order mark also begins in the first column.
  const struct {
    const char* part;
    double end;
  } expected[] = {{"TAIL1", 75}, {"TAIL2", 75}, {"xxxE", 80}, {"|", 11}};
  for (const auto& [part, end] : expected) {
    const Word word = WordWith(words, part);
    EXPECT_NE(word.Text, "") << part;
    EXPECT_NEAR(word.End, end, 0.1) << part << ": " << word.Text;
  }
  EXPECT_NEAR(WordWith(words, "xxxE").First, 0, 0.1);
  const std::string text = Shell("pdftotext clusters.pdf -").Output;
  // Each letter with its mark reads back as the letter they compose to.
  std::string composed;
  for (int i = 0; i < 70; ++i) composed += "\u00e9";
  EXPECT_NE(text.find(composed + "TAIL1"), std::string::npos);
}

// A UTF-8 line with one stray byte is not UTF-8: each printed piece of it shows the bytes
// of code page 437, the first piece as its continuation.
TEST_F(PagesAsMeasuredTest, AStrayByteMakesTheWholeLineCodePageBytes) {
  std::string line;  // eight bytes a word: the wrap in bytes comes between words
  for (int i = 0; i < 20; ++i) line += "caf\xC3\xA9 x ";
  WriteFile("stray.txt", line + "\xE9\n");
  ASSERT_EQ(RunMivo("stray.txt stray.pdf").Status, 0);
  std::string text = Shell("pdftotext stray.pdf -").Output;
  EXPECT_EQ(text.find("café"), std::string::npos) << text;
  std::erase(text, '\n');  // the wrap may split a word
  std::size_t shown = 0;
  for (std::size_t at = text.find("caf├⌐"); at != std::string::npos;
       at = text.find("caf├⌐", at + 1))
    ++shown;
  EXPECT_EQ(shown, 20u) << text;
}

}  // namespace
}  // namespace mivo
