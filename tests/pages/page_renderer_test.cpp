// The page renderer as a table on a recording canvas: printer bytes in, the runs of glyphs
// out (column and width in grid columns, face, attributes, the text they stand for), for
// tabs, overstrikes, the right edge, wide characters, marks, emoji, form feeds, lines of
// one encoding or the other, and shaped and right-to-left text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pages/font_library.h"
#include "pages/page_renderer.h"
#include "pages/pcl_reader.h"
#include "pages/pdf_fonts.h"

namespace mivo {
namespace {

// Writes each run as `column+width face attributes "text"`, runs of a page apart by " | ",
// pages by " / ". The face is the monospaced family's (mono, bold, italic) or another one
// that has the character (fallback).
class RecordingCanvas : public PageCanvas {
 public:
  explicit RecordingCanvas(PdfFonts& fonts) : fonts_(fonts) {}
  std::string Pages() const { return pages_ + page_; }

  void Draw(const GlyphRun& run) override {
    char place[64];
    std::snprintf(place, sizeof place, "%g+%g", Round(run.Column), Round(run.Columns));
    std::string face = fonts_.FaceOf(run.Font).PostScriptName();
    const std::string family = "DejaVuSansMono";
    if (face == family)
      face = "mono";
    else if (face.starts_with(family))
      face = face == family + "-Bold" ? "bold" : face == family + "-Oblique" ? "italic" : face;
    else
      face = "fallback";
    if (run.SyntheticBold) face += " thick";
    if (run.Attributes.Underline) face += " underline";
    if (run.SingleByte) face += " colour";
    std::string text;
    const std::size_t step = run.SingleByte ? 1 : 2;
    for (std::size_t at = 0; at + step <= run.Codes.size(); at += step) {
      const auto code =
          static_cast<uint16_t>(run.SingleByte ? static_cast<uint8_t>(run.Codes[at])
                                               : static_cast<uint8_t>(run.Codes[at]) << 8 |
                                                     static_cast<uint8_t>(run.Codes[at + 1]));
      for (char32_t c : fonts_.TextOf(run.Font, code)) Utf8(text, c);
    }
    if (!page_.empty() && !spanned_) page_ += " | ";
    spanned_ = false;
    page_ += std::string(place) + " " + face + " \"" + text + "\"";
    if (run.Row != 0) page_ += " row " + std::to_string(run.Row);
  }
  // A span of the text a reader gets for the runs inside it: `[text: runs ]`.
  void BeginActualText(std::u32string_view text) override {
    if (!page_.empty()) page_ += " | ";
    page_ += "[";
    for (char32_t c : text) Utf8(page_, c);
    page_ += ": ";
    spanned_ = true;
  }
  void EndActualText() override { page_ += " ]"; }
  void EndPage() override {
    pages_ += page_ + " / ";
    page_.clear();
  }

 private:
  static double Round(double value) { return std::round(value * 100) / 100; }
  static void Utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
      return;
    }
    const int length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    const unsigned lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(lead[length] | (c >> (6 * (length - 1))));
    for (int k = length - 2; k >= 0; --k) out += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
  }
  PdfFonts& fonts_;
  std::string pages_, page_;
  bool spanned_ = false;  // a span has just begun
};

class PageRendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { library_ = std::make_shared<FontLibrary>(); }

  // The pages of the bytes, fed in the pieces given (a line's encoding told before a piece
  // that starts with "<8>" for UTF-8 or "<c>" for a code page).
  std::string Draw(const std::vector<std::string>& pieces) {
    const PageGeometry geometry({595.276, 841.89}, 66, 80);
    PdfFonts fonts(*library_,
                   static_cast<int>(std::lround(1000 * geometry.Column / geometry.FontSize)));
    RecordingCanvas canvas(fonts);
    PageRenderer renderer(geometry, fonts, canvas);
    PclReader reader(renderer);
    for (std::string piece : pieces) {
      if (piece.starts_with("<8>") || piece.starts_with("<c>")) {
        renderer.LineEncoding(piece[1] == '8');
        piece.erase(0, 3);
      }
      reader.Feed(piece);
    }
    renderer.Finish();
    return canvas.Pages();
  }

  static std::shared_ptr<FontLibrary> library_;
};

std::shared_ptr<FontLibrary> PageRendererTest::library_;

TEST_F(PageRendererTest, PlacesEachCellWhereThePrinterStrikesIt) {
  const std::string wide = std::string(79, 'x');
  const struct {
    const char* what;
    std::vector<std::string> bytes;
    std::string pages;
  } cases[] = {
      {"plain text is one run", {"plain text\r\n"}, "0+10 mono \"plain text\" / "},
      {"a tab goes to the next multiple of 8",
       {"ab\tc\t\td"},
       "0+2 mono \"ab\" | 8+1 mono \"c\" | 24+1 mono \"d\" / "},
      {"a character struck over itself is bold",
       {"a X\bX b"},
       "0+2 mono \"a \" | 2+1 bold \"X\" | 3+2 mono \" b\" / "},
      {"an underscore under a character underlines it",
       {"_\bX", "\r\nY\b_"},
       "0+1 mono underline \"X\" | 0+1 mono underline \"Y\" row 1 / "},
      {"underscore, character, character: bold and underlined",
       {"_\bX\bX\r\nX\bX\b_"},
       "0+1 bold underline \"X\" | 0+1 bold underline \"X\" row 1 / "},
      {"other pairs are drawn over each other", {"A\bB"}, "0+1 mono \"A\" | 0+1 mono \"B\" / "},
      {"a word struck over itself after a return is bold",
       {"bold\rbold"},
       "0+1 bold \"b\" | 1+1 bold \"o\" | 2+1 bold \"l\" | 3+1 bold \"d\" / "},
      {"what passes the right margin is cut",
       {std::string(85, 'x')},
       "0+80 mono \"" + std::string(80, 'x') + "\" / "},
      {"a wide character that would pass the margin is cut",
       {wide + "日"},
       "0+79 mono \"" + wide + "\" / "},
      {"transparent data past the margin is cut",
       {"\x1b&p90X" + std::string(90, 'p') + "\r\n"},
       "0+80 mono \"" + std::string(80, 'p') + "\" / "},
      {"a wide character takes two columns",
       {"日本|"},
       "0+4 fallback \"日本\" | 4+1 mono \"|\" / "},
      {"a letter and its mark take one cell, drawn as the letter they compose to",
       {"e\xcc\x81x"},
       "0+2 mono \"\xc3\xa9x\" / "},
      {"a mark that composes with nothing is shaped onto its letter, reaching back to the pen",
       {"q\xcc\x83|"},
       "[q\xcc\x83: 0+1 mono \"q\" | 0+1 mono \"\xcc\x83\" ] | 1+1 mono \"|\" / "},
      {"a cluster of zero-width characters takes no cell",
       {"\xef\xbb\xbf"
        "A\xe2\x80\x8b"
        "B"},
       "0+2 mono \"AB\" / "},
      {"an emoji with its modifier takes two cells",
       {"\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd|"},
       "0+2 fallback colour \"\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd\" | 2+1 mono \"|\" / "},
      {"joined emoji take two cells",
       {"\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x94\xac|"},
       "0+2 fallback colour \"\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x94\xac\" | 2+1 mono \"|\" / "},
      {"a form feed ends the page, the column kept",
       {"a\fb\r\n\fc"},
       "0+1 mono \"a\" / 1+1 mono \"b\" / 0+1 mono \"c\" / "},
      {"a line of UTF-8 reads as UTF-8", {"caf\xc3\xa9"}, "0+4 mono \"café\" / "},
      {"one stray byte makes the whole line code page 437, in any pieces",
       {"caf\xc3\xa9 ", "\xe9\r\n"},
       "0+7 mono \"caf├⌐ Θ\" / "},
      {"a line told to be of a code page reads so",
       {"<c>caf\xc3\xa9\r\n", "<8>caf\xc3\xa9\r\n"},
       "0+5 mono \"caf├⌐\" | 0+4 mono \"café\" row 1 / "},
  };
  for (const auto& c : cases) EXPECT_EQ(Draw(c.bytes), c.pages) << c.what;
}

// Shaped and right-to-left text: `[text: runs ]` is a span of the text a reader gets for
// the runs inside it (a right-to-left section is given in the order shown, ended by a
// left-to-right mark, as readers turn such sections round).
TEST_F(PageRendererTest, ShapesRightToLeftAndComplexTextIntoTheCellsOfItsClusters) {
  const struct {
    const char* what;
    std::string bytes;
    std::string pages;
  } cases[] = {
      {"a right-to-left word inside a left-to-right line fills its cells from the right",
       "ab שלום cd",
       "0+3 mono \"ab \" | [םולש\u200e: 3.15+1.14 fallback \"ם\" | 4.27+0.5 fallback \"ו\" |"
       " 4.77+2.08 fallback \"לש\" ] | 7+3 mono \" cd\" / "},
      {"numbers inside Arabic keep their order, the line right to left, the blanks beside "
       "them drawn between them and the words",
       "من 12 الى",
       "[نم\u200e 12 ىلا\u200e: 7+2 mono \"نم\" | 6+1 mono \" \" | 4+2 mono \"12\" | 3+1 mono "
       "\" \" | 0+3 mono \"ىلا\" ] / "},
      {"the line's first strong character sets its direction, past a tab", "12\tשל ab",
       "0+2 mono \"12\" | [לש\u200e ab: 11+2 fallback \"לש\" | 10+1 mono \" \" | 8+2 mono \"ab\" ] "
       "/ "},
      {"a conjunct is one glyph centred over its two cells", "क्ष|",
       "0.41+1.18 fallback \"क्ष\" | 2+1 mono \"|\" / "},
      {"a joined emoji family is one colour glyph in two cells", "👨\u200d👩\u200d👧|",
       "0+2 fallback colour \"👨\u200d👩\u200d👧\" | 2+1 mono \"|\" / "},
      {"a character no face has is one box standing for it", "\U00020000|",
       "0+3 mono \"\U00020000|\" / "},
  };
  for (const auto& c : cases) EXPECT_EQ(Draw({c.bytes}), c.pages) << c.what;
}

}  // namespace
}  // namespace mivo
