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
void AppendUtf8(std::string& out, char32_t c);
// The code page 437 code of a Unicode character; '?' when it has none.
uint8_t UnicodeToCp437(char32_t c);

}  // namespace mivo
