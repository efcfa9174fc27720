#include "platform/codepage/utf8.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mivo {

namespace {

// Whether the text is strict UTF-8, one character at a time.
bool IsValidScalar(std::string_view text) {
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

#if defined(__SSE2__)
// Where the 16 bytes at `at` break strict UTF-8, from them and the three bytes before
// them: a byte is a continuation byte exactly where a lead byte before it asks for one,
// and the leads and the bytes right after E0, ED, F0 and F4 keep to their ranges.
inline __m128i Faults(const char* at) {
  auto load = [](const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  auto from = [](__m128i v, int low) {  // bytes at least `low`, unsigned
    return _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(static_cast<char>(low))), v);
  };
  auto upTo = [](__m128i v, int high) {  // bytes at most `high`, unsigned
    return _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(static_cast<char>(high))), v);
  };
  auto is = [](__m128i v, int byte) {
    return _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(byte)));
  };
  const __m128i v = load(at), v1 = load(at - 1), v2 = load(at - 2), v3 = load(at - 3);
  const __m128i continuation =
      _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xC0))),
                     _mm_set1_epi8(static_cast<char>(0x80)));
  const __m128i asked = _mm_or_si128(from(v1, 0xC0), _mm_or_si128(from(v2, 0xE0), from(v3, 0xF0)));
  __m128i faults = _mm_xor_si128(continuation, asked);
  faults = _mm_or_si128(faults, is(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xFE))),
                                   0xC0));  // C0 and C1, overlong leads
  faults = _mm_or_si128(faults, from(v, 0xF5));
  // The leads whose next byte keeps to a narrower range are rare: looked at when there.
  const __m128i narrow = _mm_or_si128(_mm_or_si128(is(v1, 0xE0), is(v1, 0xED)), from(v1, 0xF0));
  if (_mm_movemask_epi8(narrow) == 0) [[likely]]
    return faults;
  faults = _mm_or_si128(faults, _mm_and_si128(is(v1, 0xE0), upTo(v, 0x9F)));  // overlong
  faults = _mm_or_si128(faults, _mm_and_si128(is(v1, 0xED), from(v, 0xA0)));  // surrogate
  faults = _mm_or_si128(faults, _mm_and_si128(is(v1, 0xF0), upTo(v, 0x8F)));  // overlong
  faults = _mm_or_si128(faults, _mm_and_si128(is(v1, 0xF4), from(v, 0x90)));  // > U+10FFFF
  return faults;
}
#endif

}  // namespace

bool IsValidUtf8(std::string_view text) {
  const char* const data = text.data();
  const std::size_t size = text.size();
#if defined(__SSE2__)
  if (size >= 19) {
    // The first block after three zero bytes, the others in place.
    char head[3 + 16] = {};
    std::memcpy(head + 3, data, 16);
    __m128i faults = Faults(head + 3);
    std::size_t pos = 16;
    for (; pos + 16 <= size; pos += 16) faults = _mm_or_si128(faults, Faults(data + pos));
    // The last 16 bytes again in place (the three before them are there now), and no
    // sequence begun in the last three bytes that asks for more than they hold.
    if (pos < size) faults = _mm_or_si128(faults, Faults(data + size - 16));
    const auto last = [data, size](std::size_t back) {
      return static_cast<unsigned char>(data[size - back]);
    };
    return _mm_movemask_epi8(faults) == 0 && last(1) < 0xC0 && last(2) < 0xE0 && last(3) < 0xF0;
  }
#endif
  return IsValidScalar(text);
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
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

std::size_t MostColumnsOfUtf8(std::string_view text) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t columns = 0, pos = 0;
#if defined(__SSE2__)
  // Per block: one for each byte that is no continuation byte, one more for each lead of
  // three or four bytes; summed across the block by the sum of absolute differences.
  const __m128i zero = _mm_setzero_si128();
  const __m128i lastContinuation = _mm_set1_epi8(static_cast<char>(0xBF));
  const __m128i longLead = _mm_set1_epi8(static_cast<char>(0xE0));
  __m128i sums = zero;
  for (; pos + 16 <= size; pos += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
    const __m128i starts = _mm_cmpgt_epi8(v, lastContinuation);  // signed: not 80 to BF
    const __m128i longs = _mm_cmpeq_epi8(_mm_max_epu8(v, longLead), v);
    const __m128i counts = _mm_sub_epi8(_mm_sub_epi8(zero, starts), longs);
    sums = _mm_add_epi64(sums, _mm_sad_epu8(counts, zero));
  }
  if (pos < size && size >= 16) {
    // The last bytes within the last 16, the ones counted already masked off.
    static const char masks[32] = {0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
                                   -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + size - 16));
    const __m128i fresh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + (size - pos)));
    const __m128i starts = _mm_and_si128(fresh, _mm_cmpgt_epi8(v, lastContinuation));
    const __m128i longs = _mm_and_si128(fresh, _mm_cmpeq_epi8(_mm_max_epu8(v, longLead), v));
    const __m128i counts = _mm_sub_epi8(_mm_sub_epi8(zero, starts), longs);
    sums = _mm_add_epi64(sums, _mm_sad_epu8(counts, zero));
    pos = size;
  }
  alignas(16) uint64_t halves[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(halves), sums);
  columns = static_cast<std::size_t>(halves[0] + halves[1]);
#endif
  for (; pos < size; ++pos) {
    const auto byte = static_cast<unsigned char>(data[pos]);
    columns += (byte < 0x80 || byte >= 0xC0) + (byte >= 0xE0);
  }
  return columns;
}

}  // namespace mivo
