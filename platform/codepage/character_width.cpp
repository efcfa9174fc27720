#include "platform/codepage/character_width.h"

#include <locale.h>
#include <wchar.h>
#include <array>
#include <cstdint>
#include <memory>

namespace mivo {

namespace {

// The UTF-8 character tables, loaded once; null when the system has none.
locale_t Utf8Tables() {
  static const locale_t tables = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return tables;
}

// The width of each of the `count` characters from `first` on, asked of the tables.
void AskWidths(char32_t first, std::size_t count, int8_t* widths) {
  const locale_t tables = Utf8Tables();
  // The tables hold for this thread while it asks, and the thread's own locale comes back.
  const locale_t own = tables ? ::uselocale(tables) : locale_t{};
  for (std::size_t i = 0; i < count; ++i) {
    const int width = tables ? ::wcwidth(static_cast<wchar_t>(first + i)) : 1;
    widths[i] = static_cast<int8_t>(width < 0 ? 1 : width);
  }
  if (tables) ::uselocale(own);
}

}  // namespace

int CharacterWidth(char32_t c) {
  // The characters of the first plane are asked for 256 at a time and their widths kept.
  constexpr std::size_t Block = 256;
  thread_local std::array<std::unique_ptr<int8_t[]>, 0x10000 / Block> known;
  int8_t width;
  if (c >= 0x10000) {
    AskWidths(c, 1, &width);
    return width;
  }
  std::unique_ptr<int8_t[]>& block = known[c / Block];
  if (!block) {
    block = std::make_unique<int8_t[]>(Block);
    AskWidths(c - c % Block, Block, block.get());
  }
  return block[c % Block];
}

}  // namespace mivo
