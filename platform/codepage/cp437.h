// Code page 437, the PC's character set, and Unicode: the glyphs the screen shows (the
// control codes 1..31 and 127 included), and console text for a UTF-8 terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mivo {

char32_t Cp437ToUnicode(uint8_t code);
// The text as the screen shows it, in UTF-8.
std::string Cp437ToUtf8(std::string_view text);
// Console text in UTF-8: the bytes from 128 up become their characters; the bytes below
// 128 stay as they are, so line ends and tabs keep their meaning.
std::string Cp437TextToUtf8(std::string_view text);
// The code page 437 code of a Unicode character; '?' when it has none.
uint8_t UnicodeToCp437(char32_t c);
// UTF-8 text as code page 437 cells: each character becomes its code ('?' when it has
// none); bytes below 128 and bytes that are not part of a valid UTF-8 sequence stay as they
// are, so text that is already code page 437 passes unchanged.
std::string Utf8ToCp437(std::string_view text);

}  // namespace mivo
