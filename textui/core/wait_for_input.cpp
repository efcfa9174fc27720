/*
 * Busy-polls until input arrives and clears neither MouseEventPending nor KeyPushed itself.
 */
#include "textui/core/wait_for_input.h"

#include "textui/core/key_code.h"
#include "textui/core/mouse.h"

namespace mivo {

void WaitForInput() {
  while (!MouseEventPending && !KeyPushed && !KeyPressed()) {
  }
}

}  // namespace mivo
