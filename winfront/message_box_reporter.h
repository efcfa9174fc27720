// How the engine speaks to the user of mivowf: message boxes owned by the main window.
// There is no console, so the option summary and listings are dropped; warnings go to
// standard error. The job runs as the window's work: Escape stops it. An outside text in
// a box (a name) is shown as the user's UTF-8 when it is valid UTF-8 and as code page 437
// otherwise, with its control characters shown instead of acting (ShownText).
#pragma once

#include "engine/reporter.h"
#include "platform/gui/dialog.h"
#include "platform/gui/stoppable_work.h"

namespace mivo {

// The box "MIVO Error!" with the message, owned by `owner`.
void ShowErrorBox(const gui::Dialog& owner, const Message& message);

class MessageBoxReporter : public Reporter {
 public:
  MessageBoxReporter(const gui::Dialog& owner, gui::StoppableWork& work)
      : owner_(owner), work_(work) {}

  using Reporter::Console;
  void Console(const Message& text) override;
  void InputNotOpened(std::string_view name, bool aborting) override;
  void JobEnded(uint64_t lines, uint64_t pages) override;
  void Error(const Message& message) override;
  void Warning(const Message& message) override;
  bool StopRequested() override;
  void JobStopped() override;

 private:
  const gui::Dialog& owner_;
  gui::StoppableWork& work_;
};

}  // namespace mivo
