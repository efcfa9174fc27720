// The columns a text takes on the page. A text whose bytes, escape codes aside, are valid
// UTF-8 and hold a multi-byte character is measured in characters: one column each, two
// for East Asian wide characters, none for combining marks. Any other text is measured in
// bytes, one column each, as a text in a code page is printed. An escape code takes two
// columns, its escape character and its letter, whatever the printer makes of it.
#pragma once

#include "platform/codepage/text_kind.h"
#include "platform/codepage/utf8.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mivo {

// The escape character of the codes in a text, or none when codes are not replaced.
using CodeEscape = std::optional<char>;

// What a text with a byte above 127 holds. `goesOn` as for KindOf.
TextKind KindOfHighText(std::string_view text, CodeEscape escape, bool goesOn);

// What `text` holds. `goesOn`: the text is the start of a longer one, so a character or a
// code cut by its end is judged later, with the bytes that follow.
inline TextKind KindOf(std::string_view text, CodeEscape escape, bool goesOn) {
  return HasHighByte(text) ? KindOfHighText(text, escape, goesOn) : TextKind::Ascii;
}

struct ColumnFit {
  std::size_t Bytes;  // of the start of the text that fits
  bool Full;          // a character that does not fit follows them (else the text ended)
};

// The longest start of a UTF-8 `text` that fits in `columns`, measured in characters. It
// ends between characters: characters of no width go with the one before them, a wide
// character that does not fit is left whole for the next line, and an escape code is
// taken whole when its escape character fits. `firstAlways`: the first character is taken
// even when it is too wide, so that every line carries text. `goesOn` as for KindOf: a
// character or code cut by the end is left for later. A byte that is not part of valid
// UTF-8 takes one column.
ColumnFit FitInColumns(std::string_view text, std::size_t columns, CodeEscape escape, bool goesOn,
                       bool firstAlways);

// The columns of a whole text without escape codes, such as a header.
std::size_t TextColumns(std::string_view text);

}  // namespace mivo
