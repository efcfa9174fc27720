/*
 * Puts the core's globals back to their start-up values, directly or through the function of the
 * module that holds them.
 */
#include "textui/core/module_state.h"

#include "textui/core/colors.h"
#include "textui/core/global_keys.h"
#include "textui/core/key_code.h"
#include "textui/core/screen.h"
#include "textui/core/screen_services.h"
#include "textui/core/text_state.h"
#include "textui/core/window.h"

namespace mivo {

void ResetCoreState() {
  // Only the two pointers are cleared here; no window is closed or freed.
  BottomWindow = nullptr;
  TopWindow = nullptr;
  BottomReserve = 0;
  KeyPushed = false;
  PushedKey = 0;
  ClearChar = ' ';
  ClearAttr = Colors::GreyOnBlack;
  ResetWindowCascade();
  ClearTextStates();
  TerminationHook = nullptr;
  HelpHook = nullptr;
}

}  // namespace mivo
