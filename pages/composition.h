// Canonical composition of a cluster (a letter and its marks into one precomposed
// character), so that a face with the precomposed glyph draws the cluster whole.
#pragma once

#include <string_view>

namespace mivo {

// A combining mark (of the categories Mn, Mc and Me): drawn on the character before it.
bool IsMark(char32_t c);
// The one character that the characters compose to; 0 when they compose to more.
char32_t ComposedCharacter(std::u32string_view characters);

}  // namespace mivo
