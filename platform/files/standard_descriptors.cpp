#include "platform/files/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>
#include <array>
#include <cerrno>

namespace mivo {

namespace {
std::array<bool, 3> closedAtStart{};
}

void OpenStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is taken: this one, since the lower ones are open by now.
    int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) ::close(opened);
    closedAtStart[static_cast<std::size_t>(fd)] = true;
  }
}

bool ClosedAtStart(int fd) {
  return fd >= 0 && fd <= 2 && closedAtStart[static_cast<std::size_t>(fd)];
}

}  // namespace mivo
