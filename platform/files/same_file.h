// Whether two names lead to one file: the same path, another spelling of it, a link.
#pragma once

#include <string>

namespace mivo {

// True when both names name one existing file.
bool SameFile(const std::string& first, const std::string& second);

}  // namespace mivo
