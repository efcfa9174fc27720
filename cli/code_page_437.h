// The DOS code page 437 shown on a UTF-8 terminal.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

// The text with every byte from 128 up replaced by its character in UTF-8; the bytes
// below 128 stay as they are.
std::string CodePage437ToUtf8(std::string_view text);

}  // namespace mivo
