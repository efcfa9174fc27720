// mivo writing PDF pages as a user runs it, read back with the real tools: the page texts
// of the example report against its raw pages, the faces of its bold, italic and
// underlined runs, characters of UTF-8, code page 437 and East Asian scripts, the sample of
// every script (its text, its faces and its columns), identical reruns, bad input, an
// output that cannot be written and a machine without fonts.
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>

#include "pages/composition.h"
#include "platform/codepage/clusters.h"
#include "platform/codepage/cp437.h"
#include "platform/codepage/utf8.h"
#include "tests/pages/pdf_tools.h"

namespace mivo {
namespace {

using namespace test;

const std::string Mivo = MIVO_PROGRAM;
const fs::path Examples = MIVO_EXAMPLES;

// A4 with 80 columns: the grid column, and the left margin in columns.
const double Column = (595.276 - 72) / 80;
const int Indent = 5;

class PdfProgramTest : public Folder {
 protected:
  void SetUp() override {
    Folder::SetUp();
    ::setenv("PAPERSIZE", "a4", 1);
    ::setenv("SOURCE_DATE_EPOCH", "749001600", 1);  // 26 September 1993
    fs::copy_file(Examples / "report.txt", "report.txt");
  }
  Ran RunMivo(const std::string& arguments) { return Shell("'" + Mivo + "' " + arguments); }
};

// The raw pages with the control strings of the built-in code table removed.
std::vector<std::string> RawPages(const std::string& bytes) {
  static const std::regex control("\x1b[(&][a-z]?-?[0-9]*[A-Z@]");
  std::string text = std::regex_replace(bytes, control, "");
  std::string plain;
  for (char c : text)
    if (c != '\r') plain += c;
  return Split(plain, '\f');
}

// The lines of a page without trailing blanks; a gap of empty lines counts as one, since
// text extraction does not keep the height of a gap.
std::vector<std::string> Lines(const std::string& page, std::size_t indent) {
  std::vector<std::string> lines;
  for (std::string line : Split(page, '\n')) {
    if (line.size() >= indent && line.find_first_not_of(' ') >= indent) line.erase(0, indent);
    line.erase(line.find_last_not_of(' ') + 1);
    if (!(line.empty() && !lines.empty() && lines.back().empty())) lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

TEST_F(PdfProgramTest, TheReportsPagesReadBackAsItsRawPages) {
  ASSERT_EQ(RunMivo("report.txt report.lst /AP+").Status, 0);
  Ran pdf = RunMivo("report.txt report.pdf /AP+");
  ASSERT_EQ(pdf.Status, 0) << pdf.Output;
  const std::vector<std::string> raw = RawPages(ReadFile("report.lst"));
  Ran text = Shell("pdftotext -layout -fixed " + std::to_string(Column) + " report.pdf -");
  ASSERT_EQ(text.Status, 0);
  const std::vector<std::string> drawn = Split(text.Output, '\f');
  ASSERT_EQ(raw.size(), drawn.size());
  for (std::size_t page = 0; page + 1 < raw.size(); ++page)
    EXPECT_EQ(Lines(drawn[page], Indent), Lines(raw[page], 0)) << "page " << page + 1;
  std::smatch pages;
  ASSERT_TRUE(std::regex_search(pdf.Output, pages, std::regex("and ([0-9]+) pages")));
  EXPECT_EQ(PageCount("report.pdf"), std::stoi(pages[1]));
  ExpectWellFormed("report.pdf", "report");
}

TEST_F(PdfProgramTest, PagesEndedByBlankLinesComeOutAsPagesEndedByFormFeeds) {
  ASSERT_EQ(RunMivo("report.txt feeds.pdf /AP+ /U+").Status, 0);
  ASSERT_EQ(RunMivo("report.txt blanks.pdf /AP+ /U-").Status, 0);
  EXPECT_EQ(PageCount("blanks.pdf"), PageCount("feeds.pdf"));
  EXPECT_EQ(Shell("pdftotext -layout blanks.pdf -").Output,
            Shell("pdftotext -layout feeds.pdf -").Output);
}

TEST_F(PdfProgramTest, ThePaperIsTheSystemsPaperSize) {
  const struct {
    const char* paper;
    const char* size;
  } papers[] = {{"a4", "595.28 x 841.89 pts (A4)"}, {"letter", "612 x 792 pts (letter)"}};
  for (const auto& paper : papers) {
    ::setenv("PAPERSIZE", paper.paper, 1);
    ASSERT_EQ(RunMivo("report.txt out.pdf").Status, 0);
    EXPECT_NE(Shell("pdfinfo out.pdf").Output.find(paper.size), std::string::npos) << paper.paper;
  }
}

// A paper name that libpaper does not know, from PAPERSIZE or from the system's paper file
// (PAPERCONF names it here), is named in one line among the messages, and the run goes on
// with A4. A known name and a file that is not drawn say nothing of the paper.
TEST_F(PdfProgramTest, AnUnknownPaperSizeIsNamedAndA4IsUsed) {
  WriteFile("papersize", "bogus-conf\n");
  const struct {
    const char* papersize;  // null: unset
    const char* output;
    const char* warning;  // null: none
  } cases[] = {
      {"bogus", "out.pdf", "MIVO Warning - unknown paper size \"bogus\", using A4\n"},
      {nullptr, "out.pdf", "MIVO Warning - unknown paper size \"bogus-conf\", using A4\n"},
      {"letter", "out.pdf", nullptr},
      {"bogus", "out.lst", nullptr},
  };
  ::setenv("PAPERCONF", (fs::current_path() / "papersize").c_str(), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.papersize ? c.papersize : "(unset)") + " " + c.output);
    if (c.papersize)
      ::setenv("PAPERSIZE", c.papersize, 1);
    else
      ::unsetenv("PAPERSIZE");
    Ran ran = RunMivo(std::string("report.txt ") + c.output);
    EXPECT_EQ(ran.Status, 0);
    EXPECT_EQ(ran.Output.find("unknown paper size") != std::string::npos, c.warning != nullptr)
        << ran.Output;
    if (!c.warning) continue;
    // The warning stands between the summary and the result line.
    std::size_t at = ran.Output.find(c.warning);
    ASSERT_NE(at, std::string::npos) << ran.Output;
    EXPECT_LT(ran.Output.find("Input : report.txt"), at);
    EXPECT_EQ(ran.Output.find(" processed "), at + std::string(c.warning).size());
    EXPECT_NE(Shell("pdfinfo out.pdf").Output.find("595.28 x 841.89 pts (A4)"), std::string::npos);
  }
  ::unsetenv("PAPERCONF");
}

// The ASCII text of two-byte codes in hexadecimal; '?' for any other code.
std::string AsciiOfCodes(const std::string& hex) {
  std::string text;
  for (std::size_t at = 0; at + 4 <= hex.size(); at += 4) {
    const unsigned long code = std::stoul(hex.substr(at, 4), nullptr, 16);
    text += code < 0x80 ? static_cast<char>(code) : '?';
  }
  return text;
}

TEST_F(PdfProgramTest, BoldItalicAndUnderlinedRunsAreDrawnAsSuch) {
  ASSERT_EQ(RunMivo("report.txt report.pdf /AP+").Status, 0);
  Ran fonts = Shell("pdffonts report.pdf");
  for (const char* face : {"DejaVuSansMono ", "DejaVuSansMono-Bold ", "DejaVuSansMono-Oblique "})
    EXPECT_TRUE(
        std::regex_search(fonts.Output, std::regex(std::string("\\+") + face + ".* yes yes yes")))
        << face << "\n"
        << fonts.Output;
  ASSERT_EQ(Shell("qpdf --qdf --object-streams=disable report.pdf open.pdf").Status, 0);
  const std::string qdf = ReadFile("open.pdf");
  // The face of each resource, and the resource each string is shown in (as qpdf writes
  // them: in hexadecimal, four digits a code; an ASCII character keeps its own code).
  auto faceOf = [&](const std::string& resource) {
    std::smatch object, name;
    std::regex entry(resource + " ([0-9]+) 0 R");
    if (!std::regex_search(qdf, object, entry)) return std::string("?");
    std::size_t at = qdf.find("\n" + object[1].str() + " 0 obj\n");
    std::string rest = qdf.substr(at, 400);
    return std::regex_search(rest, name, std::regex("/BaseFont /[A-Z]{6}\\+([A-Za-z-]+)"))
               ? name[1].str()
               : std::string("?");
  };
  std::map<std::string, std::set<std::string>> facesOfText;
  std::regex token("(/F[0-9]+) [0-9.]+ Tf|<([0-9a-f]*)>(?:Tj|')");
  std::string resource;
  for (auto it = std::sregex_iterator(qdf.begin(), qdf.end(), token); it != std::sregex_iterator();
       ++it) {
    if ((*it)[1].matched)
      resource = (*it)[1];
    else
      facesOfText[AsciiOfCodes((*it)[2])].insert(faceOf(resource));
  }
  const struct {
    const char* text;
    const char* face;
  } runs[] = {{"NORTHWIND TRADING COMPANY", "DejaVuSansMono-Bold"},
              {"3.9 percent below budget", "DejaVuSansMono-Bold"},
              {"Kitchen and home", "DejaVuSansMono-Bold"},     // in the list of product lines
              {"Kitchen and home", "DejaVuSansMono-Oblique"},  // in the text after it
              {"Quarterly report to the board of directors", "DejaVuSansMono"}};
  for (const auto& run : runs)
    EXPECT_EQ(facesOfText[run.text].count(run.face), 1u) << run.text << " in " << run.face;
  // "1. Summary" is underlined: a rule at the left edge, ten columns long.
  auto number = [](double value) {  // as the file writes it: hundredths, no trailing zeros
    std::string text = std::to_string(std::round(value * 100) / 100);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return std::regex_replace(text, std::regex("\\."), "\\.");
  };
  const std::string rule =
      "\n" + number(Indent * Column) + " [0-9.]+ " + number(10 * Column) + " [0-9.]+ re\n";
  EXPECT_TRUE(std::regex_search(qdf, std::regex(rule))) << rule;
}

TEST_F(PdfProgramTest, UnicodeCodePage437AndEastAsianLinesComeBackAsTheSameCharacters) {
  WriteFile("scripts.txt",
            "UTF-8: Gr\xc3\xbc\xc3\x9f"
            "e, caf\xc3\xa9, \xe2\x82\xac 12, \xc2\xbd \xe2\x9c\x93\r\n"
            "DOS: \xc9\xcd\xcd\xbb \xb3 caf\x82 \xfb\x32 \xe1\r\n"
            "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xe4\xb8\xad\xe6\x96\x87 "
            "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4\r\n"
            "no face has: \xf4\x8f\xbf\xbd\r\n");
  ASSERT_EQ(RunMivo("scripts.txt scripts.pdf").Status, 0);
  const std::string text = Shell("pdftotext scripts.pdf -").Output;
  // A character that no face has is drawn as a missing-glyph box, and reads as itself.
  for (const char* expected : {"UTF-8: Grüße, café, € 12, ½ ✓", "DOS: ╔══╗ │ café √2 ß",
                               "日本語 中文 한국어", "no face has: \xf4\x8f\xbf\xbd"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  ExpectWellFormed("scripts.pdf", "scripts");
}

TEST_F(PdfProgramTest, TheSameInputGivesTheSameFileWithTheRunsDateAndTheInputsName) {
  ASSERT_EQ(RunMivo("report.txt one.pdf /AP+ /N+").Status, 0);
  ASSERT_EQ(RunMivo("report.txt two.PDF /AP+ /N+").Status, 0);
  EXPECT_EQ(ReadFile("one.pdf"), ReadFile("two.PDF"));
  const std::string info = Shell("pdfinfo one.pdf").Output;
  EXPECT_TRUE(std::regex_search(info, std::regex("Title: +report.txt\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("CreationDate: +Sun Sep 26 .*1993"))) << info;
}

// Lines of raw printer language and worse, all through the text (/AP-) and through the
// printer codes: every one gives a document that the tools read.
TEST_F(PdfProgramTest, BadInputGivesAWellFormedDocument) {
  std::string binary;
  uint32_t state = 1993;
  for (int i = 0; i < 20000; ++i)
    binary += static_cast<char>((state = state * 1103515245 + 12345) >> 16);
  std::string printerFile;
  const char* keywords[] = {"underLineStart", "boldStart", "italicStart", "expandedStart",
                            "user1",          "user2",     "user3"};
  // Values beyond every field of the font: a height of 999.75 points, a style of 14 digits.
  const char* values[] = {"\x1b*b40W",
                          "\x1b%0BIN;PD;\x1b(s3B",
                          "\x1b&p9X\x1b\x1b\x1b",
                          "\x1b(s24S\x1b&a-9C",
                          "\x1b%-12345X@PJL",
                          "\x1b)s9999W",
                          "\x1b(s999.75v99999999999999S"};
  for (int k = 0; k < 7; ++k)
    printerFile += std::string(keywords[k]) +
                   std::string(19 - std::string(keywords[k]).size(), ' ') + values[k] + "\r\n";
  WriteFile("laser.prt", printerFile);
  const struct {
    const char* name;
    std::string text;
    const char* options;
  } cases[] = {
      {"a sequence cut off at the end", "text\r\n\x1b(s3", "/AP-"},
      {"binary", binary, "/AP-"},
      {"lines far wider than the page",
       std::string(3000, 'W') +
           "\r\n\xfb"
           "E" +
           std::string(200, 'x') +
           "\xfb"
           "e\r\n",
       "/W- /C255 /AP+"},
      {"a printer definition file of arbitrary PCL",
       "\xfbU1\xfb"
       "B2\xfbI3\xfb"
       "E4\xfb"
       "1 5\xfb"
       "2 6\xfb"
       "3 7\r\nafter\r\n",
       "/AP+ /PFlaser.prt"},
      {"neither UTF-8 nor sensible",
       "caf\xe9 \xff\xfe\xc3\x28 \xed\xa0\x80 \xf4\x90\x80\x80 \x80\x81\r\n", "/AP-"},
      {"overstrike, tabs and returns",
       "bold\b\b\b\bbold under\r_____\tx\b\b\b\b\b\b\b\b\b\b\b\b\r\n", "/AP-"},
  };
  for (const auto& c : cases) {
    WriteFile("in.txt", c.text);
    fs::remove("out.pdf");
    Ran ran = RunMivo(std::string("in.txt out.pdf ") + c.options);
    EXPECT_EQ(ran.Status, 0) << c.name << ": " << ran.Output;
    ExpectWellFormed("out.pdf", c.name);
  }
  // The wide lines are cut at the right margin; the overstruck word is drawn once, bold.
  WriteFile("in.txt", cases[2].text);
  ASSERT_EQ(RunMivo(std::string("in.txt out.pdf ") + cases[2].options).Status, 0);
  EXPECT_NE(Shell("pdftotext out.pdf -").Output.find(std::string(60, 'W')), std::string::npos);
}

TEST_F(PdfProgramTest, AnOutputThatCannotBeWrittenEndsWith49AndLeavesNoFile) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += ReadFile("report.txt");
  WriteFile("long.txt", text);
  // Writes past 64 KiB fail (the signal of the limit is ignored, so the write reports it).
  Ran ran = Shell("trap '' XFSZ; ulimit -f 64; '" + Mivo + "' long.txt out.pdf");
  EXPECT_EQ(ran.Status, 49) << ran.Output;
  EXPECT_NE(ran.Output.find("MIVO Error - output out.pdf cannot be written"), std::string::npos)
      << ran.Output;
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_TRUE(entry.path().extension() == ".txt") << entry.path() << " is left";
}

TEST_F(PdfProgramTest, WithoutAFontTheRunEndsWith49NamingThePackage) {
  fs::create_directory("none");
  WriteFile("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + (dir_ / "none").string() +
                              "</dir><cachedir>" + (dir_ / "none").string() +
                              "</cachedir></fontconfig>\n");
  Ran ran = Shell("FONTCONFIG_FILE='" + (dir_ / "fonts.conf").string() + "' '" + Mivo +
                  "' report.txt out.pdf");
  EXPECT_EQ(ran.Status, 49) << ran.Output;
  EXPECT_NE(ran.Output.find("install the package fonts-dejavu-core"), std::string::npos)
      << ran.Output;
  EXPECT_FALSE(fs::exists("out.pdf"));
}

// A page to look at: the report's first page as an image under the build folder.
TEST_F(PdfProgramTest, TheFirstPageRendersToAnImage) {
  ASSERT_EQ(RunMivo("report.txt report.pdf /AP+").Status, 0);
  const fs::path image = fs::path(MIVO_BUILD) / "pages" / "report-page";
  fs::create_directories(image.parent_path());
  ASSERT_EQ(Shell("pdftoppm -r 100 -f 1 -l 1 -singlefile -png report.pdf '" + image.string() + "'")
                .Status,
            0);
  EXPECT_GT(fs::file_size(image.string() + ".png"), 10000u);
}

}  // namespace
}  // namespace mivo

namespace mivo {
namespace {

// Words of a line as a reader gives them back: the direction marks about right-to-left
// text dropped, blanks between words counted once.
std::vector<std::string> Words(const std::string& line) {
  const std::string plain = std::regex_replace(line, std::regex("\u202b|\u202c|\u200e"), "");
  std::vector<std::string> words;
  for (const std::string& word : Split(plain, ' '))
    if (!word.empty()) words.push_back(word);
  return words;
}

// A line as the pages give it back: each letter with marks that a face draws as the one
// character they compose to comes back as that character (the same text in Unicode's eyes).
std::string Composed(const std::string& line) {
  std::string out;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t bytes = NextCluster(line, at).Bytes;
    std::u32string characters;
    for (std::size_t k = at; k < at + bytes;) {
      char32_t c = 0;
      const int length = DecodeUtf8(line.data() + k, at + bytes - k, c);
      if (length <= 0) break;
      characters += c;
      k += static_cast<std::size_t>(length);
    }
    const char32_t one = characters.size() > 1 ? ComposedCharacter(characters) : 0;
    if (one != 0)
      AppendUtf8(out, one);
    else
      out += line.substr(at, bytes);
    at += bytes;
  }
  return out;
}

TEST_F(PdfProgramTest, TheScriptsSampleReadsBackLineByLineWithItsColumnsInLine) {
  fs::copy_file(Examples / "scripts.txt", "scripts.txt");
  ASSERT_EQ(RunMivo("scripts.txt one.pdf").Status, 0);
  ExpectWellFormed("one.pdf", "scripts");
  ASSERT_EQ(RunMivo("scripts.txt two.pdf").Status, 0);
  EXPECT_EQ(ReadFile("one.pdf"), ReadFile("two.pdf")) << "a rerun differs";

  // Every line comes back word for word in the order it is read, right-to-left text,
  // numbers and Latin words inside it included.
  const std::string text = Shell("pdftotext -layout one.pdf -").Output;
  EXPECT_EQ(text.find("\ufffd"), std::string::npos) << text;
  std::vector<std::vector<std::string>> shown;
  for (const std::string& line : Split(text, '\n'))
    if (!Words(line).empty()) shown.push_back(Words(line));
  for (const std::string& line : Split(ReadFile("scripts.txt"), '\n')) {
    if (line.empty()) continue;
    EXPECT_NE(std::find(shown.begin(), shown.end(), Words(Composed(line))), shown.end())
        << line << "\n"
        << text;
  }

  // The fallback faces are embedded subsets; the colour emoji are a font of images.
  const std::string fonts = Shell("pdffonts one.pdf").Output;
  for (const char* face :
       {"WenQuanYiMicroHei", "NotoSansHebrew", "NotoSansThai", "NotoSansDevanagari"})
    EXPECT_TRUE(
        std::regex_search(fonts, std::regex("[A-Z]{6}\\+" + std::string(face) +
                                            "[^ ]* +CID TrueType +Identity-H +yes yes yes")))
        << face << "\n"
        << fonts;
  EXPECT_TRUE(std::regex_search(fonts, std::regex("Type 3 +Custom +yes no +yes"))) << fonts;

  // The bar after each script line stands in column 48, over the cross of the box line
  // (within the drift of a run's advances, a small part of a column).
  const std::string boxes = Shell("pdftotext -bbox one.pdf -").Output;
  const std::regex bar("<word xMin=\"([0-9.]+)\"[^>]*>\u2502</word>");
  int bars = 0;
  for (auto at = std::sregex_iterator(boxes.begin(), boxes.end(), bar);
       at != std::sregex_iterator(); ++at, ++bars)
    EXPECT_NEAR(std::stod((*at)[1]), (Indent + 47) * Column, 0.25) << "bar " << bars;
  EXPECT_EQ(bars, 14);
}

// The dark pixels of the first page at 50 dots an inch.
int Ink(const std::string& pdf) {
  if (Shell("pdftoppm -r 50 -gray -f 1 -l 1 '" + pdf + "' ink").Status != 0) return -1;
  const std::string image = ReadFile("ink-1.pgm");
  const std::size_t pixels = image.find("255\n");  // the end of the header
  if (pixels == std::string::npos) return -1;
  int dark = 0;
  for (std::size_t k = pixels + 4; k < image.size(); ++k)
    dark += static_cast<uint8_t>(image[k]) < 128;
  return dark;
}

TEST_F(PdfProgramTest, ACharacterNoFaceHasIsAVisibleBoxThatReadsBackAsIt) {
  WriteFile("blank.txt", " \n");
  WriteFile("missing.txt", "\U00020000\n");
  ASSERT_EQ(RunMivo("blank.txt blank.pdf").Status, 0);
  ASSERT_EQ(RunMivo("missing.txt missing.pdf").Status, 0);
  EXPECT_GT(Ink("missing.pdf"), Ink("blank.pdf") + 10) << "no box is drawn";
  const std::string text = Shell("pdftotext missing.pdf -").Output;
  EXPECT_NE(text.find("\U00020000"), std::string::npos) << text;
  EXPECT_EQ(text.find("\ufffd"), std::string::npos) << text;
  EXPECT_EQ(text.find("?"), std::string::npos) << text;
}

}  // namespace
}  // namespace mivo
