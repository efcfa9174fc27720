// The fonts of one document. Each character drawn gets a one-byte code in a font
// resource of its face: codes are handed out as characters first appear (an ASCII
// character keeps its own code where it can; no code needs escaping in a string), and a
// face that needs more codes than a byte has gets further resources. Page contents are thus one
// byte per character. At the end each face used is embedded once as a subset, and each resource
// becomes a Type 0 font with its widths, its glyph map and a /ToUnicode map, so that text can be
// searched and copied.
//
// In fixed spacing every character is one grid column wide (two for East Asian wide
// characters), whatever its face, so that columns line up as on the printer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "pages/font_library.h"

namespace mivo {

class PdfWriter;

struct GlyphCode {
  uint32_t Font;  // the font resource
  uint8_t Code;
  bool SyntheticBold;  // the face has no bold: the glyph is drawn thicker
};

class PdfFonts {
 public:
  // `fixedWidth`: a grid column in thousandths of the font size of fixed spacing.
  PdfFonts(FontLibrary& library, int fixedWidth);

  GlyphCode Code(char32_t c, FaceStyle style) {
    if (c < PlaneSize) {
      const auto& plane = plane_[style.Index()];
      if (plane && plane[c] != 0) return Decode(plane[c]);
    }
    return Lookup(c, style);
  }
  // The codes known so far of the basic plane in the style (0: not known yet), for loops
  // that look up many characters; nullptr before the first.
  const uint32_t* Known(FaceStyle style) const { return plane_[style.Index()].get(); }
  static constexpr char32_t PlaneSize = 0x10000;
  // An entry of Known: resource << 9 | synthetic bold << 8 | code, plus 1.
  static GlyphCode Decode(uint32_t entry) {
    const uint32_t value = entry - 1;
    return {value >> 9, static_cast<uint8_t>(value & 0xFF), ((value >> 8) & 1) != 0};
  }
  static uint32_t Encode(GlyphCode code) {
    return (code.Font << 9 | uint32_t{code.SyntheticBold} << 8 | code.Code) + 1;
  }
  // The advance of the code in thousandths of the font size.
  int Width(GlyphCode code) const { return fonts_[code.Font].Width[code.Code]; }
  int FixedWidth() const { return fixedWidth_; }

  // Writes every font; returns the entries of the font resource dictionary.
  std::string Write(PdfWriter& writer);

 private:
  struct Resource {
    std::size_t Face;
    bool Fixed;
    int Used = 0;
    std::array<bool, 256> Taken{};
    std::array<uint16_t, 256> Glyph{};
    std::array<char32_t, 256> Unicode{};
    std::array<uint16_t, 256> Width{};
  };

  GlyphCode Lookup(char32_t c, FaceStyle style);
  uint32_t Assign(char32_t c, std::size_t face, bool fixed, uint32_t glyph, int width);
  std::string WriteFace(PdfWriter& writer, std::size_t face, uint32_t cmap);

  FontLibrary& library_;
  const int fixedWidth_;
  std::vector<Resource> fonts_;
  std::unordered_map<std::size_t, uint32_t> open_;  // (face, fixed) -> resource taking codes
  // Per style: the characters of the basic plane by value, the others by map; 0 is unknown.
  std::array<std::unique_ptr<uint32_t[]>, 8> plane_;
  std::array<std::unordered_map<char32_t, uint32_t>, 8> beyond_;
};

}  // namespace mivo
