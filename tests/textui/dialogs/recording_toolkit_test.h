// In-process toolkit tests on the headless display: a scripted keyboard and mouse, and
// every frame the program showed kept as lines of text.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/headless_display.h"
#include "tests/textui/test_looks.h"
#include "textui/core/key_code.h"
#include "textui/core/toolkit.h"
#include "textui/dialogs/check_box.h"
#include "textui/dialogs/dialog.h"
#include "textui/dialogs/dialog_state.h"

namespace mivo {

class RecordingDisplay : public HeadlessDisplay {
 public:
  using HeadlessDisplay::HeadlessDisplay;

  // One shown page: its rows as code page 437 text and their attributes.
  struct Frame {
    std::vector<std::string> Rows;
    std::vector<std::string> Attrs;
    uint8_t Attr(int column, int row) const { return uint8_t(Attrs[row][column]); }
    bool Shows(std::string_view text) const {
      for (const std::string& row : Rows)
        if (row.find(text) != std::string::npos) return true;
      return false;
    }
  };

  void Show(const TextPage& page, const CursorState& cursor) override {
    HeadlessDisplay::Show(page, cursor);
    Frame frame;
    for (int row = 0; row < page.Rows(); ++row) {
      std::string chars, attrs;
      for (int column = 0; column < page.Columns(); ++column) {
        chars += char(page.CharAt(column, row));
        attrs += char(page.AttrAt(column, row));
      }
      frame.Rows.push_back(chars);
      frame.Attrs.push_back(attrs);
    }
    Frames.push_back(std::move(frame));
  }

  // The first shown page with the text, or an empty frame.
  Frame FrameWith(std::string_view text) const {
    for (const Frame& frame : Frames)
      if (frame.Shows(text)) return frame;
    return {};
  }
  // The page now, in the same form.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < 25; ++row) rows.push_back(Text(0, row, 80));
    return rows;
  }

  // Keys by their key codes: characters as they are, extended keys by their scan codes.
  void Keys(std::initializer_list<KeyCode> keys) { Keys(std::vector<KeyCode>(keys)); }
  void Keys(const std::vector<KeyCode>& keys) {
    for (KeyCode key : keys) {
      if (key < 128)
        Key(key);
      else if (key >= 0xA7 && key <= 0xAA)
        ExtendedKey(uint8_t(key - 0x27));
      else
        ExtendedKey(uint8_t(key - 128));
    }
  }
  // The program polls the mouse while it tracks a press and after a click, and each poll
  // takes one report: every report is followed by copies of itself, which change nothing,
  // so that the input after it waits for the program to get there.
  void Mouse(uint16_t column, uint16_t row, uint16_t buttons) {
    for (int i = 0; i < 4; ++i) HeadlessDisplay::Mouse(column, row, buttons);
    lastColumn_ = column;
    lastRow_ = row;
  }
  void Click(uint16_t column, uint16_t row) {
    Mouse(column, row, 1);
    Mouse(column, row, 0);
  }
  // Keys are delivered together up to the next mouse report, and a pending click is
  // handled before pending keys: a report that changes nothing makes the program take the
  // keys before it first.
  void Pause() { Mouse(lastColumn_, lastRow_, 0); }

  // The last shown page with the text, or an empty frame.
  Frame LastFrameWith(std::string_view text) const {
    for (auto frame = Frames.rbegin(); frame != Frames.rend(); ++frame)
      if (frame->Shows(text)) return *frame;
    return {};
  }

  std::vector<Frame> Frames;

 private:
  uint16_t lastColumn_ = 0;
  uint16_t lastRow_ = 0;
};

// The buttons of the dialogs of these tests: Cancel, Reset and Ok on row 2, as in mivof.
inline constexpr DialogButtonPlaces Buttons{.Cancel = {2, 2}, .Reset = {9, 2}, .Ok = {15, 2}};
namespace test_looks {
inline constexpr CheckBoxLook Box{.CheckedMark = {Colors::GreyOnBlack, Colors::WhiteOnBlue},
                                  .UncheckedMark = {Colors::GreyOnBlack, Colors::WhiteOnBlue},
                                  .Selected = {Colors::BlackOnGrey, Colors::WhiteOnRed},
                                  .Normal = {Colors::GreyOnBlack, Colors::YellowOnBlue}};
}  // namespace test_looks

class RecordingToolkitTest : public ::testing::Test {
 protected:
  RecordingToolkitTest() { InitDialogs(); }
  // A test whose script ran out leaves the display refusing input; the toolkit's exit
  // actions still poll it.
  void TearDown() override {
    for (int i = 0; i < 8; ++i) display.Pause();
  }
  RecordingDisplay display{80, 25};
  Toolkit toolkit{display};
};

// One control in a dialog shaped as mivof's, focused first, then Ok, Reset and Cancel.
class ControlInDialogTest : public RecordingToolkitTest {
 protected:
  // Runs the dialog loop with the control added; answers whether it was accepted.
  bool Run(View& control) {
    AddControl(dialog, control);
    dialog.Activate();
    return dialog.Execute(0, 0);
  }
  Dialog dialog{ScreenRect{4, 1, 72, 18}, Buttons, "Test", test_looks::Dialog};
};

}  // namespace mivo
