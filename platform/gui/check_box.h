// An auto check box: a click toggles it. Its transfer entry is its 16-bit check state,
// 1 when checked.
#pragma once

#include "platform/gui/control.h"

namespace mivo::gui {

class CheckBox : public Control {
 public:
  using Control::Control;

  ControlKind Kind() const override { return ControlKind::CheckBox; }
  std::size_t TransferSize() const override { return sizeof(uint16_t); }
  void Transfer(std::byte* entry, TransferDirection direction) override;

  bool Checked() const;
  void SetChecked(bool checked);
};

}  // namespace mivo::gui
