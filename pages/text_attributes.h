// The state of the printer's current font as the PCL stream sets it: what a character
// is drawn with. Everything a page needs of the font selection, nothing more.
#pragma once

#include <cstdint>

namespace mivo {

// How the bytes from 128 up are read when a line is not UTF-8.
enum class SymbolSet : uint8_t {
  Pc8,     // ESC ( 10U: code page 437, the printer's default here
  Latin1,  // ESC ( 0N: ISO 8859-1
};

// The width and structure parts of a PCL style value (posture + 4 width + 32 structure).
enum class PrintWidth : uint8_t { Normal, Condensed, Expanded };
enum class CharacterStructure : uint8_t { Solid, Outline, Inline, Shadowed, OutlineShadowed };

struct TextAttributes {
  bool Bold = false;    // stroke weight above medium
  bool Italic = false;  // posture italic
  bool Underline = false;
  bool Proportional = false;  // spacing
  PrintWidth Width = PrintWidth::Normal;
  CharacterStructure Structure = CharacterStructure::Solid;
  SymbolSet Symbols = SymbolSet::Pc8;
  uint16_t Height = 1200;  // point size in hundredths, for proportional spacing

  bool operator==(const TextAttributes&) const = default;
};

// How much wider than normal print a character of the width is.
constexpr double WidthScale(PrintWidth width) {
  switch (width) {
    case PrintWidth::Condensed: return 0.6;  // the width of compressed print
    case PrintWidth::Expanded: return 2.0;   // the width of double-width print
    default: return 1.0;
  }
}

}  // namespace mivo
