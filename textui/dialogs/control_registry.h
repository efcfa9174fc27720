// The control registry: a generated form enters each of its controls under a numeric
// identifier for as long as the control exists, so that no two live controls share an
// identifier (a second one is refused). Entering a control only reserves its identifier;
// nothing looks controls up by identifier yet.
#pragma once

#include <cstdint>
#include <vector>

namespace mivo {

class View;

class ControlRegistry {
 public:
  static constexpr uint16_t InitialCapacity = 40;
  static constexpr uint16_t Growth = 10;

  ControlRegistry();

  // The entry number taken (from 1), or 0 when `id` is already registered.
  uint16_t Register(View* control, uint16_t id);
  // True when an entry with `id` was found and freed; `control` is not consulted.
  bool Unregister(View* control, uint16_t id);

  uint16_t Capacity() const { return static_cast<uint16_t>(entries_.size()); }
  uint16_t UsedCount() const { return usedCount_; }

 private:
  struct Entry {
    uint16_t Id = 0;
    View* Control = nullptr;
    bool Used = false;
  };

  std::vector<Entry> entries_;  // entry n is entries_[n - 1]
  uint16_t usedCount_ = 0;
  uint16_t freeHint_ = 1;  // no free entry lies below this number
};

// The program's registry, created at start-up with 40 free entries.
ControlRegistry& Registry();

uint16_t RegisterControl(View* control, uint16_t id);
bool UnregisterControl(View* control, uint16_t id);

}  // namespace mivo
