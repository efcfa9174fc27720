#include "engine/output_file.h"

#include "platform/files/same_file.h"
#include "platform/output/device_name.h"

namespace mivo {

bool IsOutputFile(const std::string& name, const std::string& outputName) {
  return DeviceNamed(outputName) == Device::None && SameFile(name, outputName);
}

}  // namespace mivo
