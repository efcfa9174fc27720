// Start-up of the dialog module (its state is listed in core/module_state.h).
#pragma once

namespace mivo {

// Alt-X asks the termination question, F1 outside a dialog shows the general key help,
// key help is enabled, no dialog is active and the control registry is empty again.
void InitDialogs();

}  // namespace mivo
