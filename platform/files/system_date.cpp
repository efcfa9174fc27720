#include "platform/files/system_date.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace mivo {

namespace {

SystemDate DateOf(const std::tm& parts) {
  return {parts.tm_mday, parts.tm_mon + 1, int64_t{parts.tm_year} + 1900, parts.tm_wday};
}

// The years that a date of four digits names, as the PDF's creation date does: a date
// outside them would show one date in the header and another, or none, in the document.
bool InDatedYears(const SystemDate& date) { return date.Year >= 1 && date.Year <= 9999; }

// The UTC date of the second that `value` gives.
SystemDate FixedDate(const char* value) {
  const char* end = value + std::strlen(value);
  std::time_t seconds = 0;
  auto [stop, error] = std::from_chars(value, end, seconds);
  std::tm parts{};
  // gmtime_r fails for a second whose year lies beyond an int.
  bool converted = error == std::errc() && stop == end && gmtime_r(&seconds, &parts) != nullptr;
  if (!converted || !InDatedYears(DateOf(parts))) throw BadSourceDateEpoch{value};
  return DateOf(parts);
}

}  // namespace

SystemDate Today() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch && *epoch) return FixedDate(epoch);
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return DateOf(parts);
}

}  // namespace mivo
