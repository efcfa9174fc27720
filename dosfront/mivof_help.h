// The text of mivof --help.
#pragma once

#include <string>

namespace mivo {

std::string MivofHelp();

}  // namespace mivo
