/*
 * Turns colour glyphs stored as PNG pictures into PDF Type 3 fonts. While text is laid out, CodeOf
 * gives each distinct glyph a font index and a code; Write then emits the fonts, decoding the
 * pictures as it goes. Both number the glyphs by their position in glyphs_, so entries must not be
 * reordered or removed, and Write must come after the last CodeOf, or later glyphs have no font.
 */
#include "pages/color_glyphs.h"

#include <hb-ot.h>
#include <png.h>

#include <algorithm>
#include <cstdio>

#include "pages/deflate.h"
#include "pages/pdf_writer.h"
#include "pages/to_unicode_map.h"

namespace mivo {

// Tells whether the face has PNG glyphs at all; a single glyph may still lack a picture, which
// Decode finds out.
bool ColorGlyphs::Draws(const FontFace& face) {
  return hb_ot_color_has_png(hb_font_get_face(face.Shaping()));
}

ColorGlyphs::Code ColorGlyphs::CodeOf(uint32_t glyph, int advance, std::u32string_view text) {
  // Advance and text are part of the key: the same glyph with another width or another text needs
  // its own code, because a code has one width and one Unicode text in the PDF.
  auto known = std::find_if(glyphs_.begin(), glyphs_.end(), [&](const Drawn& drawn) {
    return drawn.Glyph == glyph && drawn.Advance == advance && drawn.Text == text;
  });
  if (known == glyphs_.end()) {
    glyphs_.push_back({glyph, advance, std::u32string(text)});
    // push_back may move the elements, so the iterator is taken anew.
    known = glyphs_.end() - 1;
  }
  // Index 0 becomes font 0, code 1, and index PerFont becomes font 1, code 1. Code 0 is left for
  // the empty glyph that Write adds. PerFont may not exceed 255, or the code would not fit its
  // byte.
  const auto index = static_cast<std::size_t>(known - glyphs_.begin());
  return {static_cast<uint32_t>(index / PerFont), static_cast<uint8_t>(index % PerFont + 1)};
}

// Returns false and leaves the image untouched when the glyph has no PNG or it cannot be read.
bool ColorGlyphs::Decode(uint32_t glyph, Image& image) const {
  hb_blob_t* png = hb_ot_color_glyph_reference_png(face_.Shaping(), glyph);
  unsigned length = 0;
  const char* data = hb_blob_get_data(png, &length);
  png_image decoded{};
  decoded.version = PNG_IMAGE_VERSION;
  bool read = length > 0 && png_image_begin_read_from_memory(&decoded, data, length);
  std::string rgba;
  if (read) {
    decoded.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(decoded));
    read = png_image_finish_read(&decoded, nullptr, rgba.data(), 0, nullptr) != 0;
  }
  png_image_free(&decoded);
  // The blob owns the PNG bytes, so it is released after the last read; by now the pixels are in
  // rgba.
  hb_blob_destroy(png);
  if (!read) return false;
  image.Width = decoded.width;
  image.Height = decoded.height;
  const std::size_t pixels = std::size_t{decoded.width} * decoded.height;
  image.Rgb.resize(3 * pixels);
  image.Alpha.resize(pixels);
  // PDF keeps transparency in a separate image, so the RGBA pixels are split: for k = 2, bytes 8
  // to 10 go to Rgb 6 to 8 and byte 11 to Alpha 2.
  for (std::size_t k = 0; k < pixels; ++k) {
    for (int channel = 0; channel < 3; ++channel)
      image.Rgb[3 * k + channel] = rgba[4 * k + channel];
    image.Alpha[k] = rgba[4 * k + 3];
  }
  return true;
}

// Returns the object numbers of the fonts, in the order of the font indexes from CodeOf; the list
// is empty when no glyph was used.
std::vector<uint32_t> ColorGlyphs::Write(PdfWriter& writer) const {
  std::vector<uint32_t> fonts;
  Deflater deflater(6);
  for (std::size_t first = 0; first < glyphs_.size(); first += PerFont) {
    const std::size_t end = std::min(glyphs_.size(), first + PerFont);
    std::string procedures, images, names, widths;
    int bounds[4] = {0, 0, 0, 0};  // the union of the glyphs' boxes
    for (std::size_t k = first; k < end; ++k) {
      const uint32_t glyph = glyphs_[k].Glyph;
      const int advance = glyphs_[k].Advance;
      // Appended, not a literal plus a string: g++ 12 at -O3 takes that for an overlapping
      // copy (-Wrestrict).
      std::string name(1, 'g');
      // Numbered from 1 again in each font, so that g5 is the glyph of code 5.
      name += std::to_string(k - first + 1);
      // The d0 operator sets the advance and lets the glyph bring its own colours. It is written
      // even without a picture, so that a blank or undecodable glyph still moves the text on and
      // keeps its code.
      std::string procedure = std::to_string(advance) + " 0 d0\n";
      Image image;
      hb_glyph_extents_t box{};
      if (glyph != Blank && Decode(glyph, image) &&
          hb_font_get_glyph_extents(face_.Shaping(), glyph, &box)) {
        // The mask's object number is needed first, since the picture's dictionary refers to it.
        const uint32_t mask = writer.Reserve();
        const std::string size = "/Width " + std::to_string(image.Width) + "/Height " +
                                 std::to_string(image.Height) + "/BitsPerComponent 8";
        writer.DeflatedStream(mask, "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceGray",
                              deflater.Compress(image.Alpha));
        const uint32_t picture = writer.Reserve();
        writer.DeflatedStream(picture,
                              "/Type/XObject/Subtype/Image" + size +
                                  "/ColorSpace/DeviceRGB/SMask " + std::to_string(mask) + " 0 R",
                              deflater.Compress(image.Rgb));
        images += "/I" + std::to_string(k - first + 1) + " " + std::to_string(picture) + " 0 R";
        char place[96];
        // An image fills the unit square, so the matrix scales it to the glyph's box and moves it
        // to the lower left corner. HarfBuzz measures height downwards from y_bearing, as a
        // negative number: in thousandths, a bearing of 900 and a height of -1100 give a picture
        // 1100 high that starts at -200.
        std::snprintf(place, sizeof place, "q %d 0 0 %d %d %d cm /I%zu Do Q\n",
                      face_.Thousandths(box.width), -face_.Thousandths(box.height),
                      face_.Thousandths(box.x_bearing),
                      face_.Thousandths(box.y_bearing + box.height), k - first + 1);
        procedure += place;
        bounds[0] = std::min(bounds[0], face_.Thousandths(box.x_bearing));
        bounds[1] = std::min(bounds[1], face_.Thousandths(box.y_bearing + box.height));
        bounds[2] = std::max(bounds[2], face_.Thousandths(box.x_bearing + box.width));
        bounds[3] = std::max(bounds[3], face_.Thousandths(box.y_bearing));
      }
      const uint32_t object = writer.Reserve();
      writer.Stream(object, "", procedure);
      procedures += "/" + name + " " + std::to_string(object) + " 0 R";
      names += "/" + name;
      widths += std::to_string(advance) + " ";
    }
    // Code 0 is an empty glyph named m of an m's usual width: readers that guess the size
    // of a Type 3 font's text from its m then take the font's size as it is.
    const uint32_t empty = writer.Reserve();
    writer.Stream(empty, "", "600 0 d0\n");
    // Codes 1 on are the glyphs in order; a glyph of no text reads as the replacement sign.
    std::vector<uint16_t> codes;
    // These are views into glyphs_, which stays unchanged while Write runs.
    std::vector<std::u32string_view> texts;
    for (std::size_t k = first; k < end; ++k) {
      codes.push_back(static_cast<uint16_t>(k - first + 1));
      texts.push_back(glyphs_[k].Text.empty() ? std::u32string_view(U"\uFFFD")
                                              : std::u32string_view(glyphs_[k].Text));
    }
    const uint32_t toUnicode = writer.Reserve();
    writer.DeflatedStream(toUnicode, "", deflater.Compress(ToUnicodeMap(1, codes, texts)));
    const uint32_t font = writer.Reserve();
    writer.Begin(font);
    char box[64];
    std::snprintf(box, sizeof box, "[%d %d %d %d]", bounds[0], bounds[1], bounds[2], bounds[3]);
    // Differences numbers the names on from 0, so m and then g1, g2 and so on must stand in code
    // order, and Widths must follow the same order. With three glyphs LastChar is 3 and there are
    // four widths, the first being 600 for m. The matrix makes one glyph unit a thousandth of the
    // font size.
    writer.Append("<</Type/Font/Subtype/Type3/FontBBox" + std::string(box) +
                  "/FontMatrix[0.001 0 0 0.001 0 0]/CharProcs<</m " + std::to_string(empty) +
                  " 0 R" + procedures + ">>/Encoding<</Type/Encoding/Differences[0/m" + names +
                  "]>>/FirstChar 0/LastChar " + std::to_string(end - first) + "/Widths[600 " +
                  widths + "]/Resources<</XObject<<" + images + ">>>>/ToUnicode " +
                  std::to_string(toUnicode) + " 0 R>>");
    writer.End();
    fonts.push_back(font);
  }
  return fonts;
}

}  // namespace mivo
