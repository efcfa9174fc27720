// Writes a UTF-8 text to standard output for the benchmarks of characters on the page.
//   mivo_bench_scripts distinct FIRST COUNT
// COUNT distinct characters from code point FIRST (hexadecimal) on, 38 to a line, each
// line 76 columns of wide characters: a text of characters that no installed face may have.
//   mivo_bench_scripts mixed BYTES [SEED]
// About BYTES of lines in many scripts, each line words of one script (Latin with accents,
// Cyrillic, Greek, CJK, Arabic, Hebrew, Thai, Devanagari, emoji and their sequences) or a
// line of box drawing, drawn from a seeded generator so that every run writes the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/codepage/utf8.h"

namespace {

int Distinct(char32_t first, uint64_t count) {
  constexpr int PerLine = 38;
  std::string text;
  for (uint64_t k = 0; k < count; ++k) {
    char32_t c = first + static_cast<char32_t>(k);
    if (c > 0x10FFFF) break;
    if (c >= 0xD800 && c < 0xE000) continue;  // surrogates are no characters
    mivo::AppendUtf8(text, c);
    if ((k + 1) % PerLine == 0 || k + 1 == count) text += '\n';
  }
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}

// clang-format off
const char* const Scripts[][6] = {
    {"café", "naïve", "Zürich", "São", "crème", "brûlée"},
    {"отчёт", "продажи", "квартал", "цена", "склад", "булок"},
    {"Ελλάδα", "καλημέρα", "κόσμε", "ψυχή", "λόγος", "ήλιος"},
    {"売上", "報告", "四半期", "価格", "在庫", "한국어"},
    {"مرحبا", "بالعالم", "السعر", "دولار", "كتاب", "مدرسة"},
    {"שלום", "עולם", "מחיר", "שָׁלוֹם", "ספר", "בית"},
    {"สวัสดี", "ครับ", "ภาษา", "ไทย", "ราคา", "ตลาด"},
    {"नमस्ते", "दुनिया", "क्षत्रिय", "हिन्दी", "भारत", "किताब"},
    {"😀", "👍🏽", "🇫🇷", "👨\u200d👩\u200d👧", "🏳\ufe0f\u200d🌈", "👋🏿"},
    {"──┼──", "│", "├────┤", "═══", "╔══╗", "12.50"}};
// clang-format on

uint64_t state = 1993;

uint32_t Next() {  // xorshift64*
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return static_cast<uint32_t>((state * 2685821657736338717ULL) >> 32);
}

int Mixed(uint64_t target) {
  std::string text;
  uint64_t written = 0;
  while (written < target) {
    text.clear();
    while (text.size() < (1 << 16)) {
      const auto& words = Scripts[Next() % (sizeof Scripts / sizeof Scripts[0])];
      const unsigned count = 3 + Next() % 8;
      for (unsigned k = 0; k < count; ++k) {
        if (k > 0) text += ' ';
        text += words[Next() % 6];
        if (Next() % 7 == 0) text += " 2024";
      }
      text += '\n';
    }
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) return 1;
    written += text.size();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "distinct" && argc == 4)
    return Distinct(static_cast<char32_t>(std::strtoul(argv[2], nullptr, 16)),
                    std::strtoull(argv[3], nullptr, 10));
  if (mode == "mixed" && (argc == 3 || argc == 4)) {
    if (argc == 4) state = std::strtoull(argv[3], nullptr, 10) | 1;
    return Mixed(std::strtoull(argv[2], nullptr, 10));
  }
  std::fprintf(stderr,
               "usage: mivo_bench_scripts distinct FIRST COUNT\n"
               "       mivo_bench_scripts mixed BYTES [SEED]\n");
  return 2;
}
