// A small full-screen program of the toolkit for the real-terminal tests and the
// benchmark: three framed windows with shadows on a blue page.
//   arrow keys   move the top window by one cell
//   Shift-F9     move it interactively (arrows, then Enter or Esc)
//   F6           activate the bottom window
//   F3           close the top window
//   a left click activates the window under the mouse; while the button is held the
//   bottom row shows where the mouse is, and where it was let go
//   x            ends with exit code 3 (through ProgramExit)
//   q, Esc       ends normally
// The bottom row shows the code of the last key. Console text of the run goes through
// WriteRun, so it is shown on the terminal after the program ends.
#include <cstdio>
#include <string>

#include "base/program_exit.h"
#include "textui/core/colors.h"
#include "textui/core/console.h"
#include "textui/core/global_keys.h"
#include "textui/core/key_code.h"
#include "textui/core/mouse.h"
#include "textui/core/screen.h"
#include "textui/core/screen_rects.h"
#include "textui/core/text_state.h"
#include "textui/core/toolkit.h"
#include "textui/core/window.h"

namespace {

using namespace mivo;

void ShowStatus(const std::string& text) {
  HideMouse();
  PushTextState();
  FullScreenTextWindow();
  Console().TextAttr = 0x70;
  std::string line = text;
  line.resize(40, ' ');
  WriteAt(1, ScreenRows, line);
  PopTextState();
  ShowMouse();
}

std::string Cell(uint16_t x, uint16_t y) {
  return std::to_string(x / 8) + "," + std::to_string(y / 8);
}

// The window under a mouse click, from the top of the stack down; then the mouse is
// followed until the button is let go.
void RouteClick() {
  MouseEventPending = false;
  bool hit = false;
  for (Window* w = TopWindow; w && !hit; w = w->Prev)
    hit = w->HandleClick(int16_t(MouseX), int16_t(MouseY));
  if (!hit) ShowStatus("click outside");
  std::string at = Cell(MouseX, MouseY);
  while (AnyButtonDown()) {
    std::string now = Cell(GetMouseX(), GetMouseY());
    if (now != at) ShowStatus("drag " + now);
    at = now;
  }
  ShowStatus("release " + Cell(GetMouseX(), GetMouseY()));
}

int Run() {
  Toolkit toolkit;
  ClearAttr = 0x17;
  ClearRect(ScreenRect{0, 0, int16_t(MaxCol), int16_t(MaxRow)});
  auto look = [](uint8_t frameStyle, uint8_t frame, uint8_t interior, uint8_t titlePos) {
    return WindowLook{.FrameStyle = frameStyle,
                      .Frame = {Colors::GreyOnBlack, frame},
                      .Interior = {Colors::GreyOnBlack, interior},
                      .Title = {Colors::BlackOnGrey, Colors::WhiteOnRed},
                      .Spare = {},
                      .TitlePos = titlePos};
  };
  Window first("First", ScreenRect{2, 1, 31, 10},
               look(DoubleFrame, Colors::WhiteOnBlue, Colors::YellowOnBlue, TitleTopCentre));
  Window second("Second", ScreenRect{20, 6, 54, 16},
                look(SingleFrame, Colors::WhiteOnCyan, Colors::BlackOnCyan, TitleTopCentre));
  Window third("Third", ScreenRect{40, 3, 70, 12},
               look(DoubleFrame, Colors::WhiteOnGreen, Colors::BlackOnGreen, TitleTopLeft));
  for (Window* w : {&first, &second, &third}) w->Activate();
  Console().WriteRun("window fixture started\n");
  ShowMouse();
  InstallMouseHandler(MouseEvent::LeftPressed);
  ShowStatus("ready");
  for (;;) {
    if (MouseEventPending) {
      RouteClick();
      continue;
    }
    if (!KeyPressed() && !KeyPushed) continue;
    KeyCode key = ReadKeyCode();
    switch (key) {
      case 'q':
      case Key::Esc:
        HideMouse();
        Console().WriteRun("window fixture ended\n");
        return 0;
      case 'x': Console().WriteRun("window fixture ends with code 3\n"); throw ProgramExit{3};
      case Key::Right:
        if (TopWindow) TopWindow->MoveBy(1, 0);
        break;
      case Key::Left:
        if (TopWindow) TopWindow->MoveBy(-1, 0);
        break;
      case Key::Up:
        if (TopWindow) TopWindow->MoveBy(0, -1);
        break;
      case Key::Down:
        if (TopWindow) TopWindow->MoveBy(0, 1);
        break;
      case Key::F6:
      case Key::F3:
      case Key::ShiftF9: RunGlobalKey(key); break;
      default: break;
    }
    ShowStatus("key " + std::to_string(key));
  }
}

}  // namespace

int main() {
  try {
    return Run();
  } catch (const ProgramExit& exit) {
    return exit.Code;
  }
}
