// The terminal library the text front end draws with, and its version, for --version.
#pragma once

#include <string>

namespace mivo {

std::string CursesVersion();

}  // namespace mivo
