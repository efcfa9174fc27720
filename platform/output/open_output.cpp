#include "platform/output/file_output.h"

namespace mivo {

std::unique_ptr<Output> OpenOutput(const std::string& name, const std::string& /*title*/) {
  if (name.empty()) throw OutputError("MIVO Error - output with an empty name cannot be created");
  return std::make_unique<FileOutput>(name);
}

}  // namespace mivo
