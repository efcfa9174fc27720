// The console's output state as the toolkit uses it: the current attribute and text window
// saved on a stack, the full-screen text window, and writing at a position.
#pragma once

#include <cstdint>
#include <string_view>

namespace mivo {

void PushTextState();
void PopTextState();  // the stack must not be empty
void FullScreenTextWindow();
// Start-up: an empty stack.
void ClearTextStates();
// The current attribute and text window saved for as long as the guard lives: whatever the
// code in its scope changes, they come back when it ends, also on an exception.
class SavedTextState {
 public:
  SavedTextState() { PushTextState(); }
  ~SavedTextState() { PopTextState(); }
  SavedTextState(const SavedTextState&) = delete;
  SavedTextState& operator=(const SavedTextState&) = delete;
};

// Writes the text (code page 437) at the 1-based column and row of the screen in the
// attribute, with the mouse hidden; the console's attribute and text window stay as they
// were.
void WriteOnScreen(int column, int row, std::string_view text, uint8_t attribute);

// Moves the console cursor to the 1-based column and row of the text window and writes the
// text (code page 437) with the current attribute.
void WriteAt(int column, int row, std::string_view text);

}  // namespace mivo
