// mivo --help and --version: the usage in today's terms beside the usage and help screens
// of /? and of a wrong option, which keep their words, and the version with the libraries.
// Both are messages of the program like its screens, and end it with exit code 0.
#pragma once

#include "engine/reporter.h"

namespace mivo {

[[noreturn]] void ShowProgramHelp(Reporter& reporter);
[[noreturn]] void ShowProgramVersion(Reporter& reporter);

}  // namespace mivo
