/*
 * Measures plain text by choosing a block reader that suits the processor, or a walk over single
 * characters, and handing the text to it. Both public functions go through MeasureOf, which
 * returns a function of one common signature; the block readers behind it run FitBlocks with a
 * marker that turns bytes into bit masks. Those masks give the uniform leads a fixed width, which
 * holds only while the character tables agree, so UniformLeadsHold compares the two once and keeps
 * the answer. A text already known to be plain falls back to single characters when they disagree.
 */
#include "platform/codepage/plain_text.h"

#include "platform/codepage/plain_blocks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mivo {

#if defined(MIVO_PLAIN_TEXT_AVX)
// In plain_text_avx2.cpp and plain_text_avx512.cpp, built for processors with AVX2 and
// with AVX-512.
PlainTextFit MeasureAvx2(std::string_view text, std::size_t columns, bool known, AfterText after);
PlainTextFit MeasureAvx512(std::string_view text, std::size_t columns, bool known, AfterText after);
#endif

namespace {

// One character at a time; `known` as for FitBlocks.
PlainTextFit FitCharacters(std::string_view text, std::size_t columns, const uint8_t* plain,
                           bool known = false) {
  // Bytes starts as the whole size, so a text that never passes `columns` needs only FitColumns
  // filled in at the end. With `columns` 2, a one-column letter followed by a two-column ideograph
  // stops at 1 + 2 > 2: Bytes is 1 and FitColumns 1, one column staying unused.
  PlainTextFit fit{true, false, 0, text.size(), 0};
  bool fitFound = false;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length;
    const uint8_t own = PlainCharacter(text, at, plain, length);
    if (own == NotPlain) return {false, false, 0, 0, 0};
    if (!fitFound && fit.Columns + own > columns) {
      fit.Bytes = at;
      fit.FitColumns = fit.Columns;
      fitFound = true;
      // Columns and Utf8 cover only the part read so far here; a caller with `known` may rely on
      // Bytes and FitColumns alone.
      if (known) return fit;
    }
    fit.Columns += own;
    fit.Utf8 = fit.Utf8 || length > 1;
    at += length;
  }
  if (!fitFound) fit.FitColumns = fit.Columns;
  return fit;
}

// Whether the tables `plain` give each character under the uniform leads its one width.
bool UniformLeadsHoldIn(const uint8_t* plain) {
  for (const UniformLeadRange& range : UniformLeads)
    for (unsigned lead = range.First; lead <= range.Last; ++lead) {
      // The lead's payload bits give the first character under it, and the continuation bytes span
      // the rest: C3 starts at U+00C0 and covers 0x40 characters, E5 starts at U+5000 and covers
      // 0x1000.
      const char32_t first = lead < 0xE0 ? (lead & 0x1F) << 6 : (lead & 0x0F) << 12;
      const char32_t count = lead < 0xE0 ? 0x40 : 0x1000;
      for (char32_t c = first; c < first + count; ++c)
        if (plain[c] != range.Columns) return false;
    }
  // All characters under IdeographLead, which UniformLeads leaves out because its widths are
  // mixed.
  for (char32_t c = 0x4000; c < 0x5000; ++c)
    if (plain[c] != (c >= FirstHexagram && c <= LastHexagram ? 1 : 2)) return false;
  return true;
}

#if defined(__SSE2__)
// Sixteen bytes at a time, in the instructions every x86-64 processor has.
struct Sse2Marker {
  static MIVO_BLOCK_STEP BlockMarks Mark(const char* at) {
    BlockMarks marks{};
    for (std::size_t part = 0; part < 4; ++part) {
      const BlockMarks sixteen = MarkSixteen(at + 16 * part);
      const std::size_t shift = 16 * part;
      // Part 1 holds bytes 16 to 31, so its bit 0 moves to bit 16; the parts never overlap.
      marks.Control |= sixteen.Control << shift;
      marks.Continuation |= sixteen.Continuation << shift;
      marks.Leads |= sixteen.Leads << shift;
      marks.Threes |= sixteen.Threes << shift;
      marks.Uniform |= sixteen.Uniform << shift;
      marks.Wide |= sixteen.Wide << shift;
      marks.Ideographs |= sixteen.Ideographs << shift;
      marks.Hexagrams |= sixteen.Hexagrams << shift;
    }
    return marks;
  }
  static MIVO_BLOCK_STEP BlockMarks MarkSixteen(const char* at) {
    auto bytes = [](int byte) { return _mm_set1_epi8(static_cast<char>(byte)); };
    auto bits = [](__m128i v) { return static_cast<uint64_t>(_mm_movemask_epi8(v)); };
    // Leads lie from 0xC0 on, negative as signed bytes: signed comparisons serve for them.
    auto within = [&](__m128i v, int first, int last) {
      // Both comparisons are strict, hence the bounds one outside the range.
      return _mm_and_si128(_mm_cmpgt_epi8(v, bytes(first - 1)), _mm_cmplt_epi8(v, bytes(last + 1)));
    };
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const uint64_t high = bits(v);
    // As signed bytes 80 to BF are -128 to -65, below C0 at -64, while ASCII is not negative and
    // stays out.
    const uint64_t continuation = bits(_mm_cmplt_epi8(v, bytes(0xC0)));
    const uint64_t leads = high & ~continuation;
    // The ranges of UniformLeads.
    const __m128i wide = within(v, 0xE5, 0xE9);
    const __m128i uniform = _mm_or_si128(
        _mm_or_si128(wide, _mm_or_si128(within(v, 0xC3, 0xCB), within(v, 0xCE, 0xD1))),
        _mm_or_si128(within(v, 0xD3, 0xD5),
                     _mm_or_si128(_mm_cmpeq_epi8(v, bytes(0xDA)), _mm_cmpeq_epi8(v, bytes(0xEE)))));
    // The signed test below 0x20 also catches every byte from 80 on, so `~high` removes those; the
    // test above EF also catches ASCII, so `leads` removes that. The values follow the field order
    // of BlockMarks.
    return {(bits(_mm_cmplt_epi8(v, bytes(0x20))) & ~high) | bits(_mm_cmpeq_epi8(v, bytes(0x7F))) |
                (leads & bits(_mm_cmpgt_epi8(v, bytes(0xEF)))),
            continuation,
            leads,
            leads & bits(_mm_cmpgt_epi8(v, bytes(0xDF))),
            bits(uniform),
            bits(wide),
            bits(_mm_cmpeq_epi8(v, bytes(IdeographLead))),
            bits(_mm_cmpeq_epi8(v, bytes(HexagramSecond)))};
  }
};
#endif

// A measure of the text, or (`known`) of the fit of a text known to be plain.
using Measure = PlainTextFit (*)(std::string_view text, std::size_t columns, bool known,
                                 AfterText after);

PlainTextFit MeasureCharacters(std::string_view text, std::size_t columns, bool known, AfterText) {
  return FitCharacters(text, columns, PlainColumns(), known);
}

#if defined(__SSE2__)
PlainTextFit MeasureSse2(std::string_view text, std::size_t columns, bool known, AfterText after) {
  return FitWith<Sse2Marker>(text, columns, known, after);
}
#else
constexpr Measure MeasureSse2 = MeasureCharacters;
#endif

// The measure of a reading, by what the processor has (asked once for the run).
Measure MeasureOf(PlainTextReading reading) {
#if defined(MIVO_PLAIN_TEXT_AVX)
  // BMI2 and POPCNT are asked for too, since the shared block code can use their instructions
  // besides those of AVX2.
  static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") &&
                           __builtin_cpu_supports("popcnt");
  static const bool avx512 = avx2 && __builtin_cpu_supports("avx512bw");
  if (reading == PlainTextReading::Fastest && avx512) return MeasureAvx512;
  if ((reading == PlainTextReading::Fastest || reading == PlainTextReading::Avx2) && avx2)
    return MeasureAvx2;
#endif
  return reading == PlainTextReading::Characters ? MeasureCharacters : MeasureSse2;
}

}  // namespace

bool UniformLeadsHold() {
  static const bool hold = UniformLeadsHoldIn(PlainColumns());
  return hold;
}

PlainTextFit FitPlainText(std::string_view text, std::size_t columns, PlainTextReading reading,
                          AfterText after) {
  return MeasureOf(reading)(text, columns, false, after);
}

PlainTextFit FitKnownPlainText(std::string_view text, std::size_t columns, PlainTextReading reading,
                               AfterText after) {
  // Asked before measuring, because FitBlocks returns a found fit of known text without reaching
  // its own check of the leads.
  if (!UniformLeadsHold()) return FitCharacters(text, columns, PlainColumns(), true);
  return MeasureOf(reading)(text, columns, true, after);
}

}  // namespace mivo
