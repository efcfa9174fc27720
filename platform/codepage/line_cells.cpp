#include "platform/codepage/line_cells.h"

#include "platform/codepage/clusters.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mivo {

namespace {

constexpr char TabByte = '\t', BackspaceByte = '\b', FormFeedByte = '\f';

// A byte of a block that makes its columns differ from its bytes: above 127, or from the
// backspace (8) to the form feed (12).
inline bool Differs(unsigned char byte) { return byte >= 0x80 || byte - 8u <= 4u; }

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

bool ColumnsMayDiffer(std::string_view text) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t pos = 0;
#if defined(__SSE2__)
  // 16 bytes at a time: a byte above 127 sets the high bit by itself; a byte from 8 to 12
  // is at least 8 and not at least 13.
  const __m128i eight = _mm_set1_epi8(8), thirteen = _mm_set1_epi8(13);
  __m128i any = _mm_setzero_si128();
  for (; pos + 16 <= size; pos += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
    const __m128i fromEight = _mm_cmpeq_epi8(_mm_max_epu8(bytes, eight), bytes);
    const __m128i fromThirteen = _mm_cmpeq_epi8(_mm_max_epu8(bytes, thirteen), bytes);
    any = _mm_or_si128(any, _mm_or_si128(bytes, _mm_andnot_si128(fromThirteen, fromEight)));
  }
  if (_mm_movemask_epi8(any) != 0) return true;
#endif
  for (; pos < size; ++pos)
    if (Differs(static_cast<unsigned char>(data[pos]))) return true;
  return false;
}

}  // namespace mivo
