// The libraries that measure, shape, draw and pack the pages, with their versions, for
// --version.
#pragma once

#include <string>
#include <vector>

namespace mivo {

// One entry a library: its name and the version the program was built with, and the
// version it runs with when that differs.
std::vector<std::string> PagesLibraryVersions();

}  // namespace mivo
