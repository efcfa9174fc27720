// Writes a text of about the given number of bytes to standard output: lines of words
// from a fixed vocabulary, 0 to 120 characters long (some wider than a page), CR LF
// ended, drawn from a seeded generator so that every run writes the same text.
//   mivo_bench_text BYTES [SEED]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const Words[] = {
    "the",     "report",  "sales",   "quarter", "of",      "and",     "in",      "freight",
    "margin",  "outlet",  "region",  "profit",  "budget",  "to",      "a",       "stock",
    "growth",  "costs",   "staff",   "orders",  "export",  "season",  "for",     "with",
    "figures", "board",   "plan",    "rates",   "year",    "store",   "range",   "price"};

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
  std::string chunk;
  uint64_t written = 0;
  while (written < target) {
    chunk.clear();
    while (chunk.size() < (1 << 16)) {
      std::size_t width = Next() % 16 == 0 ? 0 : 20 + Next() % 101;  // some empty lines
      std::size_t start = chunk.size();
      while (chunk.size() - start < width) {
        if (chunk.size() > start) chunk += ' ';
        chunk += Words[Next() % (sizeof Words / sizeof *Words)];
      }
      chunk += "\r\n";
    }
    std::fwrite(chunk.data(), 1, chunk.size(), stdout);
    written += chunk.size();
  }
  return 0;
}
