// mivo's reporter: every message goes to standard output, or to standard error once the
// pages go to standard output, so that a pipe receives the pages alone. Redirected
// messages are the raw bytes; on a terminal with a UTF-8 locale the code page 437
// characters are shown in UTF-8.
#pragma once

#include "engine/reporter.h"

#include <cstdio>

namespace mivo {

class StandardStreamReporter : public ConsoleReporter {
 public:
  StandardStreamReporter();
  void Console(std::string_view text) override;

  // From now on the messages go to standard error.
  void UseStandardError();

 private:
  std::FILE* stream_;
  bool terminal_;  // translate for a UTF-8 terminal
};

}  // namespace mivo
