// Work that runs for long inside a handler of a dialog, such as a formatting job. While
// it runs the dialog keeps painting, what the user does to the dialog is dropped, so that
// no other handler can start inside it, and Escape asks the work to stop. Windows of their
// own, such as a message box the work shows, answer as usual.
#pragma once

#include <chrono>
#include <memory>

namespace mivo::gui {

class Dialog;

class StoppableWork {
 public:
  // How often the dialog gets to run while the work asks StopRequested.
  static constexpr std::chrono::milliseconds PollInterval{40};

  explicit StoppableWork(Dialog& dialog);
  ~StoppableWork();
  StoppableWork(const StoppableWork&) = delete;
  StoppableWork& operator=(const StoppableWork&) = delete;

  // Whether the user pressed Escape. The work asks often: the answer costs a look at the
  // clock, and lets the dialog paint and hear the keyboard once a PollInterval has passed.
  bool StopRequested();

 private:
  class InputFilter;

  Dialog& dialog_;
  std::unique_ptr<InputFilter> filter_;
  std::chrono::steady_clock::time_point lastPoll_;
};

}  // namespace mivo::gui
