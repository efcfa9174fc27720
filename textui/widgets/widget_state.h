// The widgets' state (listed in core/module_state.h) as a fresh program has it.
#pragma once

namespace mivo {

// Values written with two decimals, no pick made, the calculator's variables zero.
void ResetWidgetState();

}  // namespace mivo
