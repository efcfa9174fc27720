// Starting and stopping the toolkit. The constructor starts the stand-in PC on a display
// (the real terminal, or one the caller gives, such as a HeadlessDisplay) and the modules
// in their order: screen geometry, mouse, screen, global keys. The destructor runs the
// exit actions, newest first (cursor to the last row and normal cursor shape, mouse
// reset), and gives the terminal back, where the run's console text is then shown. Also on
// unwinding (ProgramExit), so every way out restores the terminal.
#pragma once

#include <memory>

#include "platform/terminal/display.h"
#include "platform/terminal/pc.h"

namespace mivo {

class Toolkit {
 public:
  Toolkit();  // on the terminal; throws ProgramExit when it cannot be used
  explicit Toolkit(Display& display);
  ~Toolkit();
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

 private:
  void Start();
  std::unique_ptr<Display> terminal_;
  std::unique_ptr<Pc> pc_;
};

}  // namespace mivo
