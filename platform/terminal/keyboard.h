// The keyboard as the console offers it: a key-pressed test and a read that gives a
// character, or 0 followed by the scan code for an extended key. Keys come from the
// display through the PC's input pump; the key-pressed test waits briefly on the display
// instead of spinning.
#pragma once

#include <cstdint>
#include <deque>

namespace mivo {

class Pc;

class Keyboard {
 public:
  explicit Keyboard(Pc& pc) : pc_(pc) {}

  // A key is waiting. Shows the page first and waits up to a few milliseconds for input.
  bool KeyPressed();
  // A key is waiting already; nothing is shown and nothing waited for.
  bool HasKey() const { return !bytes_.empty(); }
  // Blocks until a key is there; an extended key reads as 0, then its scan code.
  uint8_t ReadKey();

  // Called by the input pump.
  void Add(uint8_t character, uint8_t scan);

 private:
  Pc& pc_;
  std::deque<uint8_t> bytes_;
};

}  // namespace mivo
