/*
 * Keeps keys as a queue of bytes in which an extended key takes two entries, so after a 0 the next
 * ReadKey finds the scan code waiting; the display is pumped only while the queue is empty.
 */
#include "platform/terminal/keyboard.h"

#include "platform/terminal/pc.h"

namespace mivo {

namespace {
constexpr int KeyWaitMs = 20;  // the key-pressed test's wait on the display
constexpr int BlockingWaitMs = 1000;
}  // namespace

bool Keyboard::KeyPressed() {
  if (bytes_.empty()) pc_.PumpInput(KeyWaitMs);
  return !bytes_.empty();
}

uint8_t Keyboard::ReadKey() {
  while (bytes_.empty()) pc_.PumpInput(BlockingWaitMs);
  uint8_t b = bytes_.front();
  bytes_.pop_front();
  return b;
}

void Keyboard::Add(uint8_t character, uint8_t scan) {
  bytes_.push_back(character);
  if (character == 0) bytes_.push_back(scan);
}

}  // namespace mivo
