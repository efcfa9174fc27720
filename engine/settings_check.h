// Settings with which the page or wrap logic would never end.
#pragma once

#include "engine/job_settings.h"

#include <string>

namespace mivo {

// A message naming why the settings cannot make pages, or empty when they can.
std::string SettingsProblem(const JobSettings& settings);

}  // namespace mivo
