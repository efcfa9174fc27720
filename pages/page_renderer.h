// Draws the pages of a PCL stream as a printer would: it follows the cursor over the
// job's grid, collects a grid line until the cursor leaves it, then decides how its bytes
// read (a line that is valid UTF-8 as UTF-8, every other one in the symbol set of its
// bytes, code page 437 by default), places each character, and hands the runs to the
// page's canvas. A page ends at a form feed, at a printer reset, and after the job's
// number of lines; a finished page goes to the document at once.
//
// Overstrike works as on paper: a character struck again over itself turns bold, an
// underscore over a character underlines it. A character that would reach past the
// right margin is cut off.
#pragma once

#include <string>
#include <vector>

#include "pages/page_canvas.h"
#include "pages/page_geometry.h"
#include "pages/pcl_reader.h"
#include "pages/pdf_fonts.h"

namespace mivo {

class PdfDocument;

class PageRenderer : public PclListener {
 public:
  PageRenderer(const PageGeometry& geometry, PdfFonts& fonts, PdfDocument& document);

  void Text(std::string_view bytes) override;
  void Literal(std::string_view bytes) override;
  void Control(PrinterControl control) override;
  void Font(const TextAttributes& attributes) override { font_ = attributes; }
  void Move(CursorAxis axis, double value, bool relative) override;
  void Reset() override;

  // Ends the last page; a document without a page gets one blank page.
  void Finish();

 private:
  enum class Step : uint8_t { Text, Literal, Return, Backspace, Tab, Column, ColumnBy };
  struct Item {
    Step Kind;
    uint32_t Offset, Length;  // the bytes of a text step
    TextAttributes Font;
    double Value;  // the column, or the columns to move by
  };
  struct Placed {
    double X, Advance;  // grid columns
    char32_t Character;
    GlyphCode Code;
    uint8_t Look;  // the font of the character in `looks_`
  };
  // What the characters of a text step share.
  struct Pen {
    TextAttributes Font;
    FaceStyle Style;
    double Unit;  // grid columns per thousandth of the font size
    uint8_t Look;
  };

  void Touch();
  void AddText(Step kind, std::string_view bytes);
  void EndLine();
  void EndPage();
  Pen PenFor(const TextAttributes& font);
  uint8_t LookOf(const TextAttributes& font);
  void Flow(std::string_view text, const Pen& pen, bool utf8, double& x);
  void Place(char32_t c, const Pen& pen, double& x);
  void Overstrike(char32_t c, const Pen& pen, double x);
  void Draw(double x, double advance, GlyphCode code, uint8_t look);
  void EndRun();

  const PageGeometry& geometry_;
  PdfFonts& fonts_;
  PdfDocument& document_;
  PageCanvas canvas_;
  TextAttributes font_;
  double x_ = 0;               // the cursor's column
  int row_ = 0;                // the cursor's grid line
  bool begun_ = false;         // something happened on the current page
  bool afterFormFeed_ = true;  // the last page ended with a form feed (or none has ended)
  std::string bytes_;          // the text of the grid line being collected
  std::vector<Item> items_;
  std::vector<Placed> placed_;
  std::vector<TextAttributes> looks_;  // the fonts used on the line
  double lastAdvance_ = 1;
  double extent_ = 0;         // the right end of what is placed on the line
  bool overstrikes_ = false;  // the line goes back over itself: characters wait in placed_
  double limit_;              // the column where the right margin is
  struct Run {
    double X, End, Width;
    GlyphCode Code;
    uint8_t Look;
    std::size_t First;  // its first code in codes_
  } run_{};
  std::string codes_;      // the codes of the line's runs, one byte per character
  std::size_t coded_ = 0;  // the codes in use
};

}  // namespace mivo
