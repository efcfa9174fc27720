// How the engine speaks to the user of mivowf: message boxes owned by the main window.
// There is no console, so the option summary and listings are dropped; warnings go to
// standard error. The job runs as
// the window's work: Escape stops it.
#pragma once

#include "engine/reporter.h"
#include "platform/gui/dialog.h"
#include "platform/gui/stoppable_work.h"

namespace mivo {

class MessageBoxReporter : public Reporter {
 public:
  MessageBoxReporter(const gui::Dialog& owner, gui::StoppableWork& work)
      : owner_(owner), work_(work) {}

  void Console(std::string_view text) override;
  void InputNotOpened(std::string_view name, bool aborting) override;
  void JobEnded(uint64_t lines, uint64_t pages) override;
  void Error(std::string_view message) override;
  void Warning(std::string_view message) override;
  bool StopRequested() override;
  void JobStopped() override;

 private:
  const gui::Dialog& owner_;
  gui::StoppableWork& work_;
};

}  // namespace mivo
