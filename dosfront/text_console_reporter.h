// The reporter of mivof: every message of a run goes to the toolkit's text console, at the
// console's cursor, and into the run's transcript, which stays on the terminal after the
// program ends.
#pragma once

#include "engine/reporter.h"

namespace mivo {

class TextConsoleReporter : public ConsoleReporter {
 public:
  void Console(std::string_view text) override;
};

}  // namespace mivo
