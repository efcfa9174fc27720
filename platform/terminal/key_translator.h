// Terminal keys to console keys: ncurses key codes, escape sequences and characters become
// a character, or 0 and a DOS scan code for the extended keys (function keys with their
// Shift, Ctrl and Alt forms, cursor keys, Ins, Del, Shift-Tab, Ctrl-arrows, Alt-letters and
// Alt-digits); characters typed beyond ASCII become code page 437 cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mivo {

struct ConsoleKey {
  uint8_t Char = 0;  // 0 for an extended key
  uint8_t Scan = 0;
  bool operator==(const ConsoleKey&) const = default;
};

// The escape sequences that terminals of the xterm family send for keys with Shift, Ctrl
// or Alt (function keys, cursor keys, Home, End, PgUp, PgDn, Ins, Del), with the console
// key of each; TerminalDisplay teaches ncurses those that its terminal description lacks.
struct KeySequence {
  std::string Bytes;
  ConsoleKey Key;
};
const std::vector<KeySequence>& ModifiedKeySequences();

// A key that ncurses reported by its key code (KEY_F(n), KEY_LEFT, ...); nothing for a
// code the console does not have.
std::optional<ConsoleKey> TranslateCursesKey(int code);
// A character (byte) that came on its own. Ctrl-C, the break key, reads as Alt-X, the
// key that asks whether to end the program.
ConsoleKey TranslateCharacter(uint8_t c);
// The cell that a character typed beyond ASCII gives: its code page 437 code. Nothing for
// a character without one, or whose code is a control code: that would act as a key.
std::optional<uint8_t> TypedCell(char32_t c);
// ESC followed at once by this byte: the Alt form of a letter or digit, or nothing.
std::optional<ConsoleKey> TranslateAltCharacter(uint8_t c);

}  // namespace mivo
