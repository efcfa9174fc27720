#include "pages/display_order.h"

#include <fribidi.h>

#include <algorithm>

namespace mivo {

namespace {

static_assert(sizeof(FriBidiChar) == sizeof(uint32_t) &&
              sizeof(FriBidiCharType) == sizeof(uint32_t) &&
              sizeof(FriBidiBracketType) == sizeof(int32_t) &&
              sizeof(FriBidiLevel) == sizeof(int8_t));

bool IsLeadByte(char byte) { return (static_cast<uint8_t>(byte) & 0xC0) != 0x80; }

// The characters of the text by FriBidi's UTF-8 decoder; returns their number.
std::size_t Decode(std::string_view text, std::vector<uint32_t>& characters) {
  characters.resize(text.size() + 1);
  return static_cast<std::size_t>(fribidi_charset_to_unicode(
      FRIBIDI_CHAR_SET_UTF8, text.data(), static_cast<FriBidiStrIndex>(text.size()),
      reinterpret_cast<FriBidiChar*>(characters.data())));
}

// Whether a byte can begin a character of a right-to-left block or a directional mark:
// U+0590 to U+08FF, U+200F, U+202B to U+202E, U+2067, U+FB1D to U+FEFF, and the
// right-to-left blocks beyond the basic plane. Texts without one need no closer look.
bool MayStartRightToLeft(std::string_view text) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto byte = static_cast<uint8_t>(text[k]);
    const auto next = k + 1 < text.size() ? static_cast<uint8_t>(text[k + 1]) : 0;
    if ((byte >= 0xD6 && byte <= 0xDF) || (byte == 0xE0 && next >= 0xA0 && next <= 0xA3) ||
        (byte == 0xE2 && (next == 0x80 || next == 0x81)) || (byte == 0xEF && next >= 0xAC) ||
        byte == 0xF0)
      return true;
  }
  return false;
}

}  // namespace

bool DisplayOrder::HasRightToLeft(std::string_view text) {
  if (!MayStartRightToLeft(text)) return false;
  std::vector<uint32_t> characters;
  const std::size_t count = Decode(text, characters);
  for (std::size_t k = 0; k < count; ++k)
    if (FRIBIDI_IS_RTL(fribidi_get_bidi_type(characters[k]))) return true;
  return false;
}

std::optional<bool> DisplayOrder::FirstStrong(std::string_view text) {
  // ASCII holds no right-to-left character and no directional mark: an ASCII letter before
  // the first character beyond ASCII decides, and a text of only ASCII signs has no
  // direction. Only the rest after the ASCII start is decoded.
  std::size_t ascii = 0;
  for (; ascii < text.size() && static_cast<uint8_t>(text[ascii]) < 0x80; ++ascii) {
    const char byte = text[ascii];
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) return false;
  }
  if (ascii == text.size()) return std::nullopt;
  std::vector<uint32_t> characters;
  const std::size_t count = Decode(text.substr(ascii), characters);
  for (std::size_t k = 0; k < count; ++k) {
    const FriBidiCharType type = fribidi_get_bidi_type(characters[k]);
    if (FRIBIDI_IS_LETTER(type) || FRIBIDI_IS_EXPLICIT(type)) return FRIBIDI_IS_RTL(type) != 0;
  }
  return std::nullopt;
}

void DisplayOrder::Arrange(std::string_view text, std::span<const std::size_t> starts,
                           bool rightToLeft) {
  const std::size_t count = Decode(text, characters_);
  types_.resize(count);
  brackets_.resize(count);
  characterLevels_.resize(count);
  const auto* characters = reinterpret_cast<const FriBidiChar*>(characters_.data());
  auto* types = reinterpret_cast<FriBidiCharType*>(types_.data());
  const auto length = static_cast<FriBidiStrIndex>(count);
  fribidi_get_bidi_types(characters, length, types);
  fribidi_get_bracket_types(characters, length, types,
                            reinterpret_cast<FriBidiBracketType*>(brackets_.data()));
  FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  auto* characterLevels = reinterpret_cast<FriBidiLevel*>(characterLevels_.data());
  const bool ordered = fribidi_get_par_embedding_levels_ex(
                           types, reinterpret_cast<const FriBidiBracketType*>(brackets_.data()),
                           length, &direction, characterLevels) != 0;
  // A cluster takes the level of its first character (its marks share it).
  const std::size_t clusters = starts.size();
  levels_.assign(clusters, rightToLeft ? 1 : 0);
  std::size_t character = 0;
  for (std::size_t k = 0; k < clusters && ordered; ++k) {
    if (character < count) levels_[k] = static_cast<uint8_t>(characterLevels_[character]);
    const std::size_t end = k + 1 < clusters ? starts[k + 1] : text.size();
    for (std::size_t at = starts[k]; at < end; ++at) character += IsLeadByte(text[at]);
  }
  // Each maximal stretch at a level or above is turned round, from the highest level down
  // to level 1 (the stretches of an even level inside an odd one are turned twice).
  order_.resize(clusters);
  for (std::size_t k = 0; k < clusters; ++k) order_[k] = static_cast<uint32_t>(k);
  if (clusters == 0) return;
  const uint8_t highest = *std::max_element(levels_.begin(), levels_.end());
  for (int level = highest; level >= 1; --level) {
    for (std::size_t k = 0; k < clusters;) {
      if (levels_[order_[k]] < level) {
        ++k;
        continue;
      }
      std::size_t end = k;
      while (end < clusters && levels_[order_[end]] >= level) ++end;
      std::reverse(order_.begin() + static_cast<std::ptrdiff_t>(k),
                   order_.begin() + static_cast<std::ptrdiff_t>(end));
      k = end;
    }
  }
}

}  // namespace mivo
