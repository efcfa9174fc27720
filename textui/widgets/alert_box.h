// AlertBox: a dialog centred on the screen, titled "!!! ALERT !!!", with one line of text
// and its Ok button; the mouse cursor is shown while it is up. Alert shows one and waits
// for Ok.
#pragma once

#include <cstdint>
#include <string_view>

#include "textui/dialogs/dialog.h"

namespace mivo {

class AlertBox : public Dialog {
 public:
  // The frame and the interior are drawn in the first attribute, the title in the second,
  // and the Ok button normal in the first and focused in the second.
  AlertBox(int16_t width, int16_t height, int16_t okX, int16_t okY, const AttrPair& first,
           const AttrPair& second, uint16_t typeNumber = 0);

  void Activate() override;
  void Remove() override;
  // The dialog's own end shows the mouse once more after its Remove; the count goes back
  // to what it was before the box.
  void Done(bool dispose = false) override;

  int16_t MouseShowCount = 0;  // taken when the box is shown
};

void Alert(std::string_view message);

}  // namespace mivo
