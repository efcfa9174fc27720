// Numbers in PDF syntax, written fast: hundredths as a decimal with no trailing zeros.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace mivo {

// Rounds to hundredths, the precision of every position on a page (1/7200 inch).
inline int64_t Hundredths(double value) {
  return static_cast<int64_t>(value * 100 + (value < 0 ? -0.5 : 0.5));
}

inline void AppendHundredths(std::string& out, int64_t hundredths) {
  char text[24];
  char* end = text;
  if (hundredths < 0) {
    *end++ = '-';
    hundredths = -hundredths;
  }
  end = std::to_chars(end, text + sizeof text, hundredths / 100).ptr;
  const int fraction = static_cast<int>(hundredths % 100);
  if (fraction != 0) {
    *end++ = '.';
    *end++ = static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) *end++ = static_cast<char>('0' + fraction % 10);
  }
  out.append(text, end);
}

inline void AppendNumber(std::string& out, double value) {
  AppendHundredths(out, Hundredths(value));
}

}  // namespace mivo
