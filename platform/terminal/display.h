// The narrow interface between the stand-in PC and whatever shows its text page: a real
// terminal (TerminalDisplay) or an in-memory page for tests (HeadlessDisplay). A display
// reports the video hardware it stands for, shows the page's changed cells and the cursor,
// and delivers input events one at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/text_page.h"

namespace mivo {

// What the video BIOS and the equipment word answer about the display.
struct VideoHardware {
  bool HasDisplayCombination = true;  // video service 1A00h is supported
  uint8_t DisplayCode = 8;            // its active display code (8 = VGA colour)
  bool HasEga = true;                 // video service 12h/10h answers
  bool EgaMono = false;               // that service's BH
  uint8_t BytesPerChar = 16;          // video service 1130h's CX
  uint16_t EquipmentWord = 0x0020;    // interrupt 11h; bits 4-5 the initial video mode
  uint8_t Columns = 80;               // the page
  uint8_t Rows = 25;
};

// A VGA whose page has the given size: colour, or monochrome. The character height is the
// one of the VGA text mode of that many rows (16 where no mode has them).
inline VideoHardware VgaHardware(uint8_t columns, uint8_t rows, bool mono) {
  VideoHardware hardware;
  hardware.DisplayCode = mono ? 7 : 8;
  hardware.EquipmentWord = mono ? 0x0030 : 0x0020;
  hardware.BytesPerChar = rows == 50 ? 8 : rows == 28 ? 14 : 16;
  hardware.Columns = columns;
  hardware.Rows = rows;
  return hardware;
}

// The hardware cursor: position on the page (0-based) and scan-line shape. Bit 5 of
// FirstLine hides it.
struct CursorState {
  uint8_t Column = 0;
  uint8_t Row = 0;
  uint8_t FirstLine = 6;
  uint8_t LastLine = 7;
  bool Hidden() const { return (FirstLine & 0x20) != 0; }
};

// One piece of input. A key is a character (Char != 0) or an extended key (Char == 0 and
// the DOS scan code in Scan). A mouse report gives the cell and the buttons now held
// (bit 0 left, bit 1 right, bit 2 middle).
struct InputEvent {
  enum class Kind : uint8_t { Key, Mouse, Resize };
  Kind What = Kind::Key;
  uint8_t Char = 0;
  uint8_t Scan = 0;
  uint16_t Column = 0;
  uint16_t Row = 0;
  uint16_t Buttons = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  virtual VideoHardware Hardware() const = 0;
  // A mouse driver is installed.
  virtual bool HasMouse() const { return true; }
  // Shows the page and the cursor; only what changed since the last call needs to go out.
  virtual void Show(const TextPage& page, const CursorState& cursor) = 0;
  // Waits at most waitMs milliseconds (0: does not wait) for one input event.
  virtual bool Poll(InputEvent& event, int waitMs) = 0;
  virtual void Beep() = 0;
  // Something else wrote to the terminal (a job's pages on standard output): paint the
  // whole page again, on a cleared terminal.
  virtual void Repaint() {}
  // The PC's page and the console text of the run, for the life of the PC: a display may
  // read them between calls (to show the transcript when the program dies from a signal).
  virtual void Attach(const TextPage& page, const std::string& transcript) {
    (void)page;
    (void)transcript;
  }
  // The program ends: give the user's terminal back and show what the program wrote to
  // its console while the page was up (lines ending with '\n').
  virtual void Leave(std::string_view transcript) = 0;
};

}  // namespace mivo
