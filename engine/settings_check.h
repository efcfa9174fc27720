// Settings with which the page or wrap logic would never end.
#pragma once

#include "engine/job_settings.h"

namespace mivo {

// Why the settings cannot make pages: too few lines for a page, wrapping on no column, or
// too few columns to wrap numbered lines.
enum class SettingsProblem { None, TooFewLines, NoColumnToWrap, TooFewColumnsForNumbers };
SettingsProblem ProblemOf(const JobSettings& settings);

inline constexpr int FewestLines = 10;       // header, blanks, one body line, blanks, footer
inline constexpr int LineNumberColumns = 6;  // five digits and a space

}  // namespace mivo
