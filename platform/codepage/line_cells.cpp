#include "platform/codepage/line_cells.h"

#include "platform/codepage/clusters.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mivo {

namespace {

constexpr char TabByte = '\t', BackspaceByte = '\b', FormFeedByte = '\f';

// The high bit of each byte of `word` that is above 127 or from 8 to 12 (the bytes
// between 7 and 13: below 13 and above 7, tested on the low seven bits).
inline uint64_t DifferingBytes(uint64_t word) {
  constexpr uint64_t Ones = 0x0101010101010101u, High = Ones * 0x80, Low = Ones * 0x7F;
  const uint64_t low = word & Low;
  const uint64_t between = (Ones * (127 + 13) - low) & ~word & (low + Ones * (127 - 7)) & High;
  return (word & High) | between;
}

inline uint64_t Load8(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, 8);
  return word;
}

}  // namespace

Cell CellAt(std::string_view text, std::size_t at, bool utf8) {
  switch (text[at]) {
    case TabByte: return {at, 1, 0, CellAction::Tab};
    case BackspaceByte: return {at, 1, 0, CellAction::Backspace};
    case FormFeedByte: return {at, 1, 0, CellAction::FormFeed};
    default: break;
  }
  if (!utf8) return {at, 1, 1, CellAction::Draw};
  const Cluster cluster = NextCluster(text, at);
  return {at, cluster.Bytes, cluster.Columns, CellAction::Draw};
}

// Whole blocks without a branch on the bytes; a tail shorter than a block is read again
// as part of the last whole block.
bool ColumnsMayDiffer(std::string_view text) {
  const char* const data = text.data();
  const std::size_t size = text.size();
#if defined(__SSE2__)
  if (size >= 16) {
    // A byte above 127 sets its high bit by itself; one from 8 to 12 is at least 8 and
    // not at least 13.
    const __m128i eight = _mm_set1_epi8(8), thirteen = _mm_set1_epi8(13);
    auto differing = [&](std::size_t pos) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
      const __m128i fromEight = _mm_cmpeq_epi8(_mm_max_epu8(bytes, eight), bytes);
      const __m128i fromThirteen = _mm_cmpeq_epi8(_mm_max_epu8(bytes, thirteen), bytes);
      return _mm_or_si128(bytes, _mm_andnot_si128(fromThirteen, fromEight));
    };
    __m128i any = differing(size - 16);
    for (std::size_t pos = 0; pos + 16 < size; pos += 16) any = _mm_or_si128(any, differing(pos));
    return _mm_movemask_epi8(any) != 0;
  }
#endif
  if (size >= 8) {
    uint64_t any = DifferingBytes(Load8(data + size - 8));
    for (std::size_t pos = 0; pos + 8 < size; pos += 8) any |= DifferingBytes(Load8(data + pos));
    return any != 0;
  }
  uint64_t word = 0;  // the zero bytes after the text differ in nothing
  std::memcpy(&word, data, size);
  return DifferingBytes(word) != 0;
}

}  // namespace mivo
