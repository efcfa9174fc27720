// An in-memory display for in-process tests: a page of a given size with the video
// hardware a test chooses, keys and mouse events from a script, and the page read back as
// lines of text (UTF-8) and attributes. Reading past the script's end throws
// HeadlessInputExhausted instead of waiting for ever.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/display.h"

namespace mivo {

struct HeadlessInputExhausted : std::runtime_error {
  HeadlessInputExhausted() : std::runtime_error("the scripted input has run out") {}
};

class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(uint8_t columns = 80, uint8_t rows = 25);
  HeadlessDisplay(const VideoHardware& hardware);

  // Video hardware to report: a colour VGA page of the given size, a monochrome one, or
  // any other answers.
  static VideoHardware Vga(uint8_t columns = 80, uint8_t rows = 25, bool mono = false);

  // Script: characters, extended keys (DOS scan codes), text, mouse reports (cell and the
  // buttons held afterwards: bit 0 left, bit 1 right, bit 2 middle), a terminal resize.
  void Key(uint8_t character);
  void ExtendedKey(uint8_t scan);
  void Type(std::string_view text);
  void Mouse(uint16_t column, uint16_t row, uint16_t buttons);
  // A left click: press and release at the cell.
  void Click(uint16_t column, uint16_t row);
  bool ScriptDone() const { return script_.empty(); }
  // Without a mouse driver (before the toolkit starts).
  void SetMousePresent(bool present) { mousePresent_ = present; }

  // What is on the page now (after the program ended: as it was then).
  std::vector<std::string> Lines() const;                   // UTF-8, one per row
  std::string Line(int row) const;                          // UTF-8
  std::string Text(int column, int row, int length) const;  // code page 437
  uint8_t CharAt(int column, int row) const;
  uint8_t AttrAt(int column, int row) const;
  const CursorState& Cursor() const { return cursor_; }  // as last shown
  int Beeps() const { return beeps_; }
  int Shows() const { return shows_; }
  std::string_view LeftTranscript() const { return transcript_; }
  bool Left() const { return left_; }

  VideoHardware Hardware() const override { return hardware_; }
  bool HasMouse() const override { return mousePresent_; }
  void Show(const TextPage& page, const CursorState& cursor) override;
  bool Poll(InputEvent& event, int waitMs) override;
  void Beep() override { ++beeps_; }
  void Leave(std::string_view transcript) override;
  void Attach(const TextPage& page, const std::string& transcript) override;

 private:
  VideoHardware hardware_;
  std::deque<InputEvent> script_;
  const TextPage* page_ = nullptr;
  std::vector<uint8_t> cells_;  // the page as it was when the program ended
  uint8_t columns_, rows_;
  CursorState cursor_;
  int idlePolls_ = 0;
  int beeps_ = 0;
  int shows_ = 0;
  std::string transcript_;
  bool left_ = false;
  bool mousePresent_ = true;
};

}  // namespace mivo
