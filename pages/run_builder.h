// The glyphs of one grid line gathered into runs of text, as a printer strikes them. A glyph
// placed where the line's text ends joins the run before it when it shares its font and
// look, so plain text becomes one run per font change. A character struck over one that is
// there (after a backspace, a carriage return or a move back) overstrikes it: an underscore
// and a character make the character underlined, a character struck over itself turns bold,
// any other pair is drawn one over the other. What would reach past the right margin is
// never kept, and a line keeps at most a fixed number of runs and glyphs, however many
// times it is struck over, so its memory does not grow with its bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pages/glyph_code.h"
#include "pages/page_canvas.h"
#include "pages/page_geometry.h"
#include "pages/pdf_fonts.h"

namespace mivo {

// A glyph of a cluster with its advance in grid columns: the glyphs of a cluster follow
// each other, its marks mostly with no advance.
struct ClusterGlyph {
  GlyphCode Code;
  double Advance;
};

class RunBuilder {
 public:
  RunBuilder(const PageGeometry& geometry, PdfFonts& fonts);

  // Starts an empty line.
  void Clear();

  // The index of a font on the line (fonts past the 255th share the last one).
  uint8_t LookOf(const TextAttributes& font);
  // Grid columns per thousandth of the font size in the font.
  double UnitOf(const TextAttributes& font) const;
  // The column where the right margin is.
  double Limit() const { return limit_; }

  // Places a cluster's glyphs from column `x`.
  void Place(double x, std::span<const ClusterGlyph> glyphs, uint8_t look);
  // The fast path of plain text: appends the one-cell ASCII characters of `bytes` (of
  // which `codes` holds the codes) to the run that ends at column `x`, while they share its
  // font and fit; answers how many it took (maybe none). With `marks` (UTF-8), the last
  // one stays out when a byte above 127 follows it, or when the bytes end and `more` may
  // follow: a mark may belong to it.
  std::size_t Extend(double x, double advance, const char* bytes, std::size_t count,
                     const GlyphCode* codes, uint8_t look, bool marks, bool more);

  // Draws the line's runs on the canvas.
  void Draw(PageCanvas& canvas, int row) const;

 private:
  struct Run {
    double X, End;   // grid columns
    double Step;     // the advance of each of its glyphs when they all have one, else -1
    GlyphCode Font;  // the resource and synthetic bold of its codes
    uint8_t Look;
    uint32_t First, Count;  // its glyphs in codes_
  };
  struct Found {
    std::size_t Run;
    uint32_t Glyph;  // its index in codes_
    double X, Advance;
  };

  void Add(double x, double advance, std::span<const ClusterGlyph> glyphs, uint8_t look);
  void Strike(double x, double advance, std::span<const ClusterGlyph> glyphs, uint8_t look);
  bool FindAt(double x, Found& found) const;
  void Restyle(const Found& found, GlyphCode code, uint8_t look);
  uint16_t CodeAt(uint32_t glyph) const;
  void PutCode(uint32_t glyph, uint16_t code);

  const PageGeometry& geometry_;
  PdfFonts& fonts_;
  const double limit_;
  const std::size_t runLimit_, glyphLimit_;
  std::vector<Run> runs_;
  std::string codes_;    // two bytes a glyph
  uint32_t glyphs_ = 0;  // the glyphs in codes_
  double extent_ = 0;    // the right end of what is placed
  std::vector<TextAttributes> looks_;
  std::vector<double> units_;
};

}  // namespace mivo
