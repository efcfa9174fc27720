/*
 * Maps what ncurses delivers to console keys through fixed scan-code tables. Each kind of input
 * has its own entry point: key codes, plain bytes, characters beyond ASCII and bytes that follow
 * ESC. An empty optional means that the console has no such key, and the caller decides what
 * happens then. ModifiedKeySequences is used earlier, at start-up, to tie escape sequences to keys
 * that the key-code switch does not cover.
 */
#include "platform/terminal/key_translator.h"

#include <curses.h>

#include "platform/codepage/cp437.h"

#include <cctype>
#include <cstdio>
#include <utility>

namespace mivo {

namespace {
ConsoleKey Extended(uint8_t scan) { return ConsoleKey{0, scan}; }

// Alt and a letter: scan codes by keyboard position.
constexpr uint8_t AltLetter[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,  // a..m
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // n..z
};

// Function keys F1..F12 in four forms: plain, Shift, Ctrl, Alt.
constexpr uint8_t FunctionBase[4] = {0x3B, 0x54, 0x5E, 0x68};
// Kept apart because these scan codes do not continue the runs of F1 to F10: plain F10 is 0x3B + 9
// = 0x44, but F11 is 0x85.
constexpr uint8_t F11F12[4][2] = {{0x85, 0x86}, {0x87, 0x88}, {0x89, 0x8A}, {0x8B, 0x8C}};

std::optional<ConsoleKey> FunctionKey(int n) {
  // The terminal numbers them 1..12 plain, 13..24 Shift, 25..36 Ctrl, 37..48 Ctrl-Shift
  // (taken as Ctrl) and 49..60 Alt.
  if (n < 1 || n > 60) return std::nullopt;
  // Example: n = 27 gives group 2 and key 2, so form 2 (Ctrl) and scan 0x5E + 2 = 0x60, Ctrl-F3.
  // With n = 47, group 3 also becomes form 2, and key 10 picks 0x89, Ctrl-F11.
  int group = (n - 1) / 12, key = (n - 1) % 12;
  int form = group == 0 ? 0 : group == 1 ? 1 : group <= 3 ? 2 : 3;
  if (key < 10) return Extended(uint8_t(FunctionBase[form] + key));
  return Extended(F11F12[form][key - 10]);
}
}  // namespace

std::optional<ConsoleKey> TranslateCursesKey(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(60)) return FunctionKey(code - KEY_F0);
  switch (code) {
    // clang-format off
    case KEY_UP: case KEY_SR: return Extended(0x48);
    // Shifted cursor keys give the same scan code as the plain ones, so the program cannot tell
    // them apart.
    case KEY_DOWN: case KEY_SF: return Extended(0x50);
    case KEY_LEFT: case KEY_SLEFT: return Extended(0x4B);
    case KEY_RIGHT: case KEY_SRIGHT: return Extended(0x4D);
    case KEY_HOME: case KEY_SHOME: case KEY_A1: return Extended(0x47);
    case KEY_END: case KEY_SEND: case KEY_C1: return Extended(0x4F);
    case KEY_PPAGE: case KEY_SPREVIOUS: case KEY_A3: return Extended(0x49);
    case KEY_NPAGE: case KEY_SNEXT: case KEY_C3: return Extended(0x51);
    case KEY_B2: return Extended(0x4C);
    case KEY_IC: case KEY_SIC: return Extended(0x52);
    case KEY_DC: case KEY_SDC: return Extended(0x53);
    // clang-format on
    case KEY_BTAB: return Extended(0x0F);
    case KEY_BACKSPACE: return ConsoleKey{8, 0};
    case KEY_ENTER: return ConsoleKey{13, 0};
    default: return std::nullopt;
  }
}

ConsoleKey TranslateCharacter(uint8_t c) {
  if (c == 127) return ConsoleKey{8, 0};  // the terminal's Backspace
  if (c == 10) return ConsoleKey{13, 0};  // Enter where the terminal sends a line feed
  if (c == 3) return Extended(0x2D);      // Ctrl-C: Alt-X
  return ConsoleKey{c, 0};
}

std::optional<uint8_t> TypedCell(char32_t c) {
  uint8_t cell = UnicodeToCp437(c);
  // '?' is also the answer for a character without a code, so only a typed question mark may keep
  // it.
  if (cell == '?' && c != U'?') return std::nullopt;
  // Code page 437 has glyphs at the control codes too: the eighth note is 13 and would otherwise
  // read as Enter.
  if (cell < 0x20 || cell == 0x7F) return std::nullopt;
  return cell;
}

std::optional<ConsoleKey> TranslateAltCharacter(uint8_t c) {
  if (std::isalpha(c)) return Extended(AltLetter[std::tolower(c) - 'a']);
  // '1' gives 0x78 and '9' gives 0x80; '0' comes after '9' on the keyboard's digit row, hence 0x81
  // below.
  if (c >= '1' && c <= '9') return Extended(uint8_t(0x78 + c - '1'));
  if (c == '0') return Extended(0x81);
  if (c == '-') return Extended(0x82);
  if (c == '=') return Extended(0x83);
  if (c == 127 || c == 8) return Extended(0x0E);  // Alt-Backspace
  if (c == 13) return Extended(0x1C);             // Alt-Enter
  return std::nullopt;
}

const std::vector<KeySequence>& ModifiedKeySequences() {
  // xterm's modifier numbers: 2 Shift, 3 Alt, 5 Ctrl.
  struct Modified {
    const char* Final;  // what follows "ESC [" and the modifier: "1;%dP" style
    // The order here is Shift, Alt, Ctrl, unlike the Shift, Ctrl, Alt of the function key tables
    // above; a new row must follow this one.
    uint8_t Shift, Alt, Ctrl;
  };
  static constexpr Modified Keys[] = {
      {"1;%dP", 0x54, 0x68, 0x5E},  {"1;%dQ", 0x55, 0x69, 0x5F},  {"1;%dR", 0x56, 0x6A, 0x60},
      {"1;%dS", 0x57, 0x6B, 0x61},  {"15;%d~", 0x58, 0x6C, 0x62}, {"17;%d~", 0x59, 0x6D, 0x63},
      {"18;%d~", 0x5A, 0x6E, 0x64}, {"19;%d~", 0x5B, 0x6F, 0x65}, {"20;%d~", 0x5C, 0x70, 0x66},
      {"21;%d~", 0x5D, 0x71, 0x67}, {"23;%d~", 0x87, 0x8B, 0x89}, {"24;%d~", 0x88, 0x8C, 0x8A},
      {"1;%dA", 0x48, 0x98, 0x8D},  {"1;%dB", 0x50, 0xA0, 0x91},  {"1;%dC", 0x4D, 0x9D, 0x74},
      {"1;%dD", 0x4B, 0x9B, 0x73},  {"1;%dH", 0x47, 0x97, 0x77},  {"1;%dF", 0x4F, 0x9F, 0x75},
      {"5;%d~", 0x49, 0x99, 0x84},  {"6;%d~", 0x51, 0xA1, 0x76},  {"2;%d~", 0x52, 0xA2, 0x92},
      {"3;%d~", 0x53, 0xA3, 0x93},
  };
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<KeySequence> sequences = [] {
    std::vector<KeySequence> all;
    for (const Modified& key : Keys) {
      for (auto [modifier, scan] : {std::pair{2, key.Shift}, {3, key.Alt}, {5, key.Ctrl}}) {
        char bytes[16];
        // "1;%dP" with modifier 5 becomes ESC [1;5P, which is paired with 0x5E, Ctrl-F1.
        std::snprintf(bytes, sizeof bytes, key.Final, modifier);
        all.push_back(KeySequence{std::string("\033[") + bytes, Extended(scan)});
      }
    }
    return all;
  }();
  return sequences;
}

}  // namespace mivo
