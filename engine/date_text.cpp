/*
 * Joins the day, month and year, without leading zeros, to a weekday name from a table that begins
 * with Sunday.
 */
#include "engine/date_text.h"

#include <array>
#include <string_view>

namespace mivo {

namespace {
constexpr std::array<std::string_view, 7> WeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
}

std::string DateText(const SystemDate& date) {
  std::string text = std::to_string(date.Day) + "-" + std::to_string(date.Month) + "-" +
                     std::to_string(date.Year) + " ";
  // The remainder keeps the index inside the table: 7 gives 0, Sunday.
  text += WeekdayNames[static_cast<std::size_t>(date.Weekday) % WeekdayNames.size()];
  return text;
}

}  // namespace mivo
