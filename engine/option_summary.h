// The summary of the options in force that a console run writes before the job.
#pragma once

#include "engine/job_settings.h"
#include "engine/message.h"

namespace mivo {

// An empty line and three lines of settings, each ended by '\n'. The escape character,
// the setup and termination strings and the names are the user's, pieces of their own.
Message OptionSummary(const JobSettings& settings);

}  // namespace mivo
