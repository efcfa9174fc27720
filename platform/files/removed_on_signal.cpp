/*
 * Keeps the names in a fixed static table, which the signal handler can walk without allocating or
 * locking. A constructor claims a free slot, copies the name and arms the slot last; the
 * destructor disarms it before giving it up. The first live object installs the handlers, and the
 * end of the last one puts the earlier actions back.
 */
#include "platform/files/removed_on_signal.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <stdexcept>

namespace mivo {

namespace {

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t SlotCount = 8;

struct Slot {
  std::atomic<bool> Armed{false};  // the handler removes the file named
  bool Taken = false;
  char Name[PATH_MAX];
};
static_assert(std::atomic<bool>::is_always_lock_free);

Slot slots[SlotCount];
std::size_t taken = 0;
// What the handler may touch besides the slots: set before the handlers go in.
struct sigaction previousActions[std::size(EndingSignals)];
bool handled[std::size(EndingSignals)];

void PutBackPreviousActions() {
  for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
    if (handled[i]) ::sigaction(EndingSignals[i], &previousActions[i], nullptr);
}

void OnSignal(int signal) {
  for (Slot& slot : slots)
    if (slot.Armed.load()) ::unlink(slot.Name);
  PutBackPreviousActions();
  ::raise(signal);  // delivered, on the previous terms, when this handler returns
}

void InstallHandlers() {
  struct sigaction handler {};
  handler.sa_handler = OnSignal;
  handler.sa_flags = SA_RESTART;
  sigemptyset(&handler.sa_mask);
  // All three signals are blocked while the handler runs, so a second one cannot interrupt the
  // unlinking.
  for (int signal : EndingSignals) sigaddset(&handler.sa_mask, signal);
  for (std::size_t i = 0; i < std::size(EndingSignals); ++i) {
    ::sigaction(EndingSignals[i], nullptr, &previousActions[i]);
    // A signal ignored beforehand, as SIGHUP is under nohup, gets no handler, and the false entry
    // keeps the restoring away from it.
    handled[i] = previousActions[i].sa_handler != SIG_IGN;
    if (handled[i]) ::sigaction(EndingSignals[i], &handler, nullptr);
  }
}

}  // namespace

RemovedOnSignal::RemovedOnSignal(const std::string& name) : slot_(0) {
  // PATH_MAX bytes must also hold the terminating zero, so the longest name kept has PATH_MAX - 1.
  if (name.size() >= PATH_MAX) throw std::length_error("name too long");
  while (slot_ < SlotCount && slots[slot_].Taken) ++slot_;
  if (slot_ == SlotCount) throw std::overflow_error("too many files to remove on a signal");
  Slot& slot = slots[slot_];
  slot.Taken = true;
  std::memcpy(slot.Name, name.c_str(), name.size() + 1);
  if (taken++ == 0) InstallHandlers();
  // Armed once the name is whole, so the handler never unlinks a half-copied one.
  slot.Armed = true;
}

RemovedOnSignal::~RemovedOnSignal() {
  Slot& slot = slots[slot_];
  slot.Armed = false;
  slot.Taken = false;
  if (--taken == 0) PutBackPreviousActions();
}

char* RemovedOnSignal::Name() { return slots[slot_].Name; }

}  // namespace mivo
