// Characters as the page shows them: extended grapheme clusters (a letter with its marks,
// an emoji with its modifiers, variation selectors and joined emoji, a flag's two regional
// indicators, a Hangul syllable of jamo) and the columns each takes, from utf8proc's
// Unicode tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mivo {

// Columns of one character: 2 for East Asian wide characters and emoji presentation, 0 for
// characters of no width (marks, the zero-width space, the byte-order mark, joiners,
// variation selectors), else 1 (control characters and unassigned code points included,
// as a byte of a code page takes one).
int CharacterColumns(char32_t c);

struct Cluster {
  std::size_t Bytes;  // length of the cluster in bytes (at least 1)
  // 2 when a character of it is wide or it is shown as an emoji (an emoji with VS16, a
  // flag pair), 0 when every character of it has no width, else 1.
  uint8_t Columns;
};

// The columns of each character of the first plane (U+0000 to U+FFFF) that is plain: no
// control, no pictograph, and of the grapheme class that neither joins a neighbour nor is
// joined by one, so that between two plain characters a cluster always ends. NotPlain for
// the other characters. A table of 65536 entries, built on the first call.
inline constexpr uint8_t NotPlain = 0xFF;
const uint8_t* PlainColumns();

// The extended grapheme cluster that starts at text[at] of a valid UTF-8 text. An ASCII
// byte not followed by a byte above 127 is a cluster of one byte and one column without a
// look at the tables. A control character (tab, backspace, form feed, CR, the other C0 and
// C1 codes, DEL) is a cluster of its own, never joined to its neighbours. A byte that is
// not valid UTF-8 counts as a cluster of one byte and one column; a sequence cut short by
// the end of the text, as one cluster of the bytes left.
Cluster NextCluster(std::string_view text, std::size_t at);

}  // namespace mivo
