/*
 * Composes the help text that main hands over before it creates the gui::Instance, so building it
 * must not depend on a desktop. The text restates behaviour implemented elsewhere, such as status
 * 1, which main returns when there is no display, or the trimming of settings by the dialog's
 * controls; a change there has to be repeated here by hand.
 */
#include "winfront/mivowf_help.h"

#include "engine/program_information.h"

namespace mivo {

// clang-format off
std::string MivowfHelp() {
  // The compiler joins neighbouring literals before any operator is applied, so each printed line
  // carries its own newline and needs no plus sign. Only JobEnvironmentHelp is added at run time,
  // between the two blocks. The std::string around the first block makes both additions string
  // concatenations, whatever text type JobEnvironmentHelp has.
  return std::string(
"Usage: mivowf [Qt options, such as -platform offscreen]\n"
"       mivowf --help | --version\n"
"Shows the settings of a formatting job in a dialog window on the desktop; Ok\n"
"formats the document and remembers the settings in mivof.cfg in the current\n"
"folder (the file that mivof uses too).\n"
"\n"
"The dialog:\n"
"  Input File       the text file\n"
"  Output File      PRN, the default, prints on the default printer (so do LPT1\n"
"                   to LPT3); - or CON writes standard output; NUL drops the\n"
"                   pages; a name ending in .pdf gets the pages drawn as a PDF\n"
"                   document, any other name the printer's bytes\n"
"  Lines, Cols      lines per page and characters per line (66, 80)\n"
"  Start Page, End Page  the pages written (1 to 32767)\n"
"  Header, Footer   your own header and footer texts\n"
"  Standard Header, Standard Footer, Centered Header, Centered Footer\n"
"                   the standard formats instead of the texts, and centring\n"
"  Print Line Number, Use Form Feed, Wrap Long Lines\n"
"                   number the lines, end pages with a form feed, wrap lines\n"
"  Printer Substitution\n"
"                   replace escape codes by the built-in printer strings\n"
"  Ok               formats the document, saves the settings and ends\n"
"  Cancel           ends without a run and without saving\n"
"Esc stops a running job; the window menu (Alt+Space) holds About..\n"
"\n"
"Options:\n"
"  --help           this help\n"
"  --version        the version and the libraries mivowf was built with\n"
"  Qt's own options (-platform name, -display host:0 and others) pass on to Qt.\n"
"\n"
"Environment:\n"
"  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM\n"
"                     the desktop to show the window on, or a Qt platform such\n"
"                     as offscreen\n")
+ JobEnvironmentHelp +
"\n"
"Exit status:\n"
"  0   Ok (after its run) or Cancel (also after --help and --version)\n"
"  1   no desktop to show the window on, or the settings cannot make pages\n"
"  48  the input cannot be opened\n"
"  49  the output cannot be created or written\n"
"  77  the job was stopped with Esc\n"
"  88  an escape code names no printer code\n"
"\n"
"The manual: man mivowf (in the sources: man -l packaging/man/mivowf.1).\n";
}
// clang-format on

}  // namespace mivo
