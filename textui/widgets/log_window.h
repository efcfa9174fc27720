// LogWindow, the "Floating Log Window": a framed window with a one-line input field on its
// last interior row and a scrolling output area above it. Every entered line is echoed
// behind the prompt, handed to ProcessLine and kept in a history (newest first) that F5
// in the field offers in the "History Query" pick dialog.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "textui/dialogs/input_line.h"
#include "textui/widgets/framed_window.h"
#include "textui/widgets/string_node.h"

namespace mivo {

// The input field of a log window: F5 picks a line of the history it is handed.
class LogInputLine : public InputLine {
 public:
  using InputLine::InputLine;
  std::string HistoryHook(const std::string& text) override;

  const StringNode* History = nullptr;  // handed over by the window before each edit
};

class LogWindow : public FramedWindow {
 public:
  // The field fills the last interior row; the output area is the interior above it.
  // The field is drawn in the interior attribute, and focused in the title attribute. The
  // window has a single frame and its title centred, whatever the look says.
  LogWindow(std::string_view title, const ScreenRect& bounds, std::string_view prompt,
            const WindowLook& look, uint16_t typeNumber = 0);
  ~LogWindow() override;

  void Done(bool dispose = false) override;
  void MoveBy(int16_t dx, int16_t dy) override;
  void Draw() override;
  // One key interaction: edits the field; Enter or Tab enter its line. Any other key that
  // ends the edit is pushed back, and the answer is false.
  bool Execute(int16_t x, int16_t y) override;
  void PlaceCursor() override;
  void ShowHelp() override;
  void ResizeBy(int16_t dx, int16_t dy) override;
  virtual bool ProcessLine(const std::string& text);

  // The output area in 0-based screen cells.
  ScreenRect OutputArea() const;

  std::string Prompt;
  LogInputLine InputLine;
  uint8_t OutX = 1, OutY = 1;  // where the next output goes, 1-based in the output area
  StringNode* HistoryList = nullptr;

 private:
  void AddToHistory(const std::string& text);
};

}  // namespace mivo
