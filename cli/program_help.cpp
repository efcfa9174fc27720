/*
 * Answers --help and --version: each function builds its text, hands it to the reporter and throws
 * ProgramExit with the code Normal, which main returns as the exit status. Control comes here from
 * ParseOption, in the middle of applying the arguments from left to right. What stands to the left
 * has therefore been applied already, what stands to the right is not looked at, and no job runs.
 */
#include "cli/program_help.h"

#include "base/program_exit.h"
#include "engine/program_information.h"

namespace mivo {

namespace {

// clang-format off
std::string ProgramHelp() {
  // One string from three parts: the literals up to the heading "Environment:", the shared
  // JobEnvironmentHelp, and the literals from "Exit status:" on. The leading std::string makes
  // each + a string concatenation. The defaults, ranges and exit codes are plain words here, not
  // taken from the settings or from ExitCode, so a change there has to be repeated by hand. The
  // same holds for the options whose text may hold a slash, which OptionsWithText lists in the
  // command line parser.
  return std::string(
"Usage: mivo [options] [@optfile] input-file [options] [output-file] [options]\n"
"       mivo '/?' | --help | --version\n"
"Formats a text file, or the texts that a command file lists, into pages of\n"
"a fixed number of lines and columns, for the printer or for a file.\n"
"\n"
"Files:\n"
"  input-file       the text, or with /IC the command file; - or CON reads\n"
"                   standard input\n"
"  output-file      PRN, the default, prints on the default printer (so do\n"
"                   LPT1 to LPT3); - or CON writes standard output (the\n"
"                   messages then go to standard error); NUL drops the\n"
"                   pages; a name ending in .pdf gets the pages drawn as a\n"
"                   PDF document, any other name the printer's bytes\n"
"  @optfile         a file of options, one option a line, read at its place\n"
"\n"
"Options start with / or - and stand anywhere among the file names; letters\n"
"may be lower case (-n+ is /N+). They apply from left to right: a later one\n"
"wins. An argument that starts with / and holds a further / is a file name,\n"
"an absolute path such as /home/me/report.txt, unless it starts with /H+,\n"
"/F+, /SU, /TS or /PF, whose texts may hold a slash. Quote /? in a shell\n"
"('/?'): it is a pattern of file names there.\n"
"\n"
"Page:\n"
"  /Lnnn            lines per page, header and footer included (66; at\n"
"                   least 10)\n"
"  /Cnnn            characters per line (80)\n"
"  /U+  /U-         end pages with a form feed (the default), or blank lines\n"
"  /PSnnn  /PEnnn   write only pages nnn to nnn (1 to 32767)\n"
"Header and footer:\n"
"  /SHd  /SFd       standard header or footer of format d, 1 to 3 (/SH2 /SF1)\n"
"  /H+text  /F+text your own header or footer text\n"
"  /H-  /F-         no header or footer line\n"
"  /XH+  /XH-       centre the header (the default), or not\n"
"  /XF+  /XF-       centre the footer (the default), or not\n"
"Lines:\n"
"  /N+  /N-         number the lines, or not (the default)\n"
"  /W+  /W-         wrap long lines (the default), or cut them at the width\n"
"  /IF  /IC         the input is the text (the default), or a command file\n"
"Printer codes:\n"
"  /AP+  /AP-       replace escape codes by printer control strings, or not\n"
"                   (the default)\n"
"  /EPc             the escape character of the codes is c (the byte 251)\n"
"  /PFname          read the printer definition file name\n"
"  /SUtext  /TStext bytes sent before the first page and after the last\n"
"Help:\n"
"  /?               the help screen (exit status 1); mivo alone shows the\n"
"                   usage screen\n"
"  --help           this help\n"
"  --version        the version and the libraries mivo was built with\n"
"\n"
"Environment:\n")
+ JobEnvironmentHelp +
"\n"
"Exit status:\n"
"  0   the document was formatted (also after --help and --version)\n"
"  1   the usage or help screen was shown, or the settings cannot make pages\n"
"  48  the input cannot be opened or read to its end\n"
"  49  the output cannot be created or written\n"
"  88  an escape code names no printer code\n"
"  90  the printer definition file cannot be opened\n"
"  91  a line of the printer definition file is not a definition\n"
"\n"
"The manual: man mivo (in the sources: man -l packaging/man/mivo.1).\n";
}
// clang-format on

}  // namespace

// ParseOption has no break after this call, so a return from here would run on into the case that
// shows the version.
void ShowProgramHelp(Reporter& reporter) {
  // The reporter chooses the stream: when the second file name is the console, main has already
  // switched the messages to standard error, and this text goes there too.
  reporter.Console(ProgramHelp());
  throw ProgramExit{ExitCode::Normal};
}

// An error further left wins: "mivo /Lx --version" shows the usage screen and ends with 1, because
// /Lx is applied first and holds no number.
void ShowProgramVersion(Reporter& reporter) {
  reporter.Console(VersionText("mivo", {}));
  // The throw also skips the check for a missing input file at the end of ParseCommandLine, so
  // --version works without any file name.
  throw ProgramExit{ExitCode::Normal};
}

}  // namespace mivo
