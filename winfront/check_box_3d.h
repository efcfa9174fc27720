// The main dialog's check boxes: auto check boxes that take the 3-D look on their own
// window and answer colour questions with the 3-D library's colours.
#pragma once

#include "platform/gui/check_box.h"

namespace mivo {

class CheckBox3d : public gui::CheckBox {
 public:
  using CheckBox::CheckBox;

  void SetupWindow() override;
  gui::ColorAnswer CtlColor() override;
  void SysColorChange() override;
};

}  // namespace mivo
