// textui-demo: opens each of the toolkit's further widgets on the terminal so that a
// person can try them. With no argument it shows a menu; an argument opens one widget
// directly and ends the program when it is closed:
//   expr, redirect, capture, list, pick, alert, framed
// In the log windows F5 picks an earlier line, Alt-K clears the field, F1 shows the keys,
// F3 or the [■] control closes the window, F9 or the [↕] control resizes it, Shift-F9
// moves it, Esc closes it too.
#include <cstring>
#include <string>
#include <string_view>

#include "base/program_exit.h"
#include "textui/core/colors.h"
#include "textui/core/console.h"
#include "textui/core/key_code.h"
#include "textui/core/mouse.h"
#include "textui/core/screen.h"
#include "textui/core/screen_rects.h"
#include "textui/core/text_state.h"
#include "textui/core/toolkit.h"
#include "textui/core/wait_for_input.h"
#include "textui/core/window.h"
#include "textui/dialogs/dialog.h"
#include "textui/dialogs/dialog_state.h"
#include "textui/dialogs/key_help.h"
#include "textui/widgets/alert_box.h"
#include "textui/widgets/command_lines.h"
#include "textui/widgets/expression_line.h"
#include "textui/widgets/framed_window.h"
#include "textui/widgets/list_window.h"
#include "textui/widgets/pick_dialog.h"
#include "textui/widgets/widget_state.h"

namespace mivo {
namespace {

constexpr WindowLook DemoLook{.FrameStyle = DoubleFrame,
                              .Frame = {Colors::GreyOnBlack, Colors::WhiteOnBlue},
                              .Interior = {Colors::GreyOnBlack, Colors::YellowOnBlue},
                              .Title = {Colors::BlackOnGrey, Colors::WhiteOnRed},
                              .Spare = {},
                              .TitlePos = TitleTopCentre};

// A mouse press on a frame control presses it.
bool ClickFrameControl(FramedWindow& window) {
  for (auto* node = window.FrameControls; node; node = node->Next) {
    View& control = *node->Control;
    if (control.HitTest(static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY))) {
      MouseEventPending = false;
      control.TrackClick(static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY));
      return true;
    }
  }
  return false;
}

// Runs a framed window until it is closed. A log window waits for its input itself; for
// the others a mouse press goes to the frame controls, or to a list window's list. The
// keys the window gives back: its frame controls' keys, F1 shows the key help, Shift-F9
// moves the window, Esc closes it.
void RunWindow(FramedWindow& window) {
  MouseHandlerScope handler(MouseEvent::LeftPressed | MouseEvent::RightPressed);
  window.Activate();
  bool waitsItself = dynamic_cast<LogWindow*>(&window) != nullptr;
  while (window.InStack()) {
    if (!waitsItself) {
      WaitForInput();
      if (!KeyPushed && MouseEventPending) {
        if (ClickFrameControl(window)) continue;
        if (!dynamic_cast<ListWindow*>(&window)) {
          MouseEventPending = false;
          continue;
        }
        PushKey(Key::MouseClick);
      }
    }
    window.Execute(0, 0);
    if (!window.InStack() || !KeyPushed) continue;
    KeyCode key = ReadKeyCode();
    if (window.FindFrameControlByKey(key)) {
      PushKey(key);
      window.HandleFrameKey();
    } else if (key == Key::ClickOutside || key == Key::MouseClick) {
      if (MouseEventPending && !ClickFrameControl(window)) MouseEventPending = false;
    } else if (key == Key::F1) {
      GlobalKeyHelp();
    } else if (key == Key::ShiftF9) {
      window.Move(0, 0);
    } else if (key == Key::Esc) {
      window.Close();
    }
  }
}

// A framed window whose interior says what it can do.
class FramedDemoWindow : public FramedWindow {
 public:
  FramedDemoWindow()
      : FramedWindow("Framed window with frame controls", ScreenRect{12, 4, 60, 15}, DemoLook, 24,
                     5) {}
  void DrawInterior() override {
    SavedTextState state;
    ClientArea();
    Console().TextAttr = InteriorAttr;
    int row = 2;
    for (const char* line : {"F3 or [\xFE]: close", "F9 or [\x12]: resize with the arrows,",
                             "   then Enter (or Esc)", "Shift-F9: move"}) {
      Console().GotoXY(3, row++);
      Console().Write(line);
    }
  }
};

// The list window of the demo: Enter chooses, Ins marks; the marked items are shown when
// the window closes.
class DemoListWindow : public ListWindow {
 public:
  using ListWindow::ListWindow;
  void ProcessChoice(const std::string& text) override { Alert("Chosen: " + text); }
  void Done(bool dispose) override {
    if (List)
      List->ForEachMarked(
          [this](const std::string& text) { Marked += (Marked.empty() ? "" : ", ") + text; });
    ListWindow::Done(dispose);
  }
  std::string Marked;
};

void OpenListWindow() {
  constexpr MarkListLook MonthsLook{
      .Normal = {Colors::GreyOnBlack, Colors::YellowOnBlue},
      .Current = {Colors::BlackOnGrey, Colors::WhiteOnRed},
      .Marked = {Colors::BlackOnGrey, Colors::WhiteOnGreen},
      .CurrentInactive = {Colors::WhiteOnBlack, Colors::YellowOnCyan}};
  auto* list = new MarkList(0, 0, 22, 10, MonthsLook, true);
  for (const char* month : {"January", "February", "March", "April", "May", "June", "July",
                            "August", "September", "October", "November", "December"})
    list->AddItem(month);
  auto* enter = new PushButton(0, 0, "", ControlLook{DemoLook.Frame, DemoLook.Title}, true);
  DemoListWindow window("Months", ScreenRect{20, 5, 44, 17}, list, enter, DemoLook);
  RunWindow(window);
  Alert(window.Marked.empty() ? std::string("No month marked") : "Marked: " + window.Marked);
}

void OpenPickDialog() {
  // A history, newest first.
  StringNode* history = nullptr;
  StringNode* oldest = nullptr;
  for (const char* line : {"ls -l", "date", "echo hello", "uname -a", "df -h", "pwd", "who",
                           "printf 'a\\tb\\n'", "cal", "id"}) {
    auto* node = new StringNode(line, 0);
    StringNode::InsertAfter(oldest, node);
    if (!history) history = node;
    oldest = node;
  }
  std::string picked = HistoryQuery("(nothing picked)", history);
  StringNode::FreeList(history);
  Alert("Picked: " + picked);
}

void Open(std::string_view name) {
  const ScreenRect logBounds{4, 3, 72, 20};
  if (name == "expr") {
    ExpressionLine window("Expression line", logBounds, "", DemoLook);
    RunWindow(window);
  } else if (name == "redirect") {
    RedirectCommandLine window("Command line (redirected)", logBounds, "$ ", DemoLook);
    RunWindow(window);
  } else if (name == "capture") {
    CaptureCommandLine window("Command line (captured)", logBounds, "$ ", DemoLook);
    RunWindow(window);
  } else if (name == "list") {
    OpenListWindow();
  } else if (name == "pick") {
    OpenPickDialog();
  } else if (name == "alert") {
    Alert("This is an alert box: press Enter");
  } else if (name == "framed") {
    FramedDemoWindow window;
    RunWindow(window);
  }
}

// clang-format off
constexpr const char* MenuEntries[][2] = {
    {"expr", "Expression line"},        {"redirect", "Command line, output redirected"},
    {"capture", "Command line, output captured"}, {"list", "List window with marks"},
    {"pick", "Select list in the pick dialog"},   {"alert", "Alert box"},
    {"framed", "Framed window with its controls"},
};
// clang-format on

void RunMenu() {
  Window menu("MIVO widgets", ScreenRect{20, 6, 60, 17}, DemoLook);
  menu.Activate();
  {
    SavedTextState state;
    menu.ClientArea();
    Console().TextAttr = menu.InteriorAttr;
    for (int i = 0; i < 7; ++i) {
      Console().GotoXY(3, 2 + i);
      Console().Write(std::to_string(i + 1) + "  " + MenuEntries[i][1]);
    }
    Console().GotoXY(3, 10);
    Console().Write("Esc  Quit");
  }
  for (;;) {
    KeyCode key = ReadKeyCode();
    if (key == Key::Esc || key == Key::AltX || key == 'q') break;
    if (key >= '1' && key <= '7') Open(MenuEntries[key - '1'][0]);
  }
  menu.Close();
}

}  // namespace
}  // namespace mivo

int main(int argc, char** argv) {
  try {
    mivo::Toolkit toolkit;
    mivo::InitDialogs();
    mivo::ResetWidgetState();
    mivo::ClearAttr = mivo::Colors::GreyOnBlack;
    mivo::ClearRect(mivo::ScreenRect{0, 0, static_cast<int16_t>(mivo::MaxCol),
                                     static_cast<int16_t>(mivo::MaxRow)});
    mivo::MouseShown shown;
    if (argc > 1)
      mivo::Open(argv[1]);
    else
      mivo::RunMenu();
  } catch (const mivo::ProgramExit& exit) {
    return exit.Code;
  }
  return mivo::ExitCode::Normal;
}
