// StackAside: the window stack and the running dialog put aside for as long as the guard
// lives. A box that runs over the screen as it is (a confirmation, a key help, a history
// query, a form's dialog) starts on an empty stack with no dialog running, and the stack
// and the dialog that were there come back when it ends, also when the program ends from
// inside it.
#pragma once

#include "textui/core/window.h"
#include "textui/dialogs/dialog.h"

namespace mivo {

class StackAside {
 public:
  StackAside() : top_(TopWindow), bottom_(BottomWindow), dialog_(ActiveDialog) {
    TopWindow = nullptr;
    BottomWindow = nullptr;
    ActiveDialog = nullptr;
  }
  ~StackAside() {
    ActiveDialog = dialog_;
    TopWindow = top_;
    BottomWindow = bottom_;
  }
  StackAside(const StackAside&) = delete;
  StackAside& operator=(const StackAside&) = delete;

 private:
  Window* top_;
  Window* bottom_;
  Dialog* dialog_;
};

}  // namespace mivo
