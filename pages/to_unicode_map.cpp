/*
 * Builds the text of a CMap: a fixed header, the range of codes, blocks of code and text pairs,
 * and a fixed trailer. Codes and text both pass through AppendHex, the text first split into
 * UTF-16 units. No codes give a map without blocks.
 */
#include "pages/to_unicode_map.h"

#include <algorithm>

namespace mivo {

namespace {

// Beyond U+FFFF a character becomes a surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives
// D83D and DE00.
void AppendUtf16(std::string& out, char32_t c) {
  if (c >= 0x10000) {
    c -= 0x10000;
    AppendHex(out, 0xD800 + (c >> 10), 4);
    AppendHex(out, 0xDC00 + (c & 0x3FF), 4);
  } else {
    AppendHex(out, c, 4);
  }
}

}  // namespace

void AppendHex(std::string& out, unsigned value, int digits) {
  static const char hex[] = "0123456789ABCDEF";
  // The highest digit comes first; bits above the asked digits are dropped.
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += hex[(value >> shift) & 15];
}

std::string ToUnicodeMap(int codeBytes, const std::vector<uint16_t>& codes,
                         const std::vector<std::u32string_view>& texts) {
  const int digits = 2 * codeBytes;
  std::string map =
      "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
      "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<";
  map.append(static_cast<std::size_t>(digits), '0');
  map += "><";
  map.append(static_cast<std::size_t>(digits), 'F');
  map += ">\nendcodespacerange\n";
  // A map lists at most 100 codes in one block.
  for (std::size_t start = 0; start < codes.size(); start += 100) {
    // 250 codes make blocks of 100, 100 and 50, each headed by its own count.
    const std::size_t end = std::min(codes.size(), start + 100);
    map += std::to_string(end - start) + " beginbfchar\n";
    for (std::size_t k = start; k < end; ++k) {
      map += '<';
      AppendHex(map, codes[k], digits);
      map += "><";
      for (char32_t c : texts[k]) AppendUtf16(map, c);
      map += ">\n";
    }
    map += "endbfchar\n";
  }
  map += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
  return map;
}

}  // namespace mivo
