// The reporter of mivof: every message of a run goes to the toolkit's text console, at the
// console's cursor, and into the run's transcript, which stays on the terminal after the
// program ends. An outside text of a message (a name, the escape character) is UTF-8 when
// it is valid UTF-8 and code page 437 otherwise; the console shows it as cells, its
// control codes as the characters of their cells, as the dialog does. While the job runs, Esc and
// Ctrl-C stop it: the keyboard is looked at between lines, a few times a second, and
// other keys and clicks meanwhile are dropped.
#pragma once

#include <chrono>

#include "engine/reporter.h"

namespace mivo {

class TextConsoleReporter : public ConsoleReporter {
 public:
  using ConsoleReporter::Console;
  void Console(const Message& text) override;
  bool StopRequested() override;

 private:
  std::chrono::steady_clock::time_point lastLook_;
};

}  // namespace mivo
