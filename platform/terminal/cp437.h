// Code page 437 to Unicode, with the PC's glyphs for the control codes 1..31 and 127.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mivo {

char32_t Cp437ToUnicode(uint8_t code);
// The text as UTF-8.
std::string Cp437ToUtf8(std::string_view text);
// The code page 437 code of a Unicode character; '?' when it has none.
uint8_t UnicodeToCp437(char32_t c);

}  // namespace mivo
