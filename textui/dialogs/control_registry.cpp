/*
 * Hands out numbered entries for control identifiers: Register takes the lowest free entry and
 * Unregister gives it back, both on the one registry behind the free functions.
 */
#include "textui/dialogs/control_registry.h"

namespace mivo {

ControlRegistry::ControlRegistry() : entries_(InitialCapacity) {}

uint16_t ControlRegistry::Register(View* control, uint16_t id) {
  for (const Entry& entry : entries_) {
    if (entry.Used && entry.Id == id) return 0;
  }
  if (usedCount_ == Capacity()) entries_.resize(entries_.size() + Growth);
  // A full table has grown just above, so a free entry exists at or after the hint and the search
  // ends inside the vector. With 40 entries in use the hint is at most 41, and entry 41 is new.
  uint16_t number = freeHint_;
  while (entries_[number - 1].Used) ++number;
  entries_[number - 1] = Entry{id, control, true};
  ++usedCount_;
  // The hint moves past the entry taken only; entries below it are all in use.
  freeHint_ = static_cast<uint16_t>(number + 1);
  return number;
}

bool ControlRegistry::Unregister(View*, uint16_t id) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (!entry.Used || entry.Id != id) continue;
    entry.Used = false;
    --usedCount_;
    const auto number = static_cast<uint16_t>(i + 1);
    if (number < freeHint_) freeHint_ = number;
    return true;
  }
  return false;
}

ControlRegistry& Registry() {
  static ControlRegistry registry;
  return registry;
}

uint16_t RegisterControl(View* control, uint16_t id) { return Registry().Register(control, id); }

bool UnregisterControl(View* control, uint16_t id) { return Registry().Unregister(control, id); }

}  // namespace mivo
