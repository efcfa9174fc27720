// The display on a real terminal through ncursesw: code page 437 shown as Unicode, the 16
// foreground and 8 (bright: 16) background colours, the cursor's shape and visibility,
// keys and xterm mouse reports. It reports a VGA colour adapter whose page is the
// terminal's size, or a monochrome one when the terminal has no colours or NO_COLOR is
// set; a terminal smaller than 80 x 25 is refused. The terminal is given back in its
// normal state on every way out: Leave, the destructor, exit(), and the signals INT,
// TERM, HUP and the crash signals.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/terminal/display.h"

namespace mivo {

class TerminalDisplay : public Display {
 public:
  // Takes over the terminal of standard input and output. Writes a message to standard
  // error and throws ProgramExit{ExitCode::Usage} when there is no terminal or it is
  // smaller than 80 x 25.
  TerminalDisplay();
  ~TerminalDisplay() override;

  VideoHardware Hardware() const override { return hardware_; }
  void Show(const TextPage& page, const CursorState& cursor) override;
  bool Poll(InputEvent& event, int waitMs) override;
  void Beep() override;
  void KeepTranscript(const std::string* transcript) override;
  void Leave(std::string_view transcript) override;
  void Suspend() override;
  void Resume() override;

 private:
  struct Curses;
  std::unique_ptr<Curses> curses_;
  VideoHardware hardware_;
};

}  // namespace mivo
