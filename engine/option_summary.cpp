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

Message OptionSummary(const JobSettings& s) {
  std::string settings = "\nMIVO V4.0, Tarvenco, Lines - " + std::to_string(s.LinesPerPage) +
                         ", cols - " + std::to_string(s.Columns);
  settings += Decoration('H', s.HeaderOn, s.StandardHeader, s.HeaderFormat);
  settings += Decoration('F', s.FooterOn, s.StandardFooter, s.FooterFormat);
  settings += Flag(" /XH", s.CenterHeader) + Flag(" /XF", s.CenterFooter) + "\n";
  settings += Flag(" /N", s.LineNumbers) + Flag(" /U", s.FormFeed) + Flag(" /W", s.WrapLines);
  settings += std::string(" /I") + s.InputKind + Flag(" /AP", s.AllowPrinterCodes) + " /EP";
  Message text;
  // The input kind is one of the letters F and C; the escape character is any byte.
  text.Words(settings).Foreign(std::string_view(&s.EscapeChar, 1));
  if (!s.SetupString.empty()) text.Words(" /SU").Foreign(s.SetupString);
  if (!s.TerminationString.empty()) text.Words(" /TS").Foreign(s.TerminationString);
  text.Words("\nInput : ").Foreign(s.InputName).Words(" Output : ").Foreign(s.OutputName);
  text.Words(" Print-def : ").Foreign(s.PrinterFileName).Words("\n");
  return text;
}

}  // namespace mivo
