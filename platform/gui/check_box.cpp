/*
 * Reads and sets the check state through the Qt widget, which must exist by then.
 */
#include "platform/gui/check_box.h"

#include <QCheckBox>
#include <cstring>

namespace mivo::gui {

bool CheckBox::Checked() const { return static_cast<QCheckBox*>(Widget())->isChecked(); }

void CheckBox::SetChecked(bool checked) { static_cast<QCheckBox*>(Widget())->setChecked(checked); }

void CheckBox::Transfer(std::byte* entry, TransferDirection direction) {
  uint16_t state;
  if (direction == TransferDirection::GetData) {
    state = Checked() ? 1 : 0;
    // Copied as bytes: entries are packed without padding, so this one may be unaligned.
    std::memcpy(entry, &state, sizeof state);
  } else {
    std::memcpy(&state, entry, sizeof state);
    SetChecked(state != 0);
  }
}

}  // namespace mivo::gui
