/*
 * Resets the dialog module's shared state and installs its two hooks; the help hook tests
 * KeyHelpEnabled at each call, so help windows do not nest.
 */
#include "textui/dialogs/dialog_state.h"

#include "textui/core/global_keys.h"
#include "textui/dialogs/confirm.h"
#include "textui/dialogs/control_registry.h"
#include "textui/dialogs/dialog.h"
#include "textui/dialogs/key_help.h"

namespace mivo {

void InitDialogs() {
  ActiveDialog = nullptr;
  KeyHelpEnabled = true;
  Registry() = ControlRegistry();
  TerminationHook = AskTermination;
  HelpHook = [] {
    if (KeyHelpEnabled) GlobalKeyHelp();
  };
}

}  // namespace mivo
