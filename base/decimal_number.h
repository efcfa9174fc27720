// Reading a whole decimal number: an optional sign, then one or more digits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mivo {

struct DecimalNumber {
  // The number when it fits; otherwise its low 64 bits (the number modulo 2^64), so a
  // caller that keeps the low bits of a narrower type reads them right either way.
  int64_t Value = 0;
  bool Overflow = false;  // the number lies outside the range of int64_t
};

// The number the whole text spells, or nothing when the text is not a sign and digits.
constexpr std::optional<DecimalNumber> ParseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  const uint64_t largest = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  uint64_t magnitude = 0;  // modulo 2^64
  bool overflow = false;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    auto digit = static_cast<uint64_t>(c - '0');
    overflow = overflow || magnitude > (largest - digit) / 10;
    magnitude = magnitude * 10 + digit;
  }
  return DecimalNumber{static_cast<int64_t>(negative ? 0 - magnitude : magnitude), overflow};
}

// The text from its first character that is not a blank.
constexpr std::string_view WithoutLeadingBlanks(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

}  // namespace mivo
