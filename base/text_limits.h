// The limits on texts that every part of the system shares.
#pragma once

#include <cstddef>

namespace mivo {

// The longest text a setting, an input line or a window title holds: a Pascal string.
inline constexpr std::size_t MaxTextLength = 255;

}  // namespace mivo
