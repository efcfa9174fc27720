#include "platform/terminal/key_translator.h"

#include <curses.h>

#include <cctype>

namespace mivo {

namespace {
ConsoleKey Extended(uint8_t scan) { return ConsoleKey{0, scan}; }

// Alt and a letter: scan codes by keyboard position.
constexpr uint8_t kAltLetter[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,  // a..m
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // n..z
};

// Function keys F1..F12 in four forms: plain, Shift, Ctrl, Alt.
constexpr uint8_t kFunctionBase[4] = {0x3B, 0x54, 0x5E, 0x68};
constexpr uint8_t kF11F12[4][2] = {{0x85, 0x86}, {0x87, 0x88}, {0x89, 0x8A}, {0x8B, 0x8C}};

std::optional<ConsoleKey> FunctionKey(int n) {
  // The terminal numbers them 1..12 plain, 13..24 Shift, 25..36 Ctrl, 37..48 Ctrl-Shift
  // (taken as Ctrl) and 49..60 Alt.
  if (n < 1 || n > 60) return std::nullopt;
  int group = (n - 1) / 12, key = (n - 1) % 12;
  int form = group == 0 ? 0 : group == 1 ? 1 : group <= 3 ? 2 : 3;
  if (key < 10) return Extended(uint8_t(kFunctionBase[form] + key));
  return Extended(kF11F12[form][key - 10]);
}
}  // namespace

std::optional<ConsoleKey> TranslateCursesKey(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(60)) return FunctionKey(code - KEY_F0);
  switch (code) {
    case KEY_UP: case KEY_SR: return Extended(0x48);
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
    case KEY_BTAB: return Extended(0x0F);
    case KEY_BACKSPACE: return ConsoleKey{8, 0};
    case KEY_ENTER: return ConsoleKey{13, 0};
    default: return std::nullopt;
  }
}

ConsoleKey TranslateCharacter(uint8_t c) {
  if (c == 127) return ConsoleKey{8, 0};  // the terminal's Backspace
  if (c == 10) return ConsoleKey{13, 0};  // Enter where the terminal sends a line feed
  return ConsoleKey{c, 0};
}

std::optional<ConsoleKey> TranslateAltCharacter(uint8_t c) {
  if (std::isalpha(c)) return Extended(kAltLetter[std::tolower(c) - 'a']);
  if (c >= '1' && c <= '9') return Extended(uint8_t(0x78 + c - '1'));
  if (c == '0') return Extended(0x81);
  if (c == '-') return Extended(0x82);
  if (c == '=') return Extended(0x83);
  if (c == 127 || c == 8) return Extended(0x0E);  // Alt-Backspace
  if (c == 13) return Extended(0x1C);             // Alt-Enter
  return std::nullopt;
}

ConsoleKey TranslateNamedKey(NamedKey key) {
  switch (key) {
    case NamedKey::CtrlLeft: return Extended(0x73);
    case NamedKey::CtrlRight: return Extended(0x74);
    case NamedKey::CtrlUp: return Extended(0x8D);
    case NamedKey::CtrlDown: return Extended(0x91);
    case NamedKey::CtrlHome: return Extended(0x77);
    case NamedKey::CtrlEnd: return Extended(0x75);
    case NamedKey::CtrlPgUp: return Extended(0x84);
    case NamedKey::CtrlPgDn: return Extended(0x76);
    case NamedKey::CtrlDel: return Extended(0x93);
    case NamedKey::AltLeft: return Extended(0x9B);
    case NamedKey::AltRight: return Extended(0x9D);
    case NamedKey::AltUp: return Extended(0x98);
    case NamedKey::AltDown: return Extended(0xA0);
  }
  return Extended(0);
}

}  // namespace mivo
