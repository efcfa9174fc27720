/*
 * Completes a mkdtemp pattern into a new folder's path, and leaves it to rmdir to refuse a folder
 * with entries.
 */
#include "platform/files/private_folder.h"

#include <stdlib.h>
#include <unistd.h>

namespace mivo {

std::string MakePrivateFolder(std::string_view prefix) {
  const char* base = getenv("TMPDIR");
  // An empty TMPDIR counts as unset; otherwise the pattern would begin at the root folder.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/";
  pattern.append(prefix).append(".XXXXXX");
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

void RemoveEmptyFolder(const std::string& folder) { rmdir(folder.c_str()); }

}  // namespace mivo
