// The fonts of one document. Each glyph drawn gets a two-byte code (GlyphCode) in a font
// resource of its face, handed out as glyphs first appear: a code stands for one glyph at
// one advance with the text it shows, so the same glyph at another advance, or standing for
// other text, gets a code of its own. An ASCII character keeps its own code (0x00 and its
// byte) where it can, and no code has a byte that would need escaping in a string, so a
// page's strings are its codes as they stand. A face that needs more codes than two bytes
// hold gets further resources.
//
// At the end each face used is embedded once as a subset, and each resource becomes a Type 0
// font with the predefined Identity-H encoding (the code is the CID), a CID-to-glyph map,
// the advance of every code in its widths, and a /ToUnicode map, so that every reader
// finds the text and the glyphs' places.
//
// In fixed spacing a character's advance is the grid cells it takes (one column, two for a
// wide one, none for a mark placed in its base's cell), whatever its face, so that columns
// line up as on the printer. The embedded subset carries the same advances in its own
// metrics, so that a reader that compares a glyph's own advance with its place sees no gap
// beside a glyph narrower than its cells (a wide character's).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pages/color_glyphs.h"
#include "pages/font_library.h"
#include "pages/glyph_code.h"

namespace mivo {

class PdfWriter;

class PdfFonts {
 public:
  // `fixedWidth`: a grid column in thousandths of the font size of fixed spacing.
  PdfFonts(FontLibrary& library, int fixedWidth);

  // The code of a character in a style over `cells` grid cells: in fixed spacing its advance
  // is that many columns, in proportional spacing the glyph's own (none for no cell). A
  // character that no face has is drawn as the replacement sign, its code standing for it.
  GlyphCode Code(char32_t c, FaceStyle style, int cells) {
    if (cells == 1 && c < PlaneSize) {
      const auto& plane = single_[style.Index()];
      if (plane && plane[c].Known()) return plane[c];
    }
    return Lookup(c, style, cells);
  }
  // The code of a cluster's glyph standing for all its text: the character it composes to
  // when a face has that, else its first (a cluster whose other characters are not drawn
  // by themselves).
  GlyphCode Code(std::u32string_view text, FaceStyle style, int cells);
  // The advance of the character's own glyph in thousandths of the font size.
  int NaturalAdvance(char32_t c, FaceStyle style);
  // The codes of one-cell characters of the basic plane known so far in the style, for
  // loops that look up many characters (not Known(): not looked up yet); nullptr before
  // the first.
  const GlyphCode* Known(FaceStyle style) const { return single_[style.Index()].get(); }
  static constexpr char32_t PlaneSize = 0x10000;
  // Whether a face has a glyph for the character.
  bool Drawable(char32_t c, FaceStyle style) { return GlyphOf(c, style).first != nullptr; }

  // The glyph that shows a character no face has: the style's face's white square
  // (U+25A1), or its glyph 0 (the face's own sign for a missing glyph) when it has none.
  std::pair<FontFace*, uint32_t> MissingBox(FaceStyle style);

  // The code of a glyph of the face (a FontLibrary index) at an advance in thousandths
  // (which may be less than none), standing for the text.
  GlyphCode CodeFor(std::size_t face, uint32_t glyph, int advance, std::u32string_view text,
                    bool syntheticBold);

  // The code of a glyph of the colour emoji face (FontLibrary::ColorEmoji), or of
  // ColorGlyphs::Blank, at an advance in thousandths standing for the text: a one-byte code
  // in a font of colour glyphs (IsColor).
  GlyphCode ColorCode(uint32_t glyph, int advance, std::u32string_view text);
  bool IsColor(uint32_t font) const { return fonts_[font].Color; }

  // What a code stands for, and the face of a font resource.
  std::u32string_view TextOf(uint32_t font, uint16_t code) const;
  // The advance of a code in thousandths of the font size.
  int AdvanceOf(uint32_t font, uint16_t code) const {
    return code < fonts_[font].Entries.size() ? fonts_[font].Entries[code].Width : 0;
  }
  FontFace& FaceOf(uint32_t font) const { return library_.At(fonts_[font].Face); }
  FontLibrary& Library() const { return library_; }
  int FixedWidth() const { return fixedWidth_; }

  // Writes every font; returns the entries of the font resource dictionary.
  std::string Write(PdfWriter& writer);

 private:
  struct Entry {
    uint32_t Glyph = 0;
    // The advance on the page, thousandths of the font size: less than none for a glyph set
    // ahead of the pen that the text after it goes back from.
    int16_t Width = 0;
    uint16_t TextLength = 0;
    uint32_t Text = 0;  // where its text starts in texts_
  };
  struct Resource {
    std::size_t Face;
    std::vector<Entry> Entries;  // by code; TextLength 0 for a code not handed out
    uint32_t Next = 0x100;       // where the search for the next free code goes on
    bool Color = false;          // a font of colour glyphs (color_), with no entries here
  };

  GlyphCode Lookup(char32_t c, FaceStyle style, int cells);
  // The face that draws the character in the style and its glyph; nullptr when none has it.
  std::pair<FontFace*, uint32_t> GlyphOf(char32_t c, FaceStyle style);
  uint16_t Assign(Resource& font, std::u32string_view text);
  std::string WriteFace(PdfWriter& writer, std::size_t face);

  FontLibrary& library_;
  const int fixedWidth_;
  std::vector<Resource> fonts_;
  std::unordered_map<std::size_t, uint32_t> open_;  // face -> the resource taking codes
  std::u32string texts_;
  std::unique_ptr<ColorGlyphs> color_;
  std::vector<uint32_t> colorFonts_;  // the resource of each font of color_
  // (face, glyph, advance, text) packed into bytes -> the code that stands for them.
  std::unordered_map<std::string, std::pair<uint32_t, uint16_t>> codes_;
  // Per style: one-cell characters of the basic plane by value, the others by character
  // and cells.
  std::unique_ptr<GlyphCode[]> single_[8];
  std::unordered_map<uint64_t, GlyphCode> other_[8];
};

}  // namespace mivo
