// Lets a print job be cancelled at the spooler when the program is told to end.
//
// While a guard lives, SIGINT, SIGTERM and SIGHUP first run its action and then end the
// program by that signal, as they would have without the guard: the action they had
// before (the default, or a handler such as the terminal's, which restores the screen)
// is put back and the signal raised again. A signal that was ignored stays ignored.
//
// The action talks to the spooler, which a signal handler cannot do safely, so the
// handler only writes the signal's number into a pipe; a thread of the guard reads it,
// runs the action and raises the signal. The thread that makes the guard (and must end
// it) blocks the three signals meanwhile, so they reach the guard's thread alone and never
// interrupt the job; that thread goes on undisturbed until the action is done. A second
// signal while the action runs ends the program at once. One guard at a time.
#pragma once

#include <signal.h>

#include <functional>
#include <thread>

namespace mivo {

class SignalGuard {
 public:
  explicit SignalGuard(std::function<void()> action);
  // Puts the previous actions back. A signal caught just before is still acted on.
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // A signal arrived: the action runs or has run, and the program is about to end.
  static bool Caught();

 private:
  void Watch();

  std::function<void()> action_;
  sigset_t savedMask_;  // of the thread that made the guard
  bool acted_ = false;  // the watcher ran the action (read after it has ended)
  std::thread watcher_;
};

}  // namespace mivo
