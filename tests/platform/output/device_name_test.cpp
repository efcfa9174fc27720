/*
 * Checks a table of output names against the device each selects: letter case does not matter and
 * a DOS name may end in one colon, but an extension, a path, a blank or a second colon makes it a
 * file.
 */
#include "platform/output/device_name.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

TEST(DeviceNamed, MapsDosDeviceNamesAndLeavesEveryOtherNameAFile) {
  // The printer ports stop at LPT3, and the dash takes no colon.
  const struct {
    const char* Name;
    Device Expected;
  } cases[] = {
      {"PRN", Device::Printer},  {"prn", Device::Printer},   {"Prn:", Device::Printer},
      {"LPT1", Device::Printer}, {"lpt2:", Device::Printer}, {"LpT3", Device::Printer},
      {"CON", Device::Console},  {"con:", Device::Console},  {"NUL", Device::Null},
      {"nul:", Device::Null},    {"LPT4", Device::None},     {"LPT", Device::None},
      {"PRN::", Device::None},   {":PRN", Device::None},     {"PRN.txt", Device::None},
      {"PRN ", Device::None},    {"./PRN", Device::None},    {"out.lst", Device::None},
      {":", Device::None},       {"", Device::None},         {"-", Device::Console},
      {"-:", Device::None},      {"--", Device::None},       {"./-", Device::None},
  };
  for (const auto& c : cases) EXPECT_EQ(DeviceNamed(c.Name), c.Expected) << '"' << c.Name << '"';
}

}  // namespace
}  // namespace mivo
