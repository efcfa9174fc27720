// Standard input as the text or the command file of a job.
#pragma once

#include <string_view>

namespace mivo {

// True for the input names that read standard input: "-", and the console "CON" in any
// case, with or without a trailing colon.
bool NamesStandardInput(std::string_view name);

// Whether standard input can be read as a text: not when it is a terminal (the run would
// wait for typing that nobody expects to do), or when it was closed as the program started.
enum class StandardInputState { Readable, Closed, Terminal };
StandardInputState StandardInputStateNow();

}  // namespace mivo
