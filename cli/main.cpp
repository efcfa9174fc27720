// mivo: formats a text file, or the texts a command file lists, into pages.
#include "base/program_exit.h"
#include "cli/command_line.h"
#include "cli/standard_stream_reporter.h"
#include "engine/run_job.h"
#include "platform/files/standard_descriptors.h"
#include "platform/output/device_name.h"

#include <csignal>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  mivo::OpenStandardDescriptors();
  // A message that cannot be written must not end a run: writes to a closed pipe fail
  // instead (pages that go to standard output still end the run quietly then).
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  mivo::StandardStreamReporter reporter;
  // Pages on standard output: every message goes to standard error.
  if (mivo::DeviceNamed(mivo::OutputNameIn(arguments)) == mivo::Device::Console)
    reporter.UseStandardError();
  try {
    mivo::JobSettings settings;
    mivo::PrinterCodeTable codes;
    std::vector<std::string> optionFiles = mivo::ParseCommandLine(arguments, settings, reporter);
    mivo::RunJob(settings, codes, reporter, optionFiles);
  } catch (const mivo::ProgramExit& exit) {
    return exit.Code;
  }
  return mivo::ExitCode::Normal;
}
