// The CON device: the bytes go to standard output through the same stream as the
// program's console text, so both keep the order in which they were written.
#pragma once

#include "platform/output/output.h"

namespace mivo {

class ConsoleOutput : public Output {
 public:
  void Write(std::string_view bytes) override;
  void Finish() override;
};

}  // namespace mivo
