#include "engine/run_job.h"

#include "base/program_exit.h"
#include "engine/date_text.h"
#include "engine/format_job.h"
#include "engine/messages.h"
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
    reporter.Error(SourceDateEpochMessage(error));
    throw ProgramExit{ExitCode::Usage};
  }
  if (settings.UsePrinterFile) ReadPrinterFile(settings.PrinterFileName, codes, reporter);
  return date;
}

// Why the output must not be created: standard output was closed, or creating the output
// would empty a file that the run reads (the input before a line of it is read, the
// printer definition or an option file that the user keeps). None when it may.
OutputRefusal RefusalOf(const JobSettings& settings, const std::vector<std::string>& optionFiles) {
  using Kind = OutputRefusal::Kind;
  const std::string& output = settings.OutputName;
  if (DeviceNamed(output) == Device::Console && ClosedAtStart(STDOUT_FILENO))
    return {Kind::StandardOutputClosed, {}};
  if (InputIsOutput(settings.InputName, output))
    return {DeviceNamed(output) == Device::Console ? Kind::ConsoleIsInput : Kind::IsInput, {}};
  if (settings.UsePrinterFile && IsOutputFile(settings.PrinterFileName, output))
    return {Kind::IsPrinterFile, {}};
  for (const std::string& optionFile : optionFiles) {
    if (IsOutputFile(optionFile, output)) return {Kind::IsOptionFile, optionFile};
  }
  return {};
}

}  // namespace

JobOutcome RunJob(const JobSettings& settings, PrinterCodeTable& codes, Reporter& reporter,
                  const std::vector<std::string>& optionFiles) {
  if (SettingsProblem problem = ProblemOf(settings); problem != SettingsProblem::None) {
    reporter.Error(SettingsProblemMessage(problem, settings));
    throw ProgramExit{ExitCode::Usage};
  }
  std::string date = PrepareRun(settings, codes, reporter);
  reporter.Console(OptionSummary(settings));
  if (OutputRefusal refusal = RefusalOf(settings, optionFiles);
      refusal.What != OutputRefusal::Kind::None) {
    reporter.Error(OutputRefusedMessage(settings.OutputName, refusal));
    throw ProgramExit{ExitCode::OutputFailed};
  }

  FormatJob job(settings, codes, reporter, std::move(date));
  try {
    job.Run();
  } catch (const JobStopRequested&) {
    reporter.JobStopped();
    return JobOutcome::Stopped;
  } catch (const OutputError& error) {
    reporter.Error(OutputFailedMessage(error));
    throw ProgramExit{ExitCode::OutputFailed};
  }
  reporter.JobEnded(job.Lines(), job.Pages());
  if (!job.Receipt().empty()) reporter.Console(Message().Foreign(job.Receipt()).Words("\n"));
  return JobOutcome::Finished;
}

}  // namespace mivo
