// A file that is removed when SIGINT, SIGTERM or SIGHUP ends the program, so that an
// interrupted write leaves no temporary file behind.
//
// The signal handler unlinks the file by a name kept ready beforehand (async-signal-safe:
// unlink(2), sigaction(2) and raise(3)), then ends the program by that signal as it would
// have ended without: the action the signal had before (the default, or a handler such as
// the terminal's) is put back and the signal raised again. A signal that was ignored stays
// ignored. Made and ended by one thread; a few may live at once.
#pragma once

#include <cstddef>
#include <string>

namespace mivo {

class RemovedOnSignal {
 public:
  // Keeps `name`; throws std::length_error when it is too long, std::overflow_error when
  // too many are kept.
  explicit RemovedOnSignal(const std::string& name);
  // The file is no longer removed by a signal.
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

  // The kept name, which a mkstemp(3) may complete in place: a signal that comes while it
  // does removes the file by whatever the name holds by then.
  char* Name();

 private:
  std::size_t slot_;
};

}  // namespace mivo
