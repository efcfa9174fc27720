// The NUL device: every byte is dropped.
#pragma once

#include "platform/output/output.h"

namespace mivo {

class NullOutput : public Output {
 public:
  void Write(std::string_view) override {}
  void Finish() override {}
};

}  // namespace mivo
