#include "pages/shaper.h"

#include "platform/codepage/utf8.h"

namespace mivo {

namespace {

// A character drawn by the character map alone: letters and signs of the scripts below
// Hebrew, Latin and Greek extended, punctuation, symbols, box drawing, CJK and kana, Hangul
// syllables, the forms of full width, and the ideographs beyond the basic plane. The joiners
// and marks among them are never a cluster of their own in a line's text but for a lone
// one, which is drawn as it is.
bool DrawnByMap(char32_t c) {
  return c < 0x0590 || (c >= 0x1E00 && c < 0x200B) || (c >= 0x2010 && c < 0x2E00) ||
         (c >= 0x2E80 && c < 0xA4D0) || (c >= 0xAC00 && c < 0xD7A4) ||
         (c >= 0xF900 && c < 0xFB00) || (c >= 0xFF00 && c < 0xFFF0) || c >= 0x1F000;
}

}  // namespace

Shaper::Shaper() : buffer_(hb_buffer_create()) {}

Shaper::~Shaper() { hb_buffer_destroy(buffer_); }

bool Shaper::NeedsShaping(std::string_view cluster) {
  char32_t c = 0;
  const int length = DecodeUtf8(cluster.data(), cluster.size(), c);
  if (length <= 0) return false;
  return static_cast<std::size_t>(length) < cluster.size() || !DrawnByMap(c);
}

const std::vector<ShapedGlyph>& Shaper::Shape(const FontFace& face, std::string_view text,
                                              std::size_t begin, std::size_t end,
                                              bool rightToLeft) {
  hb_buffer_clear_contents(buffer_);
  hb_buffer_add_utf8(buffer_, text.data(), static_cast<int>(text.size()),
                     static_cast<unsigned>(begin), static_cast<int>(end - begin));
  hb_buffer_guess_segment_properties(buffer_);
  hb_buffer_set_direction(buffer_, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_shape(face.Shaping(), buffer_, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
  glyphs_.resize(count);
  for (unsigned k = 0; k < count; ++k)
    glyphs_[k] = {infos[k].codepoint, infos[k].cluster, face.Thousandths(positions[k].x_advance),
                  face.Thousandths(positions[k].x_offset), face.Thousandths(positions[k].y_offset)};
  return glyphs_;
}

}  // namespace mivo
