// The measure of plain text in blocks of 64 bytes, for processors with AVX-512 (BW); built
// with those instructions, and called only where the processor has them. Each comparison
// gives its bit mask at once.
#include "platform/codepage/plain_blocks.h"

#include <immintrin.h>

namespace mivo {

PlainTextFit MeasureAvx512(std::string_view text, std::size_t columns, bool known, AfterText after);

namespace {

// The tables of UniformNibbles, once for each sixteen lanes that a shuffle looks up in.
struct NibbleTables64 {
  uint8_t Low[64] = {}, High[64] = {};
};
constexpr NibbleTables64 UniformNibbles64() {
  const NibbleTables sixteen = UniformNibbles();
  NibbleTables64 tables;
  for (int i = 0; i < 64; ++i) {
    tables.Low[i] = sixteen.Low[i % 16];
    tables.High[i] = sixteen.High[i % 16];
  }
  return tables;
}

struct Avx512Marker {
  static MIVO_BLOCK_STEP BlockMarks Mark(const char* at) {
    static constexpr NibbleTables64 Nibbles = UniformNibbles64();
    auto bytes = [](int byte) { return _mm512_set1_epi8(static_cast<char>(byte)); };
    auto table = [](const uint8_t* sixtyFour) { return _mm512_loadu_si512(sixtyFour); };
    const __m512i v = _mm512_loadu_si512(at);
    const uint64_t high = _mm512_movepi8_mask(v);
    const uint64_t continuation = _mm512_cmplt_epi8_mask(v, bytes(0xC0));  // 80 to BF
    const uint64_t leads = high & ~continuation;
    const __m512i low = _mm512_and_si512(v, bytes(0x0F));
    const __m512i upper = _mm512_and_si512(_mm512_srli_epi16(v, 4), bytes(0x0F));
    const __m512i kinds = _mm512_and_si512(_mm512_shuffle_epi8(table(Nibbles.Low), low),
                                           _mm512_shuffle_epi8(table(Nibbles.High), upper));
    return {_mm512_cmplt_epu8_mask(v, bytes(0x20)) | _mm512_cmpeq_epi8_mask(v, bytes(0x7F)) |
                _mm512_cmpge_epu8_mask(v, bytes(0xF0)),
            continuation,
            leads,
            leads & _mm512_cmpge_epu8_mask(v, bytes(0xE0)),
            _mm512_test_epi8_mask(kinds, kinds),
            _mm512_test_epi8_mask(kinds, bytes(0xF0)),
            _mm512_cmpeq_epi8_mask(v, bytes(IdeographLead)),
            _mm512_cmpeq_epi8_mask(v, bytes(HexagramSecond))};
  }
};

}  // namespace

PlainTextFit MeasureAvx512(std::string_view text, std::size_t columns, bool known,
                           AfterText after) {
  return FitWith<Avx512Marker>(text, columns, known, after);
}

}  // namespace mivo
