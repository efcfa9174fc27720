// Strict UTF-8: the decoding of one character, the test of a whole text, the encoding of
// one character, the quick test for a byte above 127 that keeps plain ASCII text on its
// fast path, and the most columns a UTF-8 text can take.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mivo {

// The bytes end inside a sequence that is valid so far: the rest may still come.
inline constexpr int Utf8CutShort = -1;

// The length of the strict UTF-8 sequence at `bytes`, of which `available` (at least one)
// are at hand, with its character in `c`; 0 when it is not valid (a stray continuation
// byte, an overlong form, a surrogate, a code point above U+10FFFF, a lead byte 0xF5 to
// 0xFF); Utf8CutShort when the bytes end inside a sequence that is valid so far.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline int
DecodeUtf8(const char* bytes, std::size_t available, char32_t& c) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  int length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
  if (lead < 0x80) {
    c = lead;
    return 1;
  } else if (lead >= 0xC2 && lead < 0xE0 && available >= 2) {  // the most frequent form
    const auto next = static_cast<unsigned char>(bytes[1]);
    if ((next & 0xC0) != 0x80) return 0;
    c = static_cast<char32_t>((lead & 0x1F) << 6 | (next & 0x3F));
    return 2;
  } else if (lead > 0xE0 && lead < 0xF0 && lead != 0xED && available >= 3) {  // the next form
    const auto second = static_cast<unsigned char>(bytes[1]);
    const auto third = static_cast<unsigned char>(bytes[2]);
    if ((second & 0xC0) != 0x80 || (third & 0xC0) != 0x80) return 0;
    c = static_cast<char32_t>((lead & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F));
    return 3;
  } else if (lead < 0xC2) {
    return 0;
  } else if (lead < 0xE0) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead < 0xF0) {
    length = 3;
    c = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead < 0xF5) {
    length = 4;
    c = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) == available) return Utf8CutShort;
    const auto next = static_cast<unsigned char>(bytes[i]);
    if (next < low || next > high) return 0;
    low = 0x80;
    high = 0xBF;
    c = c << 6 | (next & 0x3F);
  }
  return length;
}

// Whether the whole text is strict UTF-8 (a sequence cut by its end is not).
bool IsValidUtf8(std::string_view text);

// The UTF-8 form of a character (at most U+10FFFF, no surrogate) at the end of `out`.
void AppendUtf8(std::string& out, char32_t c);

// Whether `text` holds a byte above 127: a quick test of whole blocks of bytes.
bool HasHighByte(std::string_view text);

// The most columns that the valid UTF-8 `text` takes in grapheme clusters, tabs aside: one
// for each character of one or two bytes, two for each longer one. No character below
// U+0800 is wide, and a cluster takes no more columns than the widest of its characters
// but for an emoji sequence, whose selector or regional indicators count two each.
std::size_t MostColumnsOfUtf8(std::string_view text);

}  // namespace mivo
