/*
 * Runs a one-line prompt under an output area inside a framed window. Each Execute call hands the
 * field the current history, lets it edit, then reads the key that ended the edit to decide
 * whether the line is entered. OutX and OutY carry the output position from one call to the next,
 * since the console window is set anew each time. Moving, drawing and resizing the window take the
 * field along.
 */
#include "textui/widgets/log_window.h"

#include <algorithm>

#include "textui/core/console.h"
#include "textui/core/mouse.h"
#include "textui/core/object_type.h"
#include "textui/core/screen.h"
#include "textui/core/text_state.h"
#include "textui/widgets/pick_dialog.h"

namespace mivo {

std::string LogInputLine::HistoryHook(const std::string& text) {
  return HistoryQuery(text, History);
}

LogWindow::LogWindow(std::string_view title, const ScreenRect& bounds, std::string_view prompt,
                     const WindowLook& look, uint16_t typeNumber)
    : FramedWindow(title, bounds, WithFrame(look, SingleFrame, TitleTopCentre), 20, 4,
                   TypeOr(typeNumber, ObjectType::LogWindow)),
      Prompt(prompt),
      InputLine(static_cast<int16_t>(bounds.X1 + 1), static_cast<int16_t>(bounds.Y2 - 1), "",
                static_cast<uint8_t>(bounds.X2 - bounds.X1 - 2), "loginput",
                ControlLook{look.Interior, look.Title}, ObjectType::LogInputLine) {}

LogWindow::~LogWindow() { StringNode::FreeList(HistoryList); }

// With Bounds rows 0 to 10, the frame takes rows 0 and 10 and the field row 9, which leaves rows 1
// to 8 for output.
ScreenRect LogWindow::OutputArea() const {
  return ScreenRect{static_cast<int16_t>(Bounds.X1 + 1), static_cast<int16_t>(Bounds.Y1 + 1),
                    static_cast<int16_t>(Bounds.X2 - 1), static_cast<int16_t>(Bounds.Y2 - 2)};
}

void LogWindow::Draw() {
  FramedWindow::Draw();
  InputLine.Background.clear();
  InputLine.Shown = false;
  InputLine.Show();
}

void LogWindow::MoveBy(int16_t dx, int16_t dy) {
  if (TopWindow != this) return;
  FramedWindow::MoveBy(dx, dy);
  // The qualified call runs View's own MoveBy, past any override in the field's class.
  InputLine.View::MoveBy(dx, dy);
}

void LogWindow::AddToHistory(const std::string& text) {
  auto* node = new StringNode(text, text.size());
  StringNode::InsertBefore(HistoryList, node);
  // Only the first line turns the field's history on, so the test has to come before HistoryList
  // takes the new node.
  if (!HistoryList) EnableHistory(InputLine);
  HistoryList = node;
}

bool LogWindow::Execute(int16_t x, int16_t y) {
  SavedTextState state;
  FullScreenTextWindow();
  TextConsole& console = Console();
  // The same cells as OutputArea, counted from 1: Bounds rows 0 to 10 give console rows 2 to 9.
  console.Window(Bounds.X1 + 2, Bounds.Y1 + 2, Bounds.X2, Bounds.Y2 - 1);
  console.TextAttr = InteriorAttr;
  // Set on each call because every entered line puts a new node at the head of the list.
  InputLine.History = HistoryList;
  InputLine.Click(x, y);
  bool answer = true;
  KeyCode key = ReadKeyCode();
  if (key == Key::Tab || key == Key::Enter) {
    std::string text;
    InputLine.GetText(text);
    if (!text.empty()) {
      console.GotoXY(OutX, OutY);
      {
        MouseHidden hidden;
        console.Write(Prompt);
        console.WriteLine(text);
        // Runs with the console still set to the output area, so what it writes follows the echo
        // and counts in the position saved below.
        answer = ProcessLine(text);
      }
      AddToHistory(text);
      // An empty line writes nothing, so the output position stays where it was.
      OutX = static_cast<uint8_t>(console.WhereX());
      OutY = static_cast<uint8_t>(console.WhereY());
    }
  } else {
    PushKey(key);
    answer = false;
  }
  return answer;
}

bool LogWindow::ProcessLine(const std::string& /*text*/) { return true; }

void LogWindow::PlaceCursor() {
  FramedWindow::PlaceCursor();
  FullScreenTextWindow();
  // Bounds count from 0 and GotoXY from 1, hence the added ones.
  Console().GotoXY(InputLine.Bounds.X1 + 1, InputLine.Bounds.Y1 + 1);
  NormalCursor();
}

void LogWindow::ShowHelp() {
  TextConsole& console = Console();
  console.WriteLine();
  console.WriteLine(" Floating Log Window Specific Keys : ");
  console.WriteLine();
  console.WriteLine("  F5:History   End:Fld-End   Home:Fld-Home");
  console.WriteLine(" A-K:Erase EOF   \x1A:Right        \x1B:Left");
}

// The field stays one row high on the new last interior row and takes the new width.
void LogWindow::ResizeBy(int16_t dx, int16_t dy) {
  if (TopWindow != this) return;
  InputLine.Hide();
  InputLine.SelectedImage.clear();
  for (ScreenRect* rect : {&InputLine.Bounds, &InputLine.HitRect}) {
    rect->X2 = static_cast<int16_t>(rect->X2 + dx);
    rect->Y1 = rect->Y2 = static_cast<int16_t>(rect->Y2 + dy);
  }
  InputLine.ImageSize = static_cast<uint16_t>(InputLine.Bounds.Width() * 2);
  InputLine.MaxLen = static_cast<uint8_t>(InputLine.MaxLen + dx);
  std::string text;
  InputLine.GetText(text);
  SetText(InputLine, text);
  FramedWindow::ResizeBy(dx, dy);
  ScreenRect area = OutputArea();
  // A smaller area pulls the position back inside: OutY 12 in an area 8 high becomes 8, while
  // growth leaves it alone. The area is taken from Bounds, so this has to follow the resize of the
  // window.
  OutX = static_cast<uint8_t>(std::min<int>(OutX, area.Width()));
  OutY = static_cast<uint8_t>(std::min<int>(OutY, area.Height()));
}

void LogWindow::Done(bool dispose) {
  Prompt.clear();
  StringNode::FreeList(HistoryList);
  // The destructor frees the list too, so the pointer must not go on naming freed nodes.
  HistoryList = nullptr;
  InputLine.Hide();
  FramedWindow::Done(dispose);
}

}  // namespace mivo
