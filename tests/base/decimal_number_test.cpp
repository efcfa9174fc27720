/*
 * Checks ParseDecimal and WithoutLeadingBlanks against tables of texts. A number beyond 64 bits is
 * still returned, wrapped modulo 2^64 with its overflow flag set, whereas text of another form
 * gives no number at all. Blanks count as another form, so a caller that allows them in front
 * drops them first.
 */
#include "base/decimal_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace mivo {
namespace {

constexpr int64_t Min = std::numeric_limits<int64_t>::min();
constexpr int64_t Max = std::numeric_limits<int64_t>::max();

TEST(ParseDecimal, ReadsASignAndDigitsAndReportsOverflow) {
  struct Case {
    const char* text;
    int64_t value;
    bool overflow;
  };
  // The wrapped value follows from the modulus: -18446744073709551617 is -(2^64 + 1), which leaves
  // -1.
  const Case cases[] = {
      {"0", 0, false},
      {"066", 66, false},
      {"+7", 7, false},
      {"-12", -12, false},
      {"-0", 0, false},
      {"9223372036854775807", Max, false},
      {"-9223372036854775808", Min, false},
      {"9223372036854775808", Min, true},   // 2^63: one past the largest
      {"-9223372036854775809", Max, true},  // one below the smallest
      {"18446744073709551615", -1, true},   // 2^64 - 1
      {"18446744073709551616", 0, true},    // 2^64: the low 64 bits are 0
      {"-18446744073709551617", -1, true},
      {"100000000000000000000", 7766279631452241920, true},  // 10^20 modulo 2^64
      {"00000000000000000000000000001", 1, false},           // leading zeros never overflow
  };
  for (const Case& c : cases) {
    std::optional<DecimalNumber> number = ParseDecimal(c.text);
    // Ends the test when there is no number, since the next lines read through the optional.
    ASSERT_TRUE(number) << c.text;
    EXPECT_EQ(number->Value, c.value) << c.text;
    EXPECT_EQ(number->Overflow, c.overflow) << c.text;
  }
}

TEST(ParseDecimal, RefusesWhatIsNotASignAndDigits) {
  for (const char* text : {"", "+", "-", "--1", "+-1", " 12", "12 ", "1 2", "12a", "0x10", "1.5"})
    EXPECT_FALSE(ParseDecimal(text)) << '"' << text << '"';
}

TEST(WithoutLeadingBlanks, DropsOnlyTheBlanksInFront) {
  // Only the space counts as a blank here: the tab stays.
  const std::pair<const char*, const char*> cases[] = {
      {"  -12", "-12"}, {"12 ", "12 "}, {"   ", ""}, {"", ""}, {"\t1", "\t1"}};
  for (auto [text, rest] : cases) EXPECT_EQ(WithoutLeadingBlanks(text), rest) << '"' << text << '"';
}

}  // namespace
}  // namespace mivo
