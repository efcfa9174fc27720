// The content stream of each page: runs of text in PDF text operators, the font, scaling
// and rendering mode set only where they change, a run that starts the next grid line at
// the left edge written with the next-line operator, a run that starts where the last one
// ended with no move at all, and underlines as filled rectangles after the text. A finished
// page goes to the document at once.
//
// Text in fixed spacing is set at the size at which a glyph of one cell advances exactly
// one grid column, so that the pen after a run lands where the next one starts: a reader
// then sees a word drawn in two faces as one word, with no move inside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/page_canvas.h"
#include "pages/page_geometry.h"

namespace mivo {

class PdfDocument;

class PdfCanvas : public PageCanvas {
 public:
  // `fixedWidth`: a grid column in thousandths of the font size of fixed spacing
  // (PdfFonts::FixedWidth).
  PdfCanvas(const PageGeometry& geometry, PdfDocument& document, int fixedWidth);

  void Draw(const GlyphRun& run) override;
  void BeginActualText(std::u32string_view text) override;
  void EndActualText() override;
  void EndPage() override;

 private:
  void Clear();
  void Show(const GlyphRun& run, int64_t x, int64_t y, int mode, int gray);

  const PageGeometry& geometry_;
  PdfDocument& document_;
  const int64_t line_;      // a grid line, in hundredths of a point
  const int64_t baseline_;  // the first grid line's baseline, likewise
  const double fixedSize_;  // the font size of fixed spacing, in points
  std::string content_;
  int64_t lineX_ = 0, lineY_ = 0;  // the start of the current text line, in hundredths
  double penX_ = -1;               // where the last string ended, likewise (-1: nowhere)
  uint32_t font_ = UINT32_MAX;
  double size_ = 0;
  int64_t scale_ = 10000;  // horizontal scaling in hundredths of a percent
  int64_t rise_ = 0;       // hundredths of a point
  int mode_ = 0;
  int gray_ = 0;  // fill in percent of white
  struct Rule {
    int64_t X, Y, Width, Height;
  };
  std::vector<Rule> rules_;
};

}  // namespace mivo
