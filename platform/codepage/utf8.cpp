#include "platform/codepage/utf8.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mivo {

bool IsValidUtf8(std::string_view text) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t pos = 0;
  while (pos < size) {
    // Runs of ASCII are passed eight bytes at a time.
    uint64_t word;
    if (pos + 8 <= size && (std::memcpy(&word, data + pos, 8), (word & 0x8080808080808080u) == 0)) {
      pos += 8;
      continue;
    }
    char32_t c;
    const int length = DecodeUtf8(data + pos, size - pos, c);
    if (length <= 0) return false;
    pos += static_cast<std::size_t>(length);
  }
  return true;
}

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

}  // namespace mivo
