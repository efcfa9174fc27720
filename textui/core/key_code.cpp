/*
 * Reads keys as one-byte codes, with a single pushed-back key that ReadKeyCode returns before it
 * asks the keyboard.
 */
#include "textui/core/key_code.h"

#include "platform/terminal/pc.h"

namespace mivo {

bool KeyPushed = false;
KeyCode PushedKey = 0;

KeyCode FoldScanCode(uint8_t scan) {
  // Adding 80h here would wrap to 0..3; 27h gives 167..170 instead. Other codes take the plain
  // sum: 3Bh + 80h = 187, F1.
  if (scan >= 0x80 && scan <= 0x83) return KeyCode(scan + 0x27);
  return KeyCode(scan + 0x80);
}

KeyCode ReadKeyCode() {
  if (KeyPushed) {
    KeyPushed = false;
    return PushedKey;
  }
  Keyboard& keyboard = Pc::Current().Keys();
  uint8_t c = keyboard.ReadKey();
  if (c != 0) return c;
  return FoldScanCode(keyboard.ReadKey());
}

void PushKey(KeyCode code) {
  KeyPushed = true;
  PushedKey = code;
}

void FlushTypeAhead() {
  Keyboard& keyboard = Pc::Current().Keys();
  while (keyboard.KeyPressed()) keyboard.ReadKey();
}

void FlushKeys() {
  KeyPushed = false;
  FlushTypeAhead();
}

// Asks the keyboard alone, so a pushed key does not count.
bool KeyPressed() { return Pc::Current().Keys().KeyPressed(); }

}  // namespace mivo
