/*
 * Sends one of two fixed screens to the reporter and then ends the run by throwing ProgramExit
 * with the code Usage. The text goes out in a single Console call before the throw, so the
 * reporter has it before the stack unwinds to main. Neither function returns, and the option
 * parser relies on that: after a failed check it calls the usage screen, and the lines below may
 * take the check as passed.
 */
#include "cli/help_screens.h"

#include "base/program_exit.h"

#include <string>

namespace mivo {

namespace {
// Both screens join this line to their text with +, so a change of the title shows in both.
constexpr const char* TitleLine = "       MIVO V4.0, Tarvenco\n";
}

// Options to the left of the faulty argument have already changed the settings by now, but main
// leaves its try block through the throw, so no job runs with them.
void ShowUsage(Reporter& reporter) {
  // The std::string has to come first, because two character pointers cannot be added; the
  // adjacent literals below are already one literal when + applies.
  reporter.Console(
      std::string("\n") + TitleLine +
      "usage: MIVO [e-options] input-file [e-options] [output-file] [e-options]\n"
      "e-options:   @optfile - file of options\n"
      "             options  - options displayed below\n"
      "options: /Lxxx  /Cyyy   - xxx lines/yyy cols. per page\n"
      "         /SHx   /SFx    - standard header/footer of predefined format x\n"
      "         /U+    /U-     - use/do not use form feed character\n"
      "         /H-    /H+hhh  - no header/use hhh as header\n"
      "         /F-    /F+fff  - no footer/use fff as footer\n"
      "         /W+    /W-     - wrap/do not wrap lines\n"
      "         /XH+   /XH-    - center/do not center header\n"
      "         /XF+   /XF-    - center/do not center footer\n"
      "         /PSsss /PEeee  - start at page sss, end at page eee\n"
      "         /N+    /N-     - print/do not print line numbers\n"
      "         /IF    /IC     - input file/command file\n"
      "         /AP+   /AP-    - allow/do not allow printer commands\n"
      "         /EPc   /TSsss  - escape printer code=c/printer termination string sss\n"
      "         /PFnnn /SUsss  - printer file nnn/printer setup string sss\n"
      "         /?             - display help\n"
      "\n"
      "Notice - in option files, place each option in a line by itself.\n"
      "\n");
  // A return from here would break the [[noreturn]] promise: after /Lx, for example, ParseOption
  // would go on to read a number that is not there.
  throw ProgramExit{ExitCode::Usage};
}

// Reached by /? from the command line or from a line of an option file.
void ShowHelp(Reporter& reporter) {
  reporter.Console(std::string("\n") + TitleLine +
                   "\n"
                   "MIVO is a text file formatter program that helps YOU to display ASCII\n"
                   "files on user configurable printers.\n"
                   "MIVO allows you to set printer parameters such as the number of lines\n"
                   "per page (use the /L parameter), number of columns per line (use /C),\n"
                   "Headers and Footers can be defined (/H, /F parameters), or a standard\n"
                   "Header and Footer are provided (Use /SH, /SF). Line numbers can be\n"
                   "displayed (use /N), long lines can be truncated or wrapped (/W), and\n"
                   "multiple files can be used to create one document (/IC or /IF). Printer\n"
                   "support is supplied for BOLD, ITALIC, UNDERLINED and other text attributes\n"
                   "(Use the /AP, /EP, /TS, /SU and /PF parameters).\n"
                   "\n"
                   "Standard configurations can be saved in \"option\" files, and activated\n"
                   "using the @filename syntax.\n"
                   "\n"
                   "type MIVO at the command line to get a command activation screen,\n"
                   " or use the MIVOF/MIVOWF (dos/windows) front end program.\n"
                   "\n");
  // Help that was asked for ends with 1 as well, unlike --help, which ends with 0.
  throw ProgramExit{ExitCode::Usage};
}

}  // namespace mivo
