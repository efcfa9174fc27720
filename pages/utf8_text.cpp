/*
 * IsUtf8 checks a whole text, and NextUtf8 then decodes it one character at a time. The decoder
 * checks nothing itself, so the check must come first. An empty text is accepted but has no
 * character to decode.
 */
#include "pages/utf8_text.h"

#include <cstdint>
#include <cstring>

namespace mivo {

bool IsUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    // Eight bytes of ASCII at a time.
    uint64_t word;
    if (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ULL) == 0)) {
      p += 8;
      continue;
    }
    uint8_t c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    // Continuation bytes, C0, C1 and bytes from F5 up cannot lead a sequence and get length 0.
    int length = c >= 0xC2 && c <= 0xDF   ? 2
                 : c >= 0xE0 && c <= 0xEF ? 3
                 : c >= 0xF0 && c <= 0xF4 ? 4
                                          : 0;
    if (length == 0 || end - p < length) return false;
    for (int k = 1; k < length; ++k)
      if ((p[k] & 0xC0) != 0x80) return false;
    // The lead byte alone cannot rule these out: ED A0 80 would decode to U+D800.
    if (c == 0xE0 && p[1] < 0xA0) return false;   // overlong
    if (c == 0xED && p[1] >= 0xA0) return false;  // surrogate
    if (c == 0xF0 && p[1] < 0x90) return false;   // overlong
    if (c == 0xF4 && p[1] >= 0x90) return false;  // above U+10FFFF
    p += length;
  }
  return true;
}

// Needs `at` below the text's size, on a lead byte. E2 82 AC gives 0x2000 | 0x80 | 0x2C, U+20AC,
// and moves `at` by 3.
char32_t NextUtf8(std::string_view text, std::size_t& at) {
  auto byte = [&](std::size_t k) { return static_cast<uint8_t>(text[at + k]); };
  uint8_t c = byte(0);
  if (c < 0x80) {
    at += 1;
    return c;
  }
  if (c < 0xE0) {
    char32_t cp = (c & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    at += 2;
    return cp;
  }
  if (c < 0xF0) {
    char32_t cp = (c & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    at += 3;
    return cp;
  }
  char32_t cp =
      (c & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6 | (byte(3) & 0x3Fu);
  at += 4;
  return cp;
}

}  // namespace mivo
