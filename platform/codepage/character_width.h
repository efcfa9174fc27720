// The columns a Unicode character takes on a page, from the C library's character tables
// for UTF-8 (the C.UTF-8 locale, used for this question only: the program's own locale
// stays as it is).
#pragma once

namespace mivo {

// 2 for East Asian wide and full-width characters, 0 for combining marks and the other
// characters of no width, 1 for the rest. Characters the tables do not know as printable
// (controls, unassigned code points) take one column, as a byte of a code page does; so
// does every character when the system lacks the UTF-8 tables.
int CharacterWidth(char32_t c);

}  // namespace mivo
