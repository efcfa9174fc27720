/*
 * Finds the device an output name stands for in a small table, and takes a name the table lacks
 * for a file.
 */
#include "platform/output/device_name.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace mivo {

namespace {

constexpr std::array<std::pair<std::string_view, Device>, 6> Devices{{
    {"PRN", Device::Printer},
    {"LPT1", Device::Printer},
    {"LPT2", Device::Printer},
    {"LPT3", Device::Printer},
    {"CON", Device::Console},
    {"NUL", Device::Null},
}};

bool SameLetters(std::string_view a, std::string_view b) {
  // The characters are taken as unsigned because toupper is undefined for negative values.
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

}  // namespace

Device DeviceNamed(std::string_view outputName) {
  if (outputName == "-") return Device::Console;
  // Only one colon is dropped: "lpt1:" is a printer, "lpt1::" a file.
  if (outputName.ends_with(':')) outputName.remove_suffix(1);
  for (const auto& [name, device] : Devices) {
    if (SameLetters(outputName, name)) return device;
  }
  return Device::None;
}

}  // namespace mivo
