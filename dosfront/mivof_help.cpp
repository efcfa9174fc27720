/*
 * Builds the help text of mivof as one string and returns it; showing it and ending the program
 * are left to the caller. The text describes the dialog's fields, keys and exit codes in fixed
 * words, so a change to any of them has to be repeated here by hand.
 */
#include "dosfront/mivof_help.h"

#include "engine/program_information.h"

namespace mivo {

// clang-format off
std::string MivofHelp() {
  // The leading std::string makes each + a string concatenation. JobEnvironmentHelp sits in the
  // middle because mivo's help includes the same constant: a variable described there appears in
  // both helps, while TERM and NO_COLOR follow it as literals and appear only here. The exit codes
  // differ from mivo's list too: 77 and 129 are added, and 90 and 91, which concern a printer
  // definition file, are left out, as this dialog is described with the built-in printer strings.
  return std::string(
"Usage: mivof\n"
"       mivof --help | --version\n"
"Shows the settings of a formatting job in one dialog in the terminal, formats\n"
"the document with them and remembers them in mivof.cfg in the current folder.\n"
"The terminal needs at least 80 columns and 25 rows.\n"
"\n"
"The dialog:\n"
"  Input            the text file; an empty name is refused (exit status 48)\n"
"  Output           PRN, the default, prints on the default printer (so do LPT1\n"
"                   to LPT3); - or CON writes the pages over the dialog; NUL\n"
"                   drops them; a name ending in .pdf gets the pages drawn as a\n"
"                   PDF document, any other name the printer's bytes\n"
"  Lines, Cols      lines per page and characters per line (066, 080)\n"
"  From Page, To Page  the pages written (00001 to 32767)\n"
"  Header, Footer   your own header and footer texts\n"
"  Standard Header, Standard Footer, Centered Header, Centered Footer\n"
"                   the standard formats instead of the texts, and centring\n"
"  Print Line Number, Use Form-Feed, Wrap long lines\n"
"                   number the lines, end pages with a form feed, wrap lines\n"
"  Printer substitution\n"
"                   replace escape codes by the built-in printer strings\n"
"  Send Job         formats the document now; the dialog stays open\n"
"  Ok               formats the document, saves the settings and ends\n"
"  Reset            clears every field and switch\n"
"  Cancel           ends without a run and without saving\n"
"Keys: Tab and Shift-Tab move, Enter presses or flips, F1 lists the keys;\n"
"Alt-X or Ctrl-C asks whether to end; Esc or Ctrl-C stops a running job.\n"
"\n"
"Options:\n"
"  --help           this help\n"
"  --version        the version and the libraries mivof was built with\n"
"\n"
"Environment:\n")
+ JobEnvironmentHelp +
"  TERM, NO_COLOR     the terminal; NO_COLOR draws the dialog in monochrome\n"
"\n"
"Exit status:\n"
"  0   Ok (after its run) or Cancel (also after --help and --version)\n"
"  1   the terminal cannot be used, or the settings cannot make pages\n"
"  48  the input cannot be opened\n"
"  49  the output cannot be created or written\n"
"  77  Abort after Alt-X or Ctrl-C\n"
"  88  an escape code names no printer code\n"
"  129 the terminal went away\n"
"\n"
"The manual: man mivof (in the sources: man -l packaging/man/mivof.1).\n";
}
// clang-format on

}  // namespace mivo
