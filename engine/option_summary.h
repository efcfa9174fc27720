// The summary of the options in force that a console run writes before the job.
#pragma once

#include "engine/job_settings.h"

#include <string>

namespace mivo {

// An empty line and three lines of settings, each ended by '\n'.
std::string OptionSummary(const JobSettings& settings);

}  // namespace mivo
