/*
 * Pins down where Today takes its date from: SOURCE_DATE_EPOCH, read as seconds since 1970 in UTC,
 * or the local clock when the variable is unset or empty. The variable belongs to the whole
 * process, so the fixture clears it after each test.
 */
#include "platform/files/system_date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace mivo {
namespace {

class SystemDateTest : public ::testing::Test {
 protected:
  void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }
};

TEST_F(SystemDateTest, SourceDateEpochGivesTheUtcDateOfThatSecond) {
  struct Case {
    const char* epoch;
    SystemDate date;
  };
  // Day, month, year, and the weekday counted from Sunday as 0. 732758399 is 86399 seconds after
  // 732672000, so both fall on the same day.
  const Case cases[] = {
      {"732672000", {21, 3, 1993, 0}},  // Sunday
      {"732758399", {21, 3, 1993, 0}},  // its last second
      {"0", {1, 1, 1970, 4}},           // Thursday
      {"951782400", {29, 2, 2000, 2}},  // Tuesday, a leap day
      {"-1", {31, 12, 1969, 3}},        // Wednesday
      // The first and the last second of the years of four digits.
      {"-62135596800", {1, 1, 1, 1}},       // Monday
      {"253402300799", {31, 12, 9999, 5}},  // Friday
  };
  for (const Case& c : cases) {
    ::setenv("SOURCE_DATE_EPOCH", c.epoch, 1);
    SystemDate date = Today();
    EXPECT_EQ(date.Day, c.date.Day) << c.epoch;
    EXPECT_EQ(date.Month, c.date.Month) << c.epoch;
    EXPECT_EQ(date.Year, c.date.Year) << c.epoch;
    EXPECT_EQ(date.Weekday, c.date.Weekday) << c.epoch;
  }
}

TEST_F(SystemDateTest, AValueThatIsNoSecondOfTheYears1To9999IsRefusedByName) {
  // 99999999999999999999 does not fit into 64 bits; 253402300800 does, but lies one second past
  // the year 9999.
  for (const char* value :
       {"soon", "12.5", " 1", "1 ", "+1", "0x10", "1e9", "-", "67768036191676800",
        "9223372036854775807", "-9223372036854775808", "99999999999999999999",
        // Just outside the years 1 to 9999, and the year 0 of the proleptic calendar.
        "-62135596801", "253402300800", "-62167219201"}) {
    ::setenv("SOURCE_DATE_EPOCH", value, 1);
    try {
      Today();
      ADD_FAILURE() << value << " gave a date";
    } catch (const BadSourceDateEpoch& error) {
      EXPECT_EQ(error.Value, value);
    }
  }
}

TEST_F(SystemDateTest, WithoutItTheLocalDateOfToday) {
  // An empty value must act like an unset variable, not like a bad one.
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    if (value)
      ::setenv("SOURCE_DATE_EPOCH", value, 1);
    else
      ::unsetenv("SOURCE_DATE_EPOCH");
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    SystemDate date = Today();
    EXPECT_EQ(date.Day, local.tm_mday);
    // tm_mon counts from 0 and tm_year from 1900: March 1993 is 2 and 93 there.
    EXPECT_EQ(date.Month, local.tm_mon + 1);
    EXPECT_EQ(date.Year, local.tm_year + 1900);
    EXPECT_EQ(date.Weekday, local.tm_wday);
  }
}

}  // namespace
}  // namespace mivo
