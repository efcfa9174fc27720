// The measure of plain text in blocks of bytes (see plain_text.h), shared by the builds for
// each instruction set: a marker of the set reads a block into bit masks, one bit a byte,
// and what follows works on the masks. Each source that includes this file gets its own
// copy of these functions (internal linkage), compiled for its own instruction set, so that
// no copy built for a larger set can stand in for another.
#pragma once

#include "platform/codepage/clusters.h"
#include "platform/codepage/plain_text.h"
#include "platform/codepage/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__BMI2__)
#include <immintrin.h>
#endif

// Inlined even where a build optimizes for size: the blocks' loop is no loop without it.
#if defined(__GNUC__)
#define MIVO_BLOCK_STEP inline __attribute__((always_inline))
#else
#define MIVO_BLOCK_STEP inline
#endif

namespace mivo {

// The lead bytes under which every character is plain and of one width, so that a block of
// them is measured without a look at its characters: Latin, Greek, Cyrillic, Armenian and
// Arabic letters of two bytes and the private use area take one column, the CJK ideographs
// from U+5000 to U+9FFF two. The characters under the other leads are looked up one by one.
struct UniformLeadRange {
  unsigned char First, Last;
  uint8_t Columns;
};
inline constexpr UniformLeadRange UniformLeads[] = {{0xC3, 0xCB, 1}, {0xCE, 0xD1, 1},
                                                    {0xD3, 0xD5, 1}, {0xDA, 0xDA, 1},
                                                    {0xEE, 0xEE, 1}, {0xE5, 0xE9, 2}};

// Under the lead E4 the ideographs from U+4000 to U+4FFF take two columns, but for the
// hexagram symbols from U+4DC0 to U+4DFF (second byte B7), which take one: such a lead is
// uniform too where its next byte lies in the same block.
inline constexpr unsigned char IdeographLead = 0xE4, HexagramSecond = 0xB7;
inline constexpr char32_t FirstHexagram = 0x4DC0, LastHexagram = 0x4DFF;

// Whether the tables at hand still give each character under the uniform leads its one
// width, asked once: if a later Unicode breaks that, a text of more than ASCII is left to
// the cells.
bool UniformLeadsHold();

// The uniform leads as two tables of sixteen, one by the low half of a byte and one by its
// high half (C to F), whose AND is not zero for a uniform lead: bits 0 to 3 for the leads
// of one column under C to F, bits 4 to 7 for those of two.
struct NibbleTables {
  uint8_t Low[16] = {}, High[16] = {};
};
constexpr NibbleTables UniformNibbles() {
  NibbleTables tables;
  for (int high = 0xC; high <= 0xF; ++high)
    tables.High[high] = static_cast<uint8_t>(0x11 << (high - 0xC));
  for (const UniformLeadRange& range : UniformLeads)
    for (int lead = range.First; lead <= range.Last; ++lead)
      tables.Low[lead & 0xF] |=
          static_cast<uint8_t>((range.Columns == 2 ? 0x10 : 0x01) << ((lead >> 4) - 0xC));
  return tables;
}

// What a block of 64 bytes holds, a bit for each of its bytes.
struct BlockMarks {
  uint64_t Control;       // control characters, and leads from F0 on (no plain character
                          // has four bytes)
  uint64_t Continuation;  // 80 to BF
  uint64_t Leads;         // C0 to FF
  uint64_t Threes;        // leads from E0 on, which ask for a second continuation byte
  uint64_t Uniform;       // leads of UniformLeads
  uint64_t Wide;          // those of two columns
  uint64_t Ideographs;    // IdeographLead
  uint64_t Hexagrams;     // HexagramSecond
};

namespace {

// The columns of the character at text[at] and its length, when it is plain; NotPlain for
// any other, and where the bytes are not valid UTF-8.
inline uint8_t PlainCharacter(std::string_view text, std::size_t at, const uint8_t* plain,
                              std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    length = 1;
    return plain[lead];
  }
  char32_t c;
  const int n = DecodeUtf8(text.data() + at, text.size() - at, c);
  if (n <= 0 || c >= 0x10000) return NotPlain;
  length = static_cast<std::size_t>(n);
  return plain[c];
}

// The columns of the character led by the byte at text[at], one of a block's looked leads
// (any lead that is not uniform): NotPlain when it is not plain or not valid UTF-8. The
// continuation bytes of a character of the block's last lanes are judged with the next
// block; until then its columns may be wrong, and the text is found not plain then. The
// character tables are asked for here, at the first look up: a text of ASCII needs none.
MIVO_BLOCK_STEP uint8_t LookedColumns(std::string_view text, std::size_t at) {
  const uint8_t* const plain = PlainColumns();
  if (at + 3 > text.size()) {
    std::size_t length;
    return PlainCharacter(text, at, plain, length);
  }
  const auto byte = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(text[at + i]));
  };
  const char32_t lead = byte(0);
  if (lead < 0xC2 || lead >= 0xF0) return NotPlain;  // overlong, or beyond the first plane
  if (lead < 0xE0) return plain[(lead & 0x1F) << 6 | (byte(1) & 0x3F)];
  const char32_t c = (lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
  return c < 0x800 ? NotPlain : plain[c];  // surrogates are no plain characters
}

// Of the leads `costs` (one column each) of 32 lanes, of which those of `wide` take a second
// column: the lane of the first that ends beyond `room` columns, which one of them does.
// Each lane becomes two bits, one for each column it takes, and the lane of the bit
// numbered `room` is the one sought.
inline std::size_t FirstBeyondIn32(uint64_t costs, uint64_t wide, std::size_t room,
                                   std::size_t& before) {
#if defined(__BMI2__)
  const uint64_t columns =
      _pdep_u64(costs, 0x5555555555555555u) | _pdep_u64(wide, 0xAAAAAAAAAAAAAAAAu);
  const auto bit =
      static_cast<std::size_t>(__builtin_ctzll(_pdep_u64(uint64_t{1} << room, columns)));
  before = room - (bit & 1);  // the second column of a wide lead leaves one unused
  return bit / 2;
#else
  before = 0;
  for (;; costs &= costs - 1) {
    const uint64_t lane = costs & (~costs + 1);
    const std::size_t own = (wide & lane) ? 2 : 1;
    if (before + own > room) return static_cast<std::size_t>(__builtin_ctzll(costs));
    before += own;
  }
#endif
}

// The same in 64 lanes: in the low 32 when their columns pass `room`, else in the high 32.
// The columns of the leads before that lane into `before`.
inline std::size_t FirstBeyond(uint64_t costs, uint64_t wide, std::size_t room,
                               std::size_t& before) {
  constexpr uint64_t Low = 0xFFFFFFFFu;
  const auto low = static_cast<std::size_t>(__builtin_popcountll(costs & Low) +
                                            __builtin_popcountll(wide & Low));
  if (room < low) return FirstBeyondIn32(costs & Low, wide & Low, room, before);
  const std::size_t lane = 32 + FirstBeyondIn32(costs >> 32, wide >> 32, room - low, before);
  before += low;
  return lane;
}

// The text in blocks of 64 bytes, each read by Marker::Mark; the bytes after the last whole
// block are read in place when the text is followed by slack (`after`), else as copied
// before spaces. Only the lanes of the text count. `Known`: the text is known to be plain
// text, so only its fit is sought, and no further than it; the columns of the whole are not
// counted then.
template <class Marker, bool Known = false>
PlainTextFit FitBlocks(std::string_view text, std::size_t columns, AfterText after) {
  constexpr std::size_t Lanes = 64;
  static_assert(PlainTextSlack >= Lanes);
  constexpr uint64_t All = ~uint64_t{0};
  constexpr PlainTextFit NotPlainText{false, false, 0, 0, 0};
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t total = 0, fitBytes = size;  // the columns so far, and the bytes that fit
  std::size_t fitColumns = 0;              // and their columns, once the fit is found
  bool fitFound = false;
  uint64_t due = 0;  // the continuation bytes that the leads before a block ask of it
  // The marks of the block whose lanes stand for the text from `base` on and of which the
  // lanes `taken` count: false when it is not plain text. A step of its own, though taken
  // at one place: written into the loop, it measured 6 % slower.
  const auto take = [&](BlockMarks marks, std::size_t base, uint64_t taken)
#if defined(__GNUC__)
                        __attribute__((always_inline))
#endif
  {
    marks.Continuation &= taken;
    marks.Leads &= taken;
    marks.Threes &= taken;
    // Each lead asks for the byte after it, one from E0 on for the second after it: a byte
    // is a continuation byte exactly where asked, and a lead whose bytes the text lacks
    // asks for a lane it does not take.
    const uint64_t asked = marks.Leads << 1 | marks.Threes << 2 | due;
    due = marks.Leads >> 63 | marks.Threes >> 62;
    if (!Known && ((marks.Control & taken) | (marks.Continuation ^ asked)) != 0) return false;
    const uint64_t ideographs = marks.Ideographs & ~(uint64_t{1} << 63);
    const uint64_t blockWide = marks.Wide | (ideographs & ~(marks.Hexagrams >> 1));
    const uint64_t looked = marks.Leads & ~(marks.Uniform | ideographs);
    // The lanes that count a column, and those that count a second one.
    uint64_t costs = taken & ~marks.Continuation, wide = marks.Leads & blockWide;
    for (uint64_t rest = looked; rest != 0; rest &= rest - 1) {
      const uint64_t lane = rest & (~rest + 1);
      const uint8_t own =
          LookedColumns(text, base + static_cast<std::size_t>(__builtin_ctzll(rest)));
      if (own == NotPlain) return false;
      costs &= ~(lane & (uint64_t{0} - (own == 0)));
      wide |= lane & (uint64_t{0} - (own == 2));
    }
    const auto blockColumns =
        static_cast<std::size_t>(__builtin_popcountll(costs) + __builtin_popcountll(wide));
    if (!fitFound && total + blockColumns > columns) [[unlikely]] {
      // The first character led in these lanes that does not fit: the fit ends before it.
      std::size_t before;
      fitBytes = base + FirstBeyond(costs, wide, columns - total, before);
      fitColumns = total + before;
      fitFound = true;
    }
    total += blockColumns;
    return true;
  };
  for (std::size_t pos = 0; pos < size && !(Known && fitFound); pos += Lanes) {
    const std::size_t lanes = std::min(size - pos, Lanes);
    const char* block = data + pos;
    char padded[Lanes];
    if (lanes < Lanes && after == AfterText::Nothing) {
      std::memset(padded, ' ', sizeof padded);
      std::memcpy(padded, block, lanes);
      block = padded;
    }
    if (!take(Marker::Mark(block), pos, lanes == Lanes ? All : (uint64_t{1} << lanes) - 1))
      return NotPlainText;
  }
  if (Known && fitFound) return {true, false, 0, fitBytes, fitColumns};
  // A sequence begun in the last bytes asks for more than they hold.
  if (due != 0) return NotPlainText;
  // A character of more than one byte takes fewer columns than it has bytes.
  const bool utf8 = total < size;
  if (utf8 && !UniformLeadsHold()) return NotPlainText;
  return {true, utf8, total, fitBytes, fitFound ? fitColumns : total};
}

// FitBlocks with `known` given when it runs.
template <class Marker>
PlainTextFit FitWith(std::string_view text, std::size_t columns, bool known, AfterText after) {
  return known ? FitBlocks<Marker, true>(text, columns, after)
               : FitBlocks<Marker>(text, columns, after);
}

}  // namespace

}  // namespace mivo
