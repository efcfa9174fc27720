/*
 * Compares files by identity instead of by name, so two paths that lead to one file count as the
 * same. Both public functions find the identity of what is read and leave the comparison to
 * IsOutput.
 */
#include "engine/output_file.h"

#include "platform/files/same_file.h"
#include "platform/files/standard_input.h"
#include "platform/output/device_name.h"

#include <unistd.h>

namespace mivo {

namespace {

std::optional<FileIdentity> OutputIdentity(const std::string& outputName) {
  switch (DeviceNamed(outputName)) {
    case Device::None: return IdentityOf(outputName);
    case Device::Console: return IdentityOfDescriptor(STDOUT_FILENO);
    default: return std::nullopt;
  }
}

bool IsOutput(const std::optional<FileIdentity>& file, const std::string& outputName) {
  // The first test is needed because two empty optionals compare equal: an input without an
  // identity would otherwise match a device that has none.
  return file && file == OutputIdentity(outputName);
}

}  // namespace

bool IsOutputFile(const std::string& name, const std::string& outputName) {
  return IsOutput(IdentityOf(name), outputName);
}

bool InputIsOutput(const std::string& inputName, const std::string& outputName) {
  if (NamesStandardInput(inputName))
    return IsOutput(IdentityOfDescriptor(STDIN_FILENO), outputName);
  return IsOutputFile(inputName, outputName);
}

}  // namespace mivo
