// What the bytes of a text are, as far as its columns go.
#pragma once

#include <cstdint>

namespace mivo {

enum class TextKind : uint8_t {
  Ascii,  // no byte above 127 (codes aside): bytes and characters are the same
  Utf8,   // valid UTF-8 with a multi-byte character: measured in clusters of characters
  Other,  // not valid UTF-8: the bytes of a code page, measured in bytes
};

}  // namespace mivo
