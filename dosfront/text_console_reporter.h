// The reporter of mivof: every message of a run goes to the toolkit's text console, at the
// console's cursor, and into the run's transcript, which stays on the terminal after the
// program ends. The engine's texts are UTF-8 (names, header and footer texts) with code
// page 437 bytes of its own; the console shows them as cells. While the job runs, Esc and
// Ctrl-C stop it: the keyboard is looked at between lines, a few times a second, and
// other keys and clicks meanwhile are dropped.
#pragma once

#include <chrono>

#include "engine/reporter.h"

namespace mivo {

class TextConsoleReporter : public ConsoleReporter {
 public:
  void Console(std::string_view text) override;
  bool StopRequested() override;
  void JobStopped() override;

 private:
  std::chrono::steady_clock::time_point lastLook_;
};

}  // namespace mivo
