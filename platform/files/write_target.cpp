/*
 * Resolves a name to the file that a write would land on and records what its replacement has to
 * keep. The links are followed by hand, since the end of the chain may be missing; the later
 * checks then use the resolved path alone.
 */
#include "platform/files/write_target.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace mivo {

namespace {

// As many links as the system follows in one name before it gives up.
constexpr int MaxLinks = 40;

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code FollowLinks(std::string& path) {
  // One pass more than MaxLinks: after 40 links the last pass still sees that the chain has ended,
  // while a 41st link gives ELOOP.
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

}  // namespace

std::error_code FindWriteTarget(const std::string& path, WriteTarget& target) {
  target = {};
  target.Path = path;
  if (std::error_code error = FollowLinks(target.Path)) return error;
  struct stat status;
  if (::stat(target.Path.c_str(), &status) != 0) {
    if (errno != ENOENT) return LastError();
    const mode_t mask = ::umask(0);
    ::umask(mask);
    target.Mode = 0666 & ~mask;
    return {};
  }
  target.Exists = true;
  target.Regular = S_ISREG(status.st_mode);
  target.Linked = target.Regular && status.st_nlink > 1;
  target.Mode = status.st_mode & 07777;
  target.Owner = status.st_uid;
  target.Group = status.st_gid;
  // The mode bits are tested besides access, which grants root a write even to a file of mode
  // 0444.
  const bool writable = (status.st_mode & 0222) != 0 && ::access(target.Path.c_str(), W_OK) == 0;
  if (target.Regular && !writable) return {EACCES, std::generic_category()};
  return {};
}

}  // namespace mivo
