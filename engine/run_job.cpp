#include "engine/run_job.h"

#include "base/program_exit.h"
#include "engine/date_text.h"
#include "engine/format_job.h"
#include "engine/option_summary.h"
#include "engine/output_file.h"
#include "engine/printer_file.h"
#include "engine/settings_check.h"
#include "platform/files/standard_descriptors.h"
#include "platform/files/system_date.h"
#include "platform/output/device_name.h"
#include "platform/output/output.h"

#include <unistd.h>

namespace mivo {

namespace {

// The date of the run, and the printer definition file when one is asked for.
std::string PrepareRun(const JobSettings& settings, PrinterCodeTable& codes, Reporter& reporter) {
  std::string date;
  try {
    date = DateText(Today());
  } catch (const BadSourceDateEpoch& error) {
    reporter.Error(std::string("MIVO Error - ") + error.what());
    throw ProgramExit{ExitCode::Usage};
  }
  if (settings.UsePrinterFile) ReadPrinterFile(settings.PrinterFileName, codes, reporter);
  return date;
}

// Why the output must not be created: standard output was closed, or creating the output
// would empty a file that the run reads (the input before a line of it is read, the
// printer definition or an option file that the user keeps). Empty when it may.
std::string OutputProblem(const JobSettings& settings,
                          const std::vector<std::string>& optionFiles) {
  const std::string& output = settings.OutputName;
  if (DeviceNamed(output) == Device::Console && ClosedAtStart(STDOUT_FILENO))
    return "cannot be written: standard output is closed";
  if (InputIsOutput(settings.InputName, output)) {
    if (DeviceNamed(output) == Device::Console)
      return "(standard output) is the input file: the run would read its own pages";
    return "is the input file: it would be overwritten before it is read";
  }
  if (settings.UsePrinterFile && IsOutputFile(settings.PrinterFileName, output))
    return "is the printer definition file: it would be overwritten";
  for (const std::string& optionFile : optionFiles) {
    if (IsOutputFile(optionFile, output))
      return "is the option file " + optionFile + ": it would be overwritten";
  }
  return {};
}

}  // namespace

JobOutcome RunJob(const JobSettings& settings, PrinterCodeTable& codes, Reporter& reporter,
                  const std::vector<std::string>& optionFiles) {
  if (std::string problem = SettingsProblem(settings); !problem.empty()) {
    reporter.Error(problem);
    throw ProgramExit{ExitCode::Usage};
  }
  std::string date = PrepareRun(settings, codes, reporter);
  reporter.Console(OptionSummary(settings));
  if (std::string problem = OutputProblem(settings, optionFiles); !problem.empty()) {
    reporter.Error("MIVO Error - output " + settings.OutputName + " " + problem);
    throw ProgramExit{ExitCode::OutputFailed};
  }

  FormatJob job(settings, codes, reporter, std::move(date));
  try {
    job.Run();
  } catch (const JobStopRequested&) {
    reporter.JobStopped();
    return JobOutcome::Stopped;
  } catch (const OutputError& error) {
    reporter.Error(error.what());
    throw ProgramExit{ExitCode::OutputFailed};
  }
  reporter.JobEnded(job.Lines(), job.Pages());
  if (!job.Receipt().empty()) reporter.Console(job.Receipt() + "\n");
  return JobOutcome::Finished;
}

}  // namespace mivo
