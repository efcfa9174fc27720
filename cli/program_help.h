// The text of mivo --help: the usage in today's terms, beside the usage and help screens
// of /? and of a wrong option, which keep their words.
#pragma once

#include <string>

namespace mivo {

std::string ProgramHelp();

}  // namespace mivo
