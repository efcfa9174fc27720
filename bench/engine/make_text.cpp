// Writes a text of about the given number of bytes to standard output: lines of words
// from a fixed vocabulary, 0 to 120 characters long (some wider than a page), CR LF
// ended, drawn from a seeded generator so that every run writes the same text. With
// "utf8" the words are UTF-8: Latin with accents, Greek, Cyrillic, and Japanese (two
// columns a character), and the lines are measured in columns.
//   mivo_bench_text BYTES [SEED [utf8]]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// clang-format off
const char* const Words[] = {
    "the",     "report",  "sales",   "quarter", "of",      "and",     "in",      "freight",
    "margin",  "outlet",  "region",  "profit",  "budget",  "to",      "a",       "stock",
    "growth",  "costs",   "staff",   "orders",  "export",  "season",  "for",     "with",
    "figures", "board",   "plan",    "rates",   "year",    "store",   "range",   "price"};
// clang-format on

struct Word {
  const char* Text;
  std::size_t Columns;
};
const Word Utf8Words[] = {
    {"größe", 5},   {"straße", 6},  {"café", 4},    {"über", 4},   {"naïve", 5},  {"señal", 5},
    {"déjà", 4},    {"œuvre", 5},   {"the", 3},     {"and", 3},    {"report", 6}, {"of", 2},
    {"отчёт", 5},   {"продажи", 7}, {"квартал", 7}, {"и", 1},      {"цена", 4},   {"склад", 5},
    {"売上", 4},    {"報告", 4},    {"四半期", 6},  {"の", 2},     {"価格", 4},   {"在庫", 4},
    {"Ölpreis", 7}, {"año", 3},     {"Zürich", 6},  {"Ελλάδα", 6}, {"łódź", 4},   {"čas", 3},
    {"2024", 4},    {"–", 1}};

uint64_t state;

uint32_t Next() {  // xorshift64*
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return static_cast<uint32_t>((state * 2685821657736338717ULL) >> 32);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mivo_bench_text BYTES [SEED]\n");
    return 2;
  }
  const uint64_t target = std::strtoull(argv[1], nullptr, 10);
  state = argc > 2 ? std::strtoull(argv[2], nullptr, 10) | 1 : 1993;
  const bool utf8 = argc > 3 && std::string(argv[3]) == "utf8";
  std::string chunk;
  uint64_t written = 0;
  while (written < target) {
    chunk.clear();
    while (chunk.size() < (1 << 16)) {
      std::size_t width = Next() % 16 == 0 ? 0 : 20 + Next() % 101;  // some empty lines
      std::size_t start = chunk.size(), columns = 0;
      while (columns < width) {
        if (chunk.size() > start) {
          chunk += ' ';
          ++columns;
        }
        if (utf8) {
          const Word& word = Utf8Words[Next() % (sizeof Utf8Words / sizeof *Utf8Words)];
          chunk += word.Text;
          columns += word.Columns;
        } else {
          const char* word = Words[Next() % (sizeof Words / sizeof *Words)];
          chunk += word;
          columns += std::char_traits<char>::length(word);
        }
      }
      chunk += "\r\n";
    }
    std::fwrite(chunk.data(), 1, chunk.size(), stdout);
    written += chunk.size();
  }
  return 0;
}
