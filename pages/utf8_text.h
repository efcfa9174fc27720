// UTF-8 as the renderer reads a line: strictly (no overlong forms, no surrogates, nothing
// above U+10FFFF), so that a line of another code page is never taken for UTF-8.
#pragma once

#include <string_view>

namespace mivo {

bool IsUtf8(std::string_view bytes);
// The character at `at` of text that IsUtf8 accepted; moves `at` past it.
char32_t NextUtf8(std::string_view text, std::size_t& at);

}  // namespace mivo
