// mivo: formats a text file, or the texts a command file lists, into pages.
#include "cli/command_line.h"
#include "cli/standard_output_reporter.h"
#include "base/program_exit.h"
#include "engine/run_job.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
  mivo::StandardOutputReporter reporter;
  try {
    mivo::JobSettings settings;
    mivo::PrinterCodeTable codes;
    mivo::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), settings, reporter);
    mivo::RunJob(settings, codes, reporter);
  } catch (const mivo::ProgramExit& exit) {
    return exit.Code;
  }
  return mivo::ExitCode::Normal;
}
