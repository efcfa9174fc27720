// What the page renderer draws on: runs of glyphs on the job's grid, page by page. The PDF
// document is one canvas (PdfCanvas); a test can record the runs instead.
#pragma once

#include <cstdint>
#include <string_view>

#include "pages/text_attributes.h"

namespace mivo {

// Glyphs drawn one after the other on one grid line, each advancing by its own width.
struct GlyphRun {
  int Row;         // the grid line
  double Column;   // where the run starts, in grid columns
  double Columns;  // how far it reaches, in grid columns (the length of its underline)
  uint32_t Font;   // the font resource of its codes (PdfFonts)
  TextAttributes Attributes;
  bool SyntheticBold;       // bold drawn with a face that has no bold: stroked thicker
  std::string_view Codes;   // two bytes a glyph, the high byte first (one: SingleByte)
  double Squeeze = 1;       // its glyphs narrowed to fit their cells (a shaped run)
  double Rise = 0;          // above the baseline, in thousandths of the font size
  bool SingleByte = false;  // a font of colour glyphs, whose codes are one byte
  // A glyph set back over the glyphs before it (a mark), which some readers give no advance
  // whatever its code's: what follows is placed with a move even where the run ends.
  bool SetBack = false;
  // Placed with a move even where the pen is, so that the moves to the glyphs set off the
  // pen after it are measured from its start, for a reader that places text by its moves
  // alone and takes a long one for a gap between words.
  bool Placed = false;
};

class PageCanvas {
 public:
  virtual ~PageCanvas() = default;
  virtual void Draw(const GlyphRun& run) = 0;
  // The runs drawn between these stand for this text, in the order it is read (glyphs that
  // are no one-to-one picture of their characters: a cluster shaped into several glyphs, a
  // right-to-left stretch shown the other way round).
  virtual void BeginActualText(std::u32string_view /*text*/) {}
  virtual void EndActualText() {}
  // The page is finished (a page with nothing drawn on it is a blank page).
  virtual void EndPage() = 0;
};

}  // namespace mivo
