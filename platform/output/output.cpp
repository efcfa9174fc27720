/*
 * Turns an errno value into an OutputError with the system's wording.
 */
#include "platform/output/output.h"

#include <cstring>

namespace mivo {

OutputError SystemOutputError(OutputFailure failed, const std::string& name, int error) {
  return {failed, name, std::strerror(error)};
}

}  // namespace mivo
