// A glyph as a page's content names it: a two-byte code in one of the document's font
// resources. Each code stands for one glyph of one face at one advance, and for the Unicode
// text that the glyph shows (what a reader copies out of the page).
#pragma once

#include <cstdint>

namespace mivo {

struct GlyphCode {
  uint32_t Font = 0;           // the font resource
  uint16_t Code = 0;           // 0 for no code: none is handed out
  uint16_t Advance = 0;        // in thousandths of the font size
  bool SyntheticBold = false;  // a bold style drawn with a face that has no bold: stroked thicker

  bool Known() const { return Code != 0; }
  // Codes of one font resource drawn the same way can share a run of text.
  bool SharesRun(const GlyphCode& other) const {
    return Font == other.Font && SyntheticBold == other.SyntheticBold;
  }
};

}  // namespace mivo
