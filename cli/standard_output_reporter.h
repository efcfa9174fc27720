// mivo's reporter: every message goes to standard output. Redirected output receives the
// raw bytes; on a terminal with a UTF-8 locale the code page 437 characters are shown in
// UTF-8.
#pragma once

#include "engine/reporter.h"

namespace mivo {

class StandardOutputReporter : public ConsoleReporter {
 public:
  StandardOutputReporter();
  void Console(std::string_view text) override;

 private:
  bool terminal_;  // translate for a UTF-8 terminal
};

}  // namespace mivo
