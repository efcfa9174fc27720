// The date of the system with its day of the week.
#pragma once

namespace mivo {

struct SystemDate {
  int Day;      // 1 to 31
  int Month;    // 1 to 12
  int Year;     // four digits
  int Weekday;  // 0 is Sunday
};

// Today's local date; when SOURCE_DATE_EPOCH holds a number of seconds, the UTC date of
// that second instead (reproducible output).
SystemDate Today();

}  // namespace mivo
