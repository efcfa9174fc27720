/*
 * Tests the settings in a fixed order and returns the first problem found.
 */
#include "engine/settings_check.h"

namespace mivo {

SettingsProblem ProblemOf(const JobSettings& s) {
  if (s.LinesPerPage < FewestLines) return SettingsProblem::TooFewLines;
  if (s.WrapLines && s.Columns == 0) return SettingsProblem::NoColumnToWrap;
  // With 6 columns the number would fill the line; 7 leave one for text.
  if (s.WrapLines && s.LineNumbers && s.Columns <= LineNumberColumns)
    return SettingsProblem::TooFewColumnsForNumbers;
  return SettingsProblem::None;
}

}  // namespace mivo
