/*
 * Keeps the console's attribute and text window on a linked stack whose newest node owns the older
 * ones. WriteOnScreen builds on it: it saves the state, widens the window to the whole screen,
 * writes, and lets its guards undo the changes. The cursor position is not part of a saved state.
 */
#include "textui/core/text_state.h"

#include <cassert>
#include <memory>

#include "textui/core/console.h"
#include "textui/core/mouse.h"
#include "textui/core/screen.h"

namespace mivo {

namespace {
struct TextStateNode {
  uint8_t Attr;
  uint8_t Left, Top, Right, Bottom;  // 0-based
  std::unique_ptr<TextStateNode> Older;
};
std::unique_ptr<TextStateNode> textStates;
}  // namespace

void PushTextState() {
  TextConsole& console = Console();
  // The new node takes over the old stack as Older, which leaves textStates empty until the node
  // is stored in it.
  auto node = std::make_unique<TextStateNode>(
      TextStateNode{console.TextAttr, uint8_t(console.WindowLeft() - 1),
                    uint8_t(console.WindowTop() - 1), uint8_t(console.WindowRight() - 1),
                    uint8_t(console.WindowBottom() - 1), std::move(textStates)});
  textStates = std::move(node);
}

void PopTextState() {
  assert(textStates);
  TextConsole& console = Console();
  console.TextAttr = textStates->Attr;
  // The edges are stored 0-based and the console counts from 1, hence the + 1 on each.
  console.Window(textStates->Left + 1, textStates->Top + 1, textStates->Right + 1,
                 textStates->Bottom + 1);
  textStates = std::move(textStates->Older);
}

// Drops the nodes one at a time without applying them to the console.
void ClearTextStates() {
  while (textStates) textStates = std::move(textStates->Older);
}

void FullScreenTextWindow() { Console().Window(1, 1, ScreenCols, ScreenRows); }

void WriteOnScreen(int column, int row, std::string_view text, uint8_t attribute) {
  // The guards end in reverse order, so the text state is back before the mouse cursor is shown
  // again.
  MouseHidden hidden;
  SavedTextState state;
  // With the window at the full screen, column and row count from the screen's corner.
  FullScreenTextWindow();
  Console().TextAttr = attribute;
  WriteAt(column, row, text);
}

void WriteAt(int column, int row, std::string_view text) {
  Console().GotoXY(column, row);
  Console().Write(text);
}

}  // namespace mivo
