// The command line of mivo: options ('/' or '-'), option files ('@name', one option a
// line) and the input and output file names, applied strictly from left to right.
#pragma once

#include "engine/job_settings.h"
#include "engine/reporter.h"

#include <string>
#include <string_view>
#include <vector>

namespace mivo {

// Applies the arguments to the settings and returns the names of the option files read.
// An argument that starts with '/' and holds a further '/' is a file name (an absolute
// path), unless it starts with /H+, /F+, /SU, /TS or /PF; "-" is a file name too.
// Ends the program with the usage screen at a malformed option, an option file that
// cannot be opened, a third file name or when no input file is named, with the help
// screen at /?, and with the text of --help or --version (exit code 0).
std::vector<std::string> ParseCommandLine(const std::vector<std::string>& arguments,
                                          JobSettings& settings, Reporter& reporter);

// The output name among the arguments, the second file name; empty when there is none.
// Known before the parse, so that even its usage screen can keep off a pipe of pages.
std::string_view OutputNameIn(const std::vector<std::string>& arguments);

// Applies one option, given with its leading character (which is not tested).
void ParseOption(std::string_view option, JobSettings& settings, Reporter& reporter);

}  // namespace mivo
