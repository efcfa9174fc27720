#include "platform/output/signal_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iterator>
#include <system_error>
#include <utility>

namespace mivo {

namespace {

constexpr int GuardedSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr char Quit = 0;  // tells the watcher that the guard ends

// What the handler may touch: set before the handlers go in, read-only while they are in.
struct sigaction previousActions[std::size(GuardedSignals)];
bool guarded[std::size(GuardedSignals)];
std::atomic<int> caughtSignal{0};
// One pipe for the whole run, never closed, so a late handler never writes into a
// descriptor that has since been reused. Both ends are non-blocking.
int signalPipe[2] = {-1, -1};

void PutBackPreviousActions() {
  for (std::size_t i = 0; i < std::size(GuardedSignals); ++i)
    if (guarded[i]) ::sigaction(GuardedSignals[i], &previousActions[i], nullptr);
}

// Async-signal-safe: an atomic exchange, write(2), sigaction(2) and raise(3).
void OnSignal(int signal) {
  const int savedErrno = errno;
  if (caughtSignal.exchange(signal) == 0) {
    const char number = static_cast<char>(signal);
    [[maybe_unused]] ssize_t written = ::write(signalPipe[1], &number, 1);
  } else {
    // Asked again while the job is being cancelled: end now, on the previous terms.
    PutBackPreviousActions();
    ::raise(signal);  // delivered when this handler returns
  }
  errno = savedErrno;
}

void OpenPipeOnce() {
  static const int failure = ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0 ? 0 : errno;
  if (failure != 0) throw std::system_error(failure, std::generic_category(), "signal pipe");
}

// Reads one byte of the pipe, waiting for it; -1 when the pipe fails.
int ReadByte() {
  for (;;) {
    char byte;
    ssize_t n = ::read(signalPipe[0], &byte, 1);
    if (n == 1) return static_cast<unsigned char>(byte);
    if (n < 0 && errno != EAGAIN && errno != EINTR) return -1;
    pollfd wait{signalPipe[0], POLLIN, 0};
    ::poll(&wait, 1, -1);
  }
}

sigset_t GuardedSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : GuardedSignals) sigaddset(&set, signal);
  return set;
}

void DrainPipe() {
  char bytes[64];
  while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

SignalGuard::SignalGuard(std::function<void()> action) : action_(std::move(action)) {
  OpenPipeOnce();
  DrainPipe();  // bytes of signals that came after an earlier guard had ended
  caughtSignal = 0;
  // The signals reach the watcher alone (it unblocks them), so they never interrupt the
  // thread that runs the job, whatever call it is in.
  const sigset_t guardedSet = GuardedSet();
  pthread_sigmask(SIG_BLOCK, &guardedSet, &savedMask_);
  try {
    watcher_ = std::thread(&SignalGuard::Watch, this);
  } catch (const std::system_error&) {
    pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
    throw;
  }
  struct sigaction handler {};
  handler.sa_handler = OnSignal;
  handler.sa_flags = SA_RESTART;
  handler.sa_mask = guardedSet;
  for (std::size_t i = 0; i < std::size(GuardedSignals); ++i) {
    ::sigaction(GuardedSignals[i], nullptr, &previousActions[i]);
    guarded[i] = previousActions[i].sa_handler != SIG_IGN;
    if (guarded[i]) ::sigaction(GuardedSignals[i], &handler, nullptr);
  }
}

SignalGuard::~SignalGuard() {
  PutBackPreviousActions();
  pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
  // Behind the number of a signal caught until now, so the watcher still acts on it.
  [[maybe_unused]] ssize_t written = ::write(signalPipe[1], &Quit, 1);
  watcher_.join();
  // A handler that ran as the guard ended may have written its number too late.
  if (int late = caughtSignal.exchange(0); late != 0 && !acted_) ::raise(late);
}

bool SignalGuard::Caught() { return caughtSignal != 0; }

void SignalGuard::Watch() {
  const sigset_t guardedSet = GuardedSet();
  pthread_sigmask(SIG_UNBLOCK, &guardedSet, nullptr);

  const int signal = ReadByte();
  if (signal <= 0) return;
  acted_ = true;
  action_();
  PutBackPreviousActions();
  ::raise(signal);  // ends the program unless the previous action lets it go on
}

}  // namespace mivo
