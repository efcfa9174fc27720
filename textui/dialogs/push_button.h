// PushButton: a one-line view showing its caption, which acts when it is clicked or when
// Enter is pressed on it; the focused button differs only by its attribute.
// CommandButton: a push button that reports its press to its Link through Notify.
#pragma once

#include <cstdint>
#include <string_view>

#include "textui/core/action_view.h"
#include "textui/core/look.h"

namespace mivo {

class PushButton : public ActionView {
 public:
  // Occupies columns x .. x + length(caption) - 1 of row y.
  PushButton(int16_t x, int16_t y, std::string_view caption, const ControlLook& look,
             bool trackPress, uint16_t typeNumber = 0);

  void Draw() override;
  void DrawSelected() override;

  uint8_t NormalAttr;
  uint8_t SelectedAttr;
};

// The command a CommandButton sends.
inline constexpr uint16_t CommandButtonPressed = 2000;

class CommandButton : public PushButton {
 public:
  CommandButton(int16_t x, int16_t y, std::string_view caption, const ControlLook& look,
                bool trackPress, BaseObject* link, uint16_t typeNumber = 0);

  // Notify (0, CommandButtonPressed, a pointer to a pointer that holds this button) to
  // Link; the receiver tells its buttons apart by that pointer.
  void Action() override;
};

}  // namespace mivo
