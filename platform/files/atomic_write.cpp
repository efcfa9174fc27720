#include "platform/files/atomic_write.h"

#include "platform/files/write_all.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace mivo {

namespace {

// As many links as the system follows in one name before it gives up.
constexpr int MaxLinks = 40;

std::error_code LastError() { return {errno, std::generic_category()}; }

// The file a chain of symbolic links ends at; the name itself when it is no link. The end
// need not exist: a link to a missing file leads to where that file is made.
std::error_code FollowLinks(std::string& path) {
  for (int links = 0; links <= MaxLinks; ++links) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return {};
    std::string target(PATH_MAX, '\0');
    ssize_t size = ::readlink(path.c_str(), target.data(), target.size());
    if (size < 0) return LastError();
    target.resize(static_cast<std::size_t>(size));
    // A relative target is relative to the folder that holds the link.
    std::size_t slash = path.rfind('/');
    if (!target.empty() && target.front() != '/' && slash != std::string::npos)
      target.insert(0, path, 0, slash + 1);
    path = std::move(target);
  }
  return {ELOOP, std::generic_category()};
}

// The permissions the new file takes: those of the file it replaces, else the usual ones.
// A file that nobody may write, or this process may not, is not replaced.
std::error_code PermissionsOf(const std::string& path, mode_t& mode) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) return LastError();
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
    return {};
  }
  bool writable = (status.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
  if (S_ISREG(status.st_mode) && !writable) return {EACCES, std::generic_category()};
  mode = status.st_mode & 07777;
  return {};
}

}  // namespace

std::error_code WriteFileAtomically(const std::string& path, std::string_view content) {
  std::string target = path;
  mode_t mode = 0;
  if (std::error_code error = FollowLinks(target)) return error;
  if (std::error_code error = PermissionsOf(target, mode)) return error;

  std::string temporary = target + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return LastError();
  bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
  std::error_code error = LastError();
  if (::close(fd) != 0 && written) {
    written = false;
    error = LastError();
  }
  if (written && ::rename(temporary.c_str(), target.c_str()) == 0) return {};
  if (written) error = LastError();
  ::unlink(temporary.c_str());
  return error;
}

}  // namespace mivo
