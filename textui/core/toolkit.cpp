#include "textui/core/toolkit.h"

#include "platform/terminal/terminal_display.h"
#include "textui/core/global_keys.h"
#include "textui/core/module_state.h"
#include "textui/core/mouse.h"
#include "textui/core/screen.h"

namespace mivo {

Toolkit::Toolkit() : terminal_(std::make_unique<TerminalDisplay>()) {
  pc_ = std::make_unique<Pc>(*terminal_);
  Start();
}

Toolkit::Toolkit(Display& display) : pc_(std::make_unique<Pc>(display)) { Start(); }

// The modules in their order; the toolkit's own state starts afresh, so that a process
// can start the toolkit more than once (tests do).
void Toolkit::Start() {
  pc_->HoldOutput(true);
  InitScreenGeometry();
  InitMouse();
  InitScreen();
  ResetCoreState();
  InitGlobalKeys();
  pc_->HoldOutput(false);
}

// The exit actions, newest first: the screen's, then the mouse's.
Toolkit::~Toolkit() {
  ExitScreen();
  ExitMouse();
  ResetCoreState();
  pc_.reset();
}

}  // namespace mivo
