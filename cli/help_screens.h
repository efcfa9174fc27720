// The usage and help screens of mivo; both end the program with exit code 1.
#pragma once

#include "engine/reporter.h"

namespace mivo {

[[noreturn]] void ShowUsage(Reporter& reporter);
[[noreturn]] void ShowHelp(Reporter& reporter);

}  // namespace mivo
