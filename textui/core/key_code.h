// Key codes: one byte per key. A character gives its code; an extended key (the console's
// 0 and scan code s) gives (s + 128) mod 256, except scan codes 80h..83h, which give
// s + 27h. One key can be pushed back for the next reader.
#pragma once

#include <cstdint>

namespace mivo {

using KeyCode = uint8_t;

namespace Key {
inline constexpr KeyCode Backspace = 8;
inline constexpr KeyCode Tab = 9;
inline constexpr KeyCode Enter = 13;
inline constexpr KeyCode Esc = 27;
inline constexpr KeyCode ShiftTab = 143;
inline constexpr KeyCode AltK = 165;
inline constexpr KeyCode AltX = 173;
inline constexpr KeyCode F1 = 187;
inline constexpr KeyCode F2 = 188;
inline constexpr KeyCode F3 = 189;
inline constexpr KeyCode F5 = 191;
inline constexpr KeyCode F6 = 192;
inline constexpr KeyCode F9 = 195;
inline constexpr KeyCode F10 = 196;
inline constexpr KeyCode Home = 199;
inline constexpr KeyCode Up = 200;
inline constexpr KeyCode PgUp = 201;
inline constexpr KeyCode Left = 203;
inline constexpr KeyCode Right = 205;
inline constexpr KeyCode End = 207;
inline constexpr KeyCode Down = 208;
inline constexpr KeyCode PgDn = 209;
inline constexpr KeyCode Ins = 210;
inline constexpr KeyCode Del = 211;
inline constexpr KeyCode ShiftF9 = 220;
inline constexpr KeyCode ClickOutside = 254;  // pushed back only: a click outside a field
inline constexpr KeyCode MouseClick = 255;    // pushed back only: a mouse click is pending
}  // namespace Key

extern bool KeyPushed;
extern KeyCode PushedKey;

// The key code of an extended key's scan code.
KeyCode FoldScanCode(uint8_t scan);
// Blocks until a key is there, unless one was pushed back.
KeyCode ReadKeyCode();
void PushKey(KeyCode code);  // a second push overwrites the first
// Discards the pushed key and the type-ahead.
void FlushKeys();
// Discards the type-ahead; a pushed key stays.
void FlushTypeAhead();
// The console's key-pressed test (waits briefly on the terminal).
bool KeyPressed();

}  // namespace mivo
