#include "engine/run_job.h"

#include "engine/date_text.h"
#include "engine/format_job.h"
#include "engine/option_summary.h"
#include "engine/output_file.h"
#include "engine/printer_file.h"
#include "base/program_exit.h"
#include "engine/settings_check.h"
#include "platform/files/system_date.h"
#include "platform/output/output.h"

namespace mivo {

namespace {

// The date of the run, and the printer definition file when one is asked for.
std::string PrepareRun(const JobSettings& settings, PrinterCodeTable& codes, Reporter& reporter) {
  std::string date = DateText(Today());
  if (settings.UsePrinterFile) ReadPrinterFile(settings.PrinterFileName, codes, reporter);
  return date;
}

}  // namespace

JobOutcome RunJob(const JobSettings& settings, PrinterCodeTable& codes, Reporter& reporter) {
  if (std::string problem = SettingsProblem(settings); !problem.empty()) {
    reporter.Error(problem);
    throw ProgramExit{ExitCode::Usage};
  }
  std::string date = PrepareRun(settings, codes, reporter);
  reporter.Console(OptionSummary(settings));
  // Creating the output would empty the input before a line of it is read.
  if (IsOutputFile(settings.InputName, settings.OutputName)) {
    reporter.Error("MIVO Error - output " + settings.OutputName +
                   " is the input file: it would be overwritten before it is read");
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
