// The engine's single entry: format one document with the current settings.
#pragma once

#include "engine/job_settings.h"
#include "engine/printer_code_table.h"
#include "engine/reporter.h"

#include <string>
#include <vector>

namespace mivo {

enum class JobOutcome { Finished, Stopped };

// Prepares the run (date, printer definition file when asked for), writes the option
// summary to the reporter's console, formats the document and reports the counts, and
// where a print job went. A job that the user stops through the reporter is reported
// stopped. Fatal conditions are reported and end the program by throwing ProgramExit;
// among them an output that is the input, the printer definition file or one of the
// `optionFiles` that the settings were read from.
JobOutcome RunJob(const JobSettings& settings, PrinterCodeTable& codes, Reporter& reporter,
                  const std::vector<std::string>& optionFiles = {});

}  // namespace mivo
