#include "cli/command_line.h"

#include "base/decimal_number.h"
#include "cli/help_screens.h"
#include "cli/program_help.h"
#include "engine/program_information.h"
#include "platform/files/text_file.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

namespace mivo {

namespace {

// A whole decimal number with leading blanks and an optional sign. Digits beyond the
// range wrap, so the low bits that the settings keep are always right.
std::optional<uint64_t> ParseNumber(std::string_view text) {
  std::optional<DecimalNumber> number = ParseDecimal(WithoutLeadingBlanks(text));
  if (!number) return std::nullopt;
  return static_cast<uint64_t>(number->Value);
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The character at `index`, or 0 when the option is shorter.
char At(std::string_view option, std::size_t index) {
  return index < option.size() ? option[index] : '\0';
}

std::string_view From(std::string_view option, std::size_t index) {
  return index < option.size() ? option.substr(index) : std::string_view();
}

// The + or - at `index`; the usage screen for anything else.
bool Sign(std::string_view option, std::size_t index, Reporter& reporter) {
  char sign = At(option, index);
  if (sign != '+' && sign != '-') ShowUsage(reporter);
  return sign == '+';
}

uint8_t StandardFormat(char digit) { return digit >= '1' && digit <= '3' ? digit - '0' : 1; }

// The options whose argument is a text that may hold a slash.
constexpr std::string_view OptionsWithText[] = {"/H+", "/F+", "/SU", "/TS", "/PF"};

// An argument that starts with '/' and holds a further '/' is an absolute path, unless
// it is one of the options with a text; "-" alone is standard input or output.
bool IsFileName(std::string_view argument) {
  if (argument == "-") return true;
  if (!argument.starts_with('/') || argument.find('/', 1) == std::string_view::npos) return false;
  for (std::string_view option : OptionsWithText) {
    if (argument.size() >= option.size() &&
        std::equal(option.begin(), option.end(), argument.begin(),
                   [](char o, char a) { return o == Upper(a); }))
      return false;
  }
  return true;
}

bool IsOption(std::string_view argument) {
  char first = At(argument, 0);
  return (first == '/' || first == '-') && !IsFileName(argument);
}

}  // namespace

void ParseOption(std::string_view option, JobSettings& s, Reporter& reporter) {
  char second = Upper(At(option, 2));
  switch (Upper(At(option, 1))) {
    case 'L':
    case 'C': {
      std::optional<uint64_t> number = ParseNumber(From(option, 2));
      if (!number) ShowUsage(reporter);
      (Upper(option[1]) == 'L' ? s.LinesPerPage : s.Columns) = static_cast<uint8_t>(*number);
      break;
    }
    case 'S':
      if (second == 'H') {
        s.HeaderOn = s.StandardHeader = true;
        s.HeaderFormat = StandardFormat(At(option, 3));
      } else if (second == 'F') {
        s.FooterOn = s.StandardFooter = true;
        s.FooterFormat = StandardFormat(At(option, 3));
      } else if (second == 'U') {
        s.SetupString = CutText(From(option, 3));
      } else {
        ShowUsage(reporter);
      }
      break;
    case 'H':
      s.HeaderOn = Sign(option, 2, reporter);
      if (s.HeaderOn) {
        s.StandardHeader = false;
        s.HeaderText = From(option, 3);  // header and footer texts are never cut
      }
      break;
    case 'F':
      s.FooterOn = Sign(option, 2, reporter);
      if (s.FooterOn) {
        s.StandardFooter = false;
        s.FooterText = From(option, 3);
      }
      break;
    case 'X':
      if (second == 'H')
        s.CenterHeader = Sign(option, 3, reporter);
      else if (second == 'F')
        s.CenterFooter = Sign(option, 3, reporter);
      else
        ShowUsage(reporter);
      break;
    case 'P':
      if (second == 'S' || second == 'E') {
        auto page = static_cast<uint16_t>(ParseNumber(From(option, 3)).value_or(0));
        (second == 'S' ? s.FirstPage : s.LastPage) = page;
      } else if (second == 'F') {
        s.PrinterFileName = From(option, 3);  // a file name is never cut
        s.UsePrinterFile = true;
      } else {
        ShowUsage(reporter);
      }
      break;
    case 'N': s.LineNumbers = Sign(option, 2, reporter); break;
    case 'U': s.FormFeed = Sign(option, 2, reporter); break;
    case 'W': s.WrapLines = Sign(option, 2, reporter); break;
    case 'I':
      if (second != 'F' && second != 'C') ShowUsage(reporter);
      s.InputKind = second;
      break;
    case 'A':
      if (second != 'P') ShowUsage(reporter);
      s.AllowPrinterCodes = Sign(option, 3, reporter);
      break;
    case 'E':
      if (second != 'P' || option.size() < 4) ShowUsage(reporter);
      s.EscapeChar = option[3];
      break;
    case 'T':
      if (second != 'S') ShowUsage(reporter);
      s.TerminationString = CutText(From(option, 3));
      break;
    case '?': ShowHelp(reporter);
    case '-':  // --help and --version; any other option of this letter is ignored
      switch (InformationRequested(option)) {
        case InformationRequest::Help: ShowProgramHelp(reporter);
        case InformationRequest::Version: ShowProgramVersion(reporter);
        case InformationRequest::None: break;
      }
      break;
    default: break;  // a letter that means nothing is ignored
  }
}

std::string_view OutputNameIn(const std::vector<std::string>& arguments) {
  int fileNames = 0;
  for (const std::string& argument : arguments) {
    if (!IsOption(argument) && !argument.starts_with('@') && ++fileNames == 2) return argument;
  }
  return {};
}

std::vector<std::string> ParseCommandLine(const std::vector<std::string>& arguments, JobSettings& s,
                                          Reporter& reporter) {
  std::vector<std::string> optionFiles;
  int fileNames = 0;
  for (const std::string& argument : arguments) {
    char first = At(argument, 0);
    if (IsOption(argument)) {
      ParseOption(argument, s, reporter);
    } else if (first == '@') {
      TextFile options;
      if (!options.Open(argument.substr(1))) ShowUsage(reporter);
      optionFiles.push_back(argument.substr(1));
      while (!options.AtEnd()) {
        std::string_view line = options.ReadLine();
        if (!line.empty()) ParseOption(line, s, reporter);
      }
    } else if (fileNames == 0) {
      s.InputName = argument;
      ++fileNames;
    } else if (fileNames == 1) {
      s.OutputName = argument;
      ++fileNames;
    } else {
      ShowUsage(reporter);
    }
  }
  if (fileNames == 0) ShowUsage(reporter);
  return optionFiles;
}

}  // namespace mivo
