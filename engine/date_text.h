// The date of a run as the standard header and footer formats show it: day-month-year
// and the weekday, for example 7-3-1993 Sunday.
#pragma once

#include "platform/files/system_date.h"

#include <string>

namespace mivo {

std::string DateText(const SystemDate& date);

}  // namespace mivo
