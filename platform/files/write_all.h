// Writing a whole block of bytes to an open file descriptor.
#pragma once

#include <string_view>

namespace mivo {

// Writes every byte, writing on after a partial write and again after a signal interrupts
// the call. False when a write fails (errno says why) or takes nothing. Calls only
// write(2), so a signal handler may use it.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace mivo
