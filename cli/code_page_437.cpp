/*
 * Turns code page 437 bytes into UTF-8 by table lookup: bytes below 128 pass through as they are,
 * control characters included, and each higher byte is replaced by the string at its place in the
 * table.
 */
#include "cli/code_page_437.h"

#include <array>

namespace mivo {

namespace {
// The characters of the bytes 128 to 255.
constexpr std::array<std::string_view, 128> UpperHalf = {
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç",
    "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù",
    "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º",
    "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖",
    "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟",
    "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫",
    "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ",
    "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈",
    "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0",
};
}  // namespace

std::string CodePage437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Where plain char is signed, bytes from 128 up are negative; as unsigned they compare and
    // index correctly: 0xE1 is 225, entry 97, "ß".
    auto byte = static_cast<unsigned char>(c);
    if (byte < 128)
      out += c;
    else
      out += UpperHalf[byte - 128];
  }
  return out;
}

}  // namespace mivo
