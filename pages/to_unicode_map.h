// The /ToUnicode map of a font: which text each code stands for, so that the text of a
// page can be searched and copied.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mivo {

// `value` as `digits` upper-case hexadecimal digits, appended to `out`.
void AppendHex(std::string& out, unsigned value, int digits);

// The map of the codes, each `codeBytes` bytes long (1 or 2), to their texts, written as
// UTF-16; `codes` and `texts` go in pairs.
std::string ToUnicodeMap(int codeBytes, const std::vector<uint16_t>& codes,
                         const std::vector<std::u32string_view>& texts);

}  // namespace mivo
