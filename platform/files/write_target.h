// Where a write by name lands, and what a file that takes its place must keep.
#pragma once

#include <sys/types.h>

#include <string>
#include <system_error>

namespace mivo {

struct WriteTarget {
  std::string Path;  // the name with its symbolic links followed
  bool Exists = false;
  bool Regular = false;  // an existing regular file
  bool Linked = false;   // an existing file with other hard links
  mode_t Mode = 0;       // its permissions; 0666 less the umask for a file made anew
  uid_t Owner = 0;       // of an existing file
  gid_t Group = 0;
};

// Finds the file that writing to `path` writes: a chain of symbolic links is followed to
// its end, which need not exist (a link to a missing file leads to where that file is
// made). A regular file without write permission is refused (permission denied), whoever
// runs this, so that no write replaces it.
std::error_code FindWriteTarget(const std::string& path, WriteTarget& target);

}  // namespace mivo
