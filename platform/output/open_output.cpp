/*
 * Picks the kind of output from the requested name: a device name gives a print job, the console
 * or the null output, and other names give a file.
 */
#include "platform/output/console_output.h"
#include "platform/output/device_name.h"
#include "platform/output/file_output.h"
#include "platform/output/null_output.h"
#include "platform/output/print_job.h"

namespace mivo {

std::unique_ptr<Output> OpenOutput(const OutputRequest& request) {
  const std::string& name = request.Name;
  if (name.empty()) throw OutputError("MIVO Error - output with an empty name cannot be created");
  switch (DeviceNamed(name)) {
    case Device::Printer:
      return std::make_unique<PrintJob>(name, request.Title);
    case Device::Console:
      return std::make_unique<ConsoleOutput>();
    case Device::Null:
      return std::make_unique<NullOutput>();
    case Device::None:
      break;
  }
  // The file is created or truncated here, so a failure shows before any byte is written.
  return std::make_unique<FileOutput>(name);
}

}  // namespace mivo
