// Whether two names, or a name and an open descriptor, lead to one file: the same path,
// another spelling of it, a symbolic or a hard link. Files are compared by device and
// inode. A character device (a terminal, /dev/null) is never taken for the same file: it
// can be read and written at once without losing a byte.
#pragma once

#include <sys/types.h>
#include <optional>
#include <string>

namespace mivo {

struct FileIdentity {
  dev_t Device;
  ino_t Inode;
  bool operator==(const FileIdentity&) const = default;
};

// The file that `name` leads to, or that the descriptor `fd` is open on; nothing when
// there is none, and for a character device.
std::optional<FileIdentity> IdentityOf(const std::string& name);
std::optional<FileIdentity> IdentityOfDescriptor(int fd);

// True when both name one existing file.
bool SameFile(const std::string& first, const std::string& second);

}  // namespace mivo
