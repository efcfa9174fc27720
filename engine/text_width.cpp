#include "engine/text_width.h"

#include "platform/codepage/character_width.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mivo {

namespace {

// The length of a sequence that `bytes` cuts short: it may still be valid.
constexpr int CutShort = -1;

// The length of the UTF-8 sequence at `bytes`, of which `available` (at least one) are at
// hand, with its character in `c`; 0 when it is not valid (a stray continuation byte, an
// overlong form, a surrogate, a code point above U+10FFFF, a lead byte 0xF5 to 0xFF),
// CutShort when the bytes end inside a sequence that is valid so far.
inline int Sequence(const char* bytes, std::size_t available, char32_t& c) {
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
    if (static_cast<std::size_t>(i) == available) return CutShort;
    const auto next = static_cast<unsigned char>(bytes[i]);
    if (next < low || next > high) return 0;
    low = 0x80;
    high = 0xBF;
    c = c << 6 | (next & 0x3F);
  }
  return length;
}

}  // namespace

// Blocks of 32, 16 or 8 bytes without a branch on the bytes; a tail shorter than a block
// is read again as part of the last whole block.
bool HasHighByte(std::string_view text) {
  const char* const data = text.data();
  const std::size_t size = text.size();
#if defined(__SSE2__)
  if (size >= 16) {
    auto load = [data](std::size_t pos) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
    };
    __m128i any = load(size - 16);
    std::size_t pos = 0;
    for (; pos + 32 <= size; pos += 32)
      any = _mm_or_si128(any, _mm_or_si128(load(pos), load(pos + 16)));
    if (pos + 16 <= size) any = _mm_or_si128(any, load(pos));
    return _mm_movemask_epi8(any) != 0;
  }
#endif
  constexpr uint64_t HighBits = 0x8080808080808080u;
  uint64_t any = 0, word;
  if (size < 8) {
    for (std::size_t pos = 0; pos < size; ++pos) any |= static_cast<unsigned char>(data[pos]);
    return any & HighBits;
  }
  std::memcpy(&any, data + size - 8, 8);
  for (std::size_t pos = 0; pos + 8 <= size; pos += 8) {
    std::memcpy(&word, data + pos, 8);
    any |= word;
  }
  return any & HighBits;
}

TextKind KindOfHighText(std::string_view text, CodeEscape escape, bool goesOn) {
  std::size_t pos = 0;
  bool multiByte = false;
  while (pos < text.size()) {
    const char byte = text[pos];
    if (escape && byte == *escape) {
      pos += 2;
    } else if (static_cast<unsigned char>(byte) < 0x80) {
      ++pos;
    } else {
      char32_t c;
      const int length = Sequence(text.data() + pos, text.size() - pos, c);
      if (length == CutShort && goesOn) break;
      if (length <= 0) return TextKind::Other;
      multiByte = true;
      pos += static_cast<std::size_t>(length);
    }
  }
  return multiByte ? TextKind::Utf8 : TextKind::Ascii;
}

ColumnFit FitInColumns(std::string_view text, std::size_t columns, CodeEscape escape, bool goesOn,
                       bool firstAlways) {
  std::size_t pos = 0, used = 0;
  while (pos < text.size()) {
    const char byte = text[pos];
    std::size_t length = 1, width = 1;
    if (escape && byte == *escape) {
      if (pos + 1 == text.size() && goesOn) return {pos, false};  // its letter is still to come
      // The code is taken whole when its escape character fits: it may end one column beyond.
      const std::size_t code = pos + 1 < text.size() ? 2 : 1;
      if (used + 1 > columns && !(firstAlways && pos == 0)) return {pos, true};
      used += code;
      pos += code;
      continue;
    }
    if (static_cast<unsigned char>(byte) >= 0x80) {
      char32_t c;
      const int sequence = Sequence(text.data() + pos, text.size() - pos, c);
      if (sequence == CutShort && goesOn) return {pos, false};
      if (sequence > 0) {
        length = static_cast<std::size_t>(sequence);
        width = static_cast<std::size_t>(CharacterWidth(c));
      }
    }
    if (used + width > columns && !(firstAlways && pos == 0)) return {pos, true};
    used += width;
    pos += length;
  }
  return {pos, false};
}

std::size_t TextColumns(std::string_view text) {
  if (KindOf(text, std::nullopt, false) != TextKind::Utf8) return text.size();
  std::size_t columns = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = 0;
    const int length = Sequence(text.data() + pos, text.size() - pos, c);
    columns += c < 0x80 ? 1 : static_cast<std::size_t>(CharacterWidth(c));
    pos += static_cast<std::size_t>(length);
  }
  return columns;
}

}  // namespace mivo
