// Numbers in PDF syntax, written fast: hundredths as a decimal with no trailing zeros.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace mivo {

// Rounds to hundredths, the precision of every position on a page (1/7200 inch).
inline int64_t Hundredths(double value) { return std::llround(value * 100); }

inline void AppendHundredths(std::string& out, int64_t hundredths) {
  if (hundredths < 0) {
    out += '-';
    hundredths = -hundredths;
  }
  out += std::to_string(hundredths / 100);
  int fraction = static_cast<int>(hundredths % 100);
  if (fraction != 0) {
    out += '.';
    out += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
  }
}

inline void AppendNumber(std::string& out, double value) { AppendHundredths(out, Hundredths(value)); }

}  // namespace mivo
