// The toolkit started on a headless 80 x 25 colour page, for the widget tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/terminal/headless_display.h"
#include "tests/textui/test_looks.h"
#include "textui/core/action_view.h"
#include "textui/core/key_code.h"
#include "textui/core/mouse.h"
#include "textui/core/toolkit.h"
#include "textui/widgets/widget_state.h"

namespace mivo {

// An action view that counts its presses: the target or Enter view of a list.
class CountingButton : public ActionView {
 public:
  CountingButton() : ActionView(ScreenRect{0, 0, 5, 0}, "target") {}
  void Action() override { ++Presses; }
  int Presses = 0;
};

class WidgetTest : public testing::Test {
 protected:
  WidgetTest() : toolkit(std::make_unique<Toolkit>(display)) {
    ResetWidgetState();
    InstallMouseHandler(MouseEvent::LeftPressed | MouseEvent::RightPressed);
  }

  // A left click at the cell, taken up by the toolkit's mouse handler.
  void PressAt(int column, int row) {
    display.Click(static_cast<uint16_t>(column), static_cast<uint16_t>(row));
    while (!MouseEventPending) AnyButtonDown();
  }
  // Runs the view's input loop over the extended keys (scan codes), then Tab, which ends
  // it and comes back pushed.
  void RunKeysThenTab(View& view, std::initializer_list<uint8_t> scans) {
    for (uint8_t scan : scans) display.ExtendedKey(scan);
    display.Key(Key::Tab);
    view.Click(0, 0);
    ASSERT_TRUE(KeyPushed);
    EXPECT_EQ(ReadKeyCode(), Key::Tab);
  }
  std::string Text(int column, int row, int length) const {
    return display.Text(column, row, length);
  }

  HeadlessDisplay display{80, 25};
  std::unique_ptr<Toolkit> toolkit;
};

}  // namespace mivo
