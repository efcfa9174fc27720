/*
 * Reduces a name or an open descriptor to a device and inode pair through stat or fstat, and
 * compares two names by that pair.
 */
#include "platform/files/same_file.h"

#include <sys/stat.h>

namespace mivo {

namespace {
std::optional<FileIdentity> IdentityOfStatus(const struct stat& status) {
  if (S_ISCHR(status.st_mode)) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}
}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& name) {
  struct stat status;
  if (name.empty() || ::stat(name.c_str(), &status) != 0) return std::nullopt;
  return IdentityOfStatus(status);
}

std::optional<FileIdentity> IdentityOfDescriptor(int fd) {
  struct stat status;
  if (::fstat(fd, &status) != 0) return std::nullopt;
  return IdentityOfStatus(status);
}

bool SameFile(const std::string& first, const std::string& second) {
  std::optional<FileIdentity> a = IdentityOf(first);
  // Two missing files both give nullopt, and those compare equal, so the first must have an
  // identity.
  return a && a == IdentityOf(second);
}

}  // namespace mivo
