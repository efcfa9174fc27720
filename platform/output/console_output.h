// The CON device (also named "-"): the bytes go to standard output through the same
// stream as console text written there, so both keep the order in which they were
// written. When the reader of a pipe goes away, the program ends quietly, as by SIGPIPE.
#pragma once

#include "platform/output/output.h"

namespace mivo {

class ConsoleOutput : public Output {
 public:
  void Write(std::string_view bytes) override;
  void Finish() override;
};

}  // namespace mivo
