// ActionView: a view whose click is one call of Action, the method that buttons and
// scroll bars override.
#pragma once

#include "textui/core/view.h"

namespace mivo {

class ActionView : public View {
 public:
  ActionView(const ScreenRect& bounds, std::string_view caption, std::vector<uint8_t> image = {},
             std::vector<uint8_t> selectedImage = {}, bool trackPress = false,
             uint16_t typeNumber = 0);

  void Click(int16_t x, int16_t y) override;
  virtual void Action();
};

}  // namespace mivo
