#include "engine/option_summary.h"

namespace mivo {

namespace {

std::string Flag(const char* option, bool on) { return std::string(option) + (on ? "+" : "-"); }

// " /SH2", " /H+" or " /H-" for the header, the same with S, F for the footer.
std::string Decoration(char letter, bool on, bool standard, uint8_t format) {
  std::string text = " /";
  if (on && standard) return text + 'S' + letter + std::to_string(format);
  return text + letter + (on ? '+' : '-');
}

}  // namespace

std::string OptionSummary(const JobSettings& s) {
  std::string text = "\nMIVO V4.0, Tarvenco, Lines - " + std::to_string(s.LinesPerPage) +
                     ", cols - " + std::to_string(s.Columns);
  text += Decoration('H', s.HeaderOn, s.StandardHeader, s.HeaderFormat);
  text += Decoration('F', s.FooterOn, s.StandardFooter, s.FooterFormat);
  text += Flag(" /XH", s.CenterHeader) + Flag(" /XF", s.CenterFooter) + "\n";
  text += Flag(" /N", s.LineNumbers) + Flag(" /U", s.FormFeed) + Flag(" /W", s.WrapLines);
  text +=
      std::string(" /I") + s.InputKind + Flag(" /AP", s.AllowPrinterCodes) + " /EP" + s.EscapeChar;
  if (!s.SetupString.empty()) text += " /SU" + s.SetupString;
  if (!s.TerminationString.empty()) text += " /TS" + s.TerminationString;
  text += "\nInput : " + s.InputName + " Output : " + s.OutputName +
          " Print-def : " + s.PrinterFileName + "\n";
  return text;
}

}  // namespace mivo
