/*
 * Recognises the two information options, builds the version text and prints such a text.
 * ShowInformation leaves by throwing ProgramExit, so the stack unwinds normally and the catcher
 * ends the program.
 */
#include "engine/program_information.h"

#include "base/program_exit.h"
#include "pages/library_versions.h"
#include "platform/output/spooler_library.h"

#include <cstdio>

namespace mivo {

// clang-format off
const std::string JobEnvironmentHelp =
"  LPDEST, PRINTER    the printer of PRN (else lpoptions -d, else the print\n"
"                     spooler's default)\n"
"  CUPS_SERVER        the print server\n"
"  MIVO_PRINT_FORMAT  pcl sends print jobs raw, pdf as PDF pages (else the\n"
"                     form that the printer takes)\n"
"  PAPERSIZE          the paper of PDF pages (else the system's, else A4)\n"
"  SOURCE_DATE_EPOCH  seconds since 1970: the date of the run (in UTC)\n";
// clang-format on

InformationRequest InformationRequested(std::string_view argument) {
  // The match is exact: "--help=x" or "--HELP" gives None.
  if (argument == "--help") return InformationRequest::Help;
  if (argument == "--version") return InformationRequest::Version;
  return InformationRequest::None;
}

InformationRequest InformationRequested(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    // The first match in argument order wins, so "x --version --help" gives Version. Other
    // arguments are passed over without complaint.
    if (InformationRequest request = InformationRequested(argument);
        request != InformationRequest::None)
      return request;
  }
  return InformationRequest::None;
}

std::string VersionText(std::string_view program, const std::vector<std::string>& libraries) {
  std::string text(program);
  // MIVO_VERSION must be a string literal macro, since it is joined to its neighbours at compile
  // time.
  text += " " MIVO_VERSION " (MIVO V4.0)\nBuilt with:\n";
  std::vector<std::string> all = PagesLibraryVersions();
  all.push_back(SpoolerLibraryVersion());
  // The engine's libraries come first, then the program's own, in the order given; duplicates are
  // not removed.
  all.insert(all.end(), libraries.begin(), libraries.end());
  for (const std::string& library : all) text += "  " + library + "\n";
  text +=
      "Copyright (c) 2026 The MIVO developers. Released under the MIT License\n"
      "(the file LICENSE; share/doc/mivo/copyright where MIVO is installed).\n";
  return text;
}

void ShowInformation(std::string_view text) {
  // Written by length, because a string_view need not end in a null byte.
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Flushed before the throw, so the text is out however the program then ends.
  std::fflush(stdout);
  throw ProgramExit{ExitCode::Normal};
}

}  // namespace mivo
