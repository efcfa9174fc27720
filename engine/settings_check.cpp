#include "engine/settings_check.h"

namespace mivo {

namespace {
constexpr int FewestLines = 10;       // header, blanks, one body line, blanks, footer
constexpr int LineNumberColumns = 6;  // five digits and a space
}  // namespace

std::string SettingsProblem(const JobSettings& s) {
  if (s.LinesPerPage < FewestLines)
    return "MIVO Error - " + std::to_string(s.LinesPerPage) +
           " lines per page are too few: a page needs at least 10 lines (/L)";
  if (s.WrapLines && s.Columns == 0)
    return "MIVO Error - wrapping lines needs at least 1 column (/C, /W)";
  if (s.WrapLines && s.LineNumbers && s.Columns <= LineNumberColumns)
    return "MIVO Error - " + std::to_string(s.Columns) +
           " columns are too few for wrapping numbered lines: at least 7 are needed (/C, /W, /N)";
  return "";
}

}  // namespace mivo
