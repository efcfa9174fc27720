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
  // The key: the face, the direction, the character before the stretch, the stretch and
  // the character after it.
  constexpr std::size_t KnownLimit = 8192;
  std::size_t before = begin, after = end;
  if (before > 0) --before;
  while (before > 0 && (static_cast<uint8_t>(text[before]) & 0xC0) == 0x80) --before;
  if (after < text.size()) ++after;
  while (after < text.size() && (static_cast<uint8_t>(text[after]) & 0xC0) == 0x80) ++after;
  std::string key(reinterpret_cast<const char*>(&face), sizeof &face);
  key += rightToLeft ? 'R' : 'L';
  key += static_cast<char>(begin - before);
  key += text.substr(before, after - before);
  if (auto known = known_.find(key); known != known_.end()) {
    glyphs_ = known->second;
    for (ShapedGlyph& glyph : glyphs_) glyph.Cluster += static_cast<uint32_t>(begin);
    return glyphs_;
  }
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
  if (known_.size() == KnownLimit) known_.clear();
  std::vector<ShapedGlyph>& kept = known_[std::move(key)];
  kept = glyphs_;
  for (ShapedGlyph& glyph : kept) glyph.Cluster -= static_cast<uint32_t>(begin);
  return glyphs_;
}

}  // namespace mivo
