// The text of mivowf --help.
#pragma once

#include <string>

namespace mivo {

std::string MivowfHelp();

}  // namespace mivo
