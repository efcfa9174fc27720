// Whether a file the job reads is its own output: reading it while the job writes it
// would read a file that the run has just emptied and keeps making longer.
#pragma once

#include <string>

namespace mivo {

// True when the output is a file, or the console whose standard output leads to a file,
// and the file `name` is that same file.
bool IsOutputFile(const std::string& name, const std::string& outputName);

// The same for the job's input, whose names "-" and "CON" read standard input: then the
// file that standard input reads is compared.
bool InputIsOutput(const std::string& inputName, const std::string& outputName);

}  // namespace mivo
