// The display on a real terminal: ncursesw sets the terminal up and reads keys and xterm
// mouse reports; the page's changed cells go out through an AnsiRenderer (code page 437 as
// Unicode, 16 foreground and 16 background colours or their 8-colour and monochrome
// forms, the cursor's shape and visibility). It reports a VGA colour adapter whose page is the
// terminal's size, or a monochrome one when the terminal has no colours or NO_COLOR is
// set; a terminal smaller than 80 x 25, or one that cannot place the cursor, is refused.
// The terminal is given back in its normal state on every way out: Leave, the
// destructor, exit(), the signals INT, TERM, HUP and the crash signals, and the terminal's
// end (a hang-up, an error or the end of its input), which ends the program as SIGHUP
// does whatever its inherited action. The console transcript goes out in the terminal's
// encoding: UTF-8, or ASCII where the locale is not UTF-8.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/terminal/display.h"

namespace mivo {

class TerminalDisplay : public Display {
 public:
  // Takes over the terminal of standard input and output. Writes a message to standard
  // error and throws ProgramExit{ExitCode::Usage} when there is no terminal, or it is
  // smaller than 80 x 25 or cannot place the cursor.
  TerminalDisplay();
  ~TerminalDisplay() override;

  VideoHardware Hardware() const override { return hardware_; }
  void Show(const TextPage& page, const CursorState& cursor) override;
  bool Poll(InputEvent& event, int waitMs) override;
  void Beep() override;
  void Repaint() override;
  void Attach(const TextPage& page, const std::string& transcript) override;
  void Leave(std::string_view transcript) override;

 private:
  struct Curses;
  std::unique_ptr<Curses> curses_;
  VideoHardware hardware_;
};

}  // namespace mivo
