// The measure of plain text in blocks of 32 bytes, for processors with AVX2; built with
// those instructions, and called only where the processor has them.
#include "platform/codepage/plain_blocks.h"

#include <immintrin.h>

namespace mivo {

PlainTextFit MeasureAvx2(std::string_view text, std::size_t columns, bool known, AfterText after);

namespace {

// Thirty-two bytes at a time.
struct Avx2Marker {
  static MIVO_BLOCK_STEP BlockMarks Mark(const char* at) {
    const BlockMarks low = MarkThirtyTwo(at), high = MarkThirtyTwo(at + 32);
    return {low.Control | high.Control << 32,       low.Continuation | high.Continuation << 32,
            low.Leads | high.Leads << 32,           low.Threes | high.Threes << 32,
            low.Uniform | high.Uniform << 32,       low.Wide | high.Wide << 32,
            low.Ideographs | high.Ideographs << 32, low.Hexagrams | high.Hexagrams << 32};
  }
  static MIVO_BLOCK_STEP BlockMarks MarkThirtyTwo(const char* at) {
    static constexpr NibbleTables Nibbles = UniformNibbles();
    auto bytes = [](int byte) { return _mm256_set1_epi8(static_cast<char>(byte)); };
    auto bits = [](__m256i v) {
      return static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(v)));
    };
    auto table = [](const uint8_t* sixteen) {
      return _mm256_broadcastsi128_si256(
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(sixteen)));
    };
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const uint64_t high = bits(v);
    const uint64_t continuation = bits(_mm256_cmpgt_epi8(bytes(0xC0), v));
    const uint64_t leads = high & ~continuation;
    const __m256i low = _mm256_and_si256(v, bytes(0x0F));
    const __m256i upper = _mm256_and_si256(_mm256_srli_epi16(v, 4), bytes(0x0F));
    const __m256i kinds = _mm256_and_si256(_mm256_shuffle_epi8(table(Nibbles.Low), low),
                                           _mm256_shuffle_epi8(table(Nibbles.High), upper));
    const __m256i zero = _mm256_setzero_si256();
    // Only the high bit of each byte counts: below 0x20 as a signed byte and not above 127
    // is a control character; DEL; and a lead from F0 on.
    const __m256i control =
        _mm256_or_si256(_mm256_or_si256(_mm256_andnot_si256(v, _mm256_cmpgt_epi8(bytes(0x20), v)),
                                        _mm256_cmpeq_epi8(v, bytes(0x7F))),
                        _mm256_cmpeq_epi8(_mm256_max_epu8(v, bytes(0xF0)), v));
    return {bits(control),
            continuation,
            leads,
            leads & bits(_mm256_cmpgt_epi8(v, bytes(0xDF))),
            ~bits(_mm256_cmpeq_epi8(kinds, zero)) & 0xFFFFFFFF,
            ~bits(_mm256_cmpeq_epi8(_mm256_and_si256(kinds, bytes(0xF0)), zero)) & 0xFFFFFFFF,
            bits(_mm256_cmpeq_epi8(v, bytes(IdeographLead))),
            bits(_mm256_cmpeq_epi8(v, bytes(HexagramSecond)))};
  }
};

}  // namespace

PlainTextFit MeasureAvx2(std::string_view text, std::size_t columns, bool known, AfterText after) {
  return FitWith<Avx2Marker>(text, columns, known, after);
}

}  // namespace mivo
