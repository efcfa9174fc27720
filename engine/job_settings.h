// The one record that describes a formatting job. Every program holds exactly one for
// the whole process, starting with these defaults, and fills it from its own sources
// (command line and option files, or the front ends' settings file and dialog).
#pragma once

#include "base/text_limits.h"

#include <cstdint>
#include <string>

namespace mivo {

struct JobSettings {
  std::string OutputName = "PRN";  // output file or device
  uint16_t FirstPage = 1;          // first page written (compared unsigned)
  uint16_t LastPage = 32767;       // last page written
  uint8_t LinesPerPage = 66;       // header and footer included
  uint8_t Columns = 80;            // characters per output line
  bool HeaderOn = true;
  bool FooterOn = true;
  bool StandardHeader = true;  // header is standard format HeaderFormat, not HeaderText
  bool StandardFooter = true;
  uint8_t HeaderFormat = 2;  // standard formats 1 to 3
  uint8_t FooterFormat = 1;
  bool CenterFooter = true;
  bool CenterHeader = true;
  std::string HeaderText;
  std::string FooterText;
  bool LineNumbers = false;
  bool FormFeed = true;            // pages end with a form feed instead of blank lines
  bool WrapLines = true;           // long lines continue instead of being cut
  char InputKind = 'F';            // 'F' text file, 'C' command file listing texts
  bool AllowPrinterCodes = false;  // escape codes become printer control strings
  char EscapeChar = '\xFB';        // introduces an escape code (code page 437 check mark)
  std::string PrinterFileName = "mivo.prt";
  bool UsePrinterFile = false;
  std::string SetupString;        // written before the first page
  std::string TerminationString;  // written after the last page
  std::string InputName = " ";
};

// Texts of the record hold at most MaxTextLength characters; a longer value keeps its start.
inline std::string CutText(std::string_view text) {
  return std::string(text.substr(0, MaxTextLength));
}

}  // namespace mivo
