// The date of the system with its day of the week.
#pragma once

#include <cstdint>
#include <string>

namespace mivo {

struct SystemDate {
  int Day;       // 1 to 31
  int Month;     // 1 to 12
  int64_t Year;  // 1 to 9999
  int Weekday;   // 0 is Sunday
};

// SOURCE_DATE_EPOCH is set but holds no whole number of seconds of the years 1 to 9999.
struct BadSourceDateEpoch {
  std::string Value;
};

// Today's local date; when SOURCE_DATE_EPOCH is set (and not empty), the UTC date of that
// second instead, for output that is the same on every run. Throws BadSourceDateEpoch
// when its value is not a whole number of seconds (digits, with an optional minus sign)
// or its date lies outside the years 1 to 9999.
SystemDate Today();

}  // namespace mivo
