// The stand-in PC of the text front end: the text page, the video BIOS, the equipment
// word, the keyboard, the mouse driver and the runtime's text console, on one Display.
// One Pc is current at a time (the toolkit's start-up creates it). Its input pump shows
// the page's changed cells whenever the program waits for input, then hands keys to the
// keyboard and mouse reports to the mouse driver.
#pragma once

#include <vector>

#include "platform/terminal/display.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/mouse_driver.h"
#include "platform/terminal/text_console.h"
#include "platform/terminal/text_page.h"
#include "platform/terminal/video_bios.h"

namespace mivo {

class Pc {
 public:
  explicit Pc(Display& display);
  // Gives the display back; it shows the console transcript of the run.
  ~Pc();
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  static Pc& Current();

  TextPage& Page() { return page_; }
  VideoBios& Video() { return video_; }
  Keyboard& Keys() { return keyboard_; }
  MouseDriver& Mouse() { return mouse_; }
  TextConsole& Console() { return console_; }
  Display& Screen() { return display_; }

  // Shows what changed, then waits at most waitMs for input and delivers it: every key
  // that is there, and at most one mouse report (so a press and its release are seen
  // apart). Answers whether anything came.
  bool PumpInput(int waitMs);
  // Shows what changed without waiting for input.
  void Flush();
  // Shows the whole page again, where something else wrote over the display.
  void Repaint();
  // While held, nothing is shown: start-up polls the mouse before anything is drawn, and
  // showing the page then would only paint a blank screen.
  void HoldOutput(bool hold) { holding_ = hold; }
  void Beep() { display_.Beep(); }

 private:
  Display& display_;
  TextPage page_;
  VideoBios video_;
  Keyboard keyboard_;
  MouseDriver mouse_;
  TextConsole console_;
  std::vector<uint8_t> shownCells_;  // the page as the display last showed it
  CursorState shownCursor_;
  bool holding_ = false;
};

}  // namespace mivo
