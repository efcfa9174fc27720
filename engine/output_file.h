// Whether a file the job reads is its own output: reading it while the job writes it
// would read a file that the run has just emptied and keeps making longer.
#pragma once

#include <string>

namespace mivo {

// True when the output is a file (not a device) and `name` leads to that same file.
bool IsOutputFile(const std::string& name, const std::string& outputName);

}  // namespace mivo
