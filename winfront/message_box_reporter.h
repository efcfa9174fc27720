// How the engine speaks to the user of mivowf: message boxes owned by the main window.
// There is no console, so the option summary and listings are dropped.
#pragma once

#include "engine/reporter.h"
#include "platform/gui/dialog.h"

namespace mivo {

class MessageBoxReporter : public Reporter {
 public:
  explicit MessageBoxReporter(const gui::Dialog& owner) : owner_(owner) {}

  void Console(std::string_view text) override;
  void InputNotOpened(std::string_view name, bool aborting) override;
  void JobEnded(uint64_t lines, uint64_t pages) override;
  void Error(std::string_view message) override;

 private:
  const gui::Dialog& owner_;
};

}  // namespace mivo
