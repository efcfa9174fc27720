// The DOS device names an output name can take. They are case-insensitive and may end in
// a colon ("prn", "LPT1:"); "-" is standard output, as CON; every other name is a file.
#pragma once

#include <string_view>

namespace mivo {

enum class Device {
  None,     // the name is a file
  Printer,  // PRN, LPT1, LPT2, LPT3: the print spooler's destination
  Console,  // CON, -: standard output
  Null,     // NUL: the bytes are dropped
};

Device DeviceNamed(std::string_view outputName);

}  // namespace mivo
