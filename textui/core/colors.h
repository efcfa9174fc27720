// Named screen attributes: the background colour in the high four bits, the foreground in
// the low four (bit 7 is a bright background, as the toolkit's screen shows it).
#pragma once

#include <cstdint>

namespace mivo::Colors {

inline constexpr uint8_t BlackOnBlack      = 0x00;
inline constexpr uint8_t GreyOnBlack       = 0x07;
inline constexpr uint8_t WhiteOnBlack      = 0x0F;
inline constexpr uint8_t GreyOnBlue        = 0x17;
inline constexpr uint8_t YellowOnBlue      = 0x1E;
inline constexpr uint8_t WhiteOnBlue       = 0x1F;
inline constexpr uint8_t BlackOnGreen      = 0x20;
inline constexpr uint8_t WhiteOnGreen      = 0x2F;
inline constexpr uint8_t BlackOnCyan       = 0x30;
inline constexpr uint8_t YellowOnCyan      = 0x3E;
inline constexpr uint8_t WhiteOnCyan       = 0x3F;
inline constexpr uint8_t YellowOnRed       = 0x4E;
inline constexpr uint8_t WhiteOnRed        = 0x4F;
inline constexpr uint8_t BlackOnGrey       = 0x70;
inline constexpr uint8_t WhiteOnDarkGrey   = 0x8F;
inline constexpr uint8_t BlackOnWhite      = 0xF0;

}  // namespace mivo::Colors
