// The toolkit started on a headless 80 x 25 colour page, for the widget tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/terminal/headless_display.h"
#include "textui/core/mouse.h"
#include "textui/core/toolkit.h"
#include "textui/widgets/widget_state.h"
#include "tests/textui/test_looks.h"

namespace mivo {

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
  std::string Text(int column, int row, int length) const {
    return display.Text(column, row, length);
  }

  HeadlessDisplay display{80, 25};
  std::unique_ptr<Toolkit> toolkit;
};

}  // namespace mivo
