// What every program answers to --help and --version, before it does anything else: a
// text on standard output and exit code 0. These are options of the letter '-', which the
// option letters of the programs leave free.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mivo {

enum class InformationRequest { None, Help, Version };

// Whether an argument is --help or --version.
InformationRequest InformationRequested(std::string_view argument);

// The first of --help and --version among the arguments of a front end, which takes no
// arguments of its own.
InformationRequest InformationRequested(const std::vector<std::string>& arguments);

// "mivo 4.0.0", the libraries the engine is built with and `libraries`, the program's own
// (one entry a line), and the licence.
std::string VersionText(std::string_view program, const std::vector<std::string>& libraries);

// The environment variables that every program's job heeds, as the help screens list them.
extern const std::string JobEnvironmentHelp;

// Writes `text` to standard output and ends the program with exit code 0.
[[noreturn]] void ShowInformation(std::string_view text);

}  // namespace mivo
