// A console reporter whose console is nowhere: the fuzz targets run the engine's real
// messages but keep the fuzzer's own output readable.
#pragma once

#include "engine/reporter.h"

namespace mivo::fuzz {

class QuietReporter : public ConsoleReporter {
 public:
  using ConsoleReporter::Console;
  void Console(const Message&) override {}
};

}  // namespace mivo::fuzz
