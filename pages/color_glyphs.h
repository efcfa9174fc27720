// Colour glyphs of a bitmap face (PNG images in a CBDT table, as the colour emoji faces
// have them), drawn in PDF as Type 3 fonts: each glyph's procedure paints the glyph's
// image, an RGB image with its alpha as a soft mask, over the glyph's box. A glyph gets a
// one-byte code in a font resource as it is first drawn at an advance for a text, 255 to a
// resource, with the text it stands for in the resource's /ToUnicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pages/font_face.h"

namespace mivo {

class PdfWriter;

class ColorGlyphs {
 public:
  // Whether the face's glyphs are PNG images.
  static bool Draws(const FontFace& face);
  explicit ColorGlyphs(const FontFace& face) : face_(face) {}

  const FontFace& Face() const { return face_; }
  struct Code {
    uint32_t Font;  // the colour font resource, counted from 0
    uint8_t Byte;   // 1 to 255
  };
  // A glyph that paints nothing.
  static constexpr uint32_t Blank = UINT32_MAX;
  // The code of the glyph at an advance in thousandths of the font size, standing for
  // `text`.
  Code CodeOf(uint32_t glyph, int advance, std::u32string_view text);
  // What a code stands for.
  std::u32string_view TextOf(Code code) const {
    const std::size_t index = code.Font * PerFont + code.Byte - 1;
    return code.Byte > 0 && index < glyphs_.size() ? std::u32string_view(glyphs_[index].Text)
                                                   : std::u32string_view();
  }
  std::size_t Fonts() const { return (glyphs_.size() + PerFont - 1) / PerFont; }
  // Writes every resource as a Type 3 font; returns their object numbers, resource by resource.
  std::vector<uint32_t> Write(PdfWriter& writer) const;

  // The glyph's image, rows of RGB and of alpha bytes; false when it has none.
  struct Image {
    unsigned Width = 0, Height = 0;
    std::string Rgb, Alpha;
  };
  bool Decode(uint32_t glyph, Image& image) const;

 private:
  static constexpr std::size_t PerFont = 255;
  const FontFace& face_;
  struct Drawn {
    uint32_t Glyph;
    int Advance;
    std::u32string Text;
  };
  std::vector<Drawn> glyphs_;  // by code, resource after resource
};

}  // namespace mivo
