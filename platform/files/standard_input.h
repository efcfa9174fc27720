// Standard input as the text or the command file of a job.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

// True for the input names that read standard input: "-", and the console "CON" in any
// case, with or without a trailing colon.
bool NamesStandardInput(std::string_view name);

// Why standard input cannot be read as a text: it is a terminal (the run would wait for
// typing that nobody expects to do), or it was closed when the program started. Empty
// when it can be read.
std::string StandardInputProblem();

}  // namespace mivo
