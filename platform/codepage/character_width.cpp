#include "platform/codepage/character_width.h"

#include <locale.h>
#include <wchar.h>

namespace mivo {

namespace {

// The UTF-8 character tables, loaded once; null when the system has none.
locale_t Utf8Tables() {
  static const locale_t tables = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return tables;
}

}  // namespace

int CharacterWidth(char32_t c) {
  const locale_t tables = Utf8Tables();
  if (!tables) return 1;
  // The tables hold for this thread while it asks, and the thread's own locale comes back.
  const locale_t own = ::uselocale(tables);
  const int width = ::wcwidth(static_cast<wchar_t>(c));
  ::uselocale(own);
  return width < 0 ? 1 : width;
}

}  // namespace mivo
