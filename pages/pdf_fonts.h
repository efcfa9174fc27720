// The fonts of one document. Each character drawn gets a one-byte code in a font
// resource of its face: codes are handed out as characters first appear (an ASCII
// character keeps its own code where it can), and a face that needs more than 256 codes
// gets further resources. Page contents are thus one byte per character. At the end each
// face used is embedded once as a subset, and each resource becomes a Type 0 font with
// its widths, its glyph map and a /ToUnicode map, so that text can be searched and copied.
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
  uint32_t Font;       // the font resource
  uint8_t Code;
  bool SyntheticBold;  // the face has no bold: the glyph is drawn thicker
};

class PdfFonts {
 public:
  // `fixedWidth`: a grid column in thousandths of the font size of fixed spacing.
  PdfFonts(FontLibrary& library, int fixedWidth);

  GlyphCode Code(char32_t c, FaceStyle style);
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
