// Writes a UTF-8 text to standard output for the benchmarks of characters on the page.
//   mivo_bench_scripts distinct FIRST COUNT
// COUNT distinct characters from code point FIRST (hexadecimal) on, 38 to a line, each
// line 76 columns of wide characters: a text of characters that no installed face may have.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

int Distinct(char32_t first, uint64_t count) {
  constexpr int PerLine = 38;
  std::string text;
  for (uint64_t k = 0; k < count; ++k) {
    char32_t c = first + static_cast<char32_t>(k);
    if (c > 0x10FFFF) break;
    if (c >= 0xD800 && c < 0xE000) continue;  // surrogates are no characters
    AppendUtf8(text, c);
    if ((k + 1) % PerLine == 0 || k + 1 == count) text += '\n';
  }
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "distinct" && argc == 4)
    return Distinct(static_cast<char32_t>(std::strtoul(argv[2], nullptr, 16)),
                    std::strtoull(argv[3], nullptr, 10));
  std::fprintf(stderr, "usage: mivo_bench_scripts distinct FIRST COUNT\n");
  return 2;
}
