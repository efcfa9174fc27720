// The columns a text takes on the page, walked cell by cell as the page draws it (see
// platform/codepage/line_cells.h). A text whose bytes, escape codes aside, are valid UTF-8
// and hold a multi-byte character is measured in grapheme clusters: one column each, two
// for East Asian wide characters and emoji, none for a cluster of characters of no width.
// Any other text is measured in bytes, one column each, as a text in a code page is
// printed. In both, a tab moves to the next multiple of TabStop columns counted from the
// first column of the printed line, and a backspace one column back (none at the line's
// start), so that "X backspace X" takes one column. An escape code takes two columns, its
// escape character and its letter, whatever the printer makes of it.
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
  bool Full;          // a unit that does not fit follows them (else the text ended)
};

// The longest start of `text` that fits on a printed line of `columns` columns when the
// text begins at column `start` of it; measured in clusters when `utf8` (the text, escape
// codes aside, is valid UTF-8 then, but for a sequence cut short by its end when `goesOn`),
// else in bytes.
// No cell reaches past the last column: a tab whose stop lies beyond it does not fit. The
// text is taken in units that a cut never parts: a cell with the backspaces after it and
// the cell each of them strikes over it (X backspace X, _ backspace X backspace X), and an
// escape code, taken whole when its escape character fits (it may end one column beyond).
// It stops at a form feed, which ends the printed line. `firstAlways`: the first unit is
// taken even when it is too wide, so that every line carries text. `goesOn`: the text is
// the start of a longer one, so a unit that reaches its end is left for later.
ColumnFit FitInColumns(std::string_view text, bool utf8, std::size_t start, std::size_t columns,
                       CodeEscape escape, bool goesOn, bool firstAlways);

// The columns of a whole text without escape codes, such as a header, from the first
// column of its line: the farthest column its cells reach.
std::size_t TextColumns(std::string_view text);

}  // namespace mivo
