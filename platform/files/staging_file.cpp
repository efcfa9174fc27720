#include "platform/files/staging_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace mivo {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// The hidden name beside the target, with the ending that mkstemp fills in.
std::string StagingName(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0, start) + "." + target.substr(start) + ".XXXXXX";
}

// The owner and group of the file replaced, as far as the process may give them; the mode
// comes after, since a change of owner clears the set-user and set-group bits.
std::error_code TakeOver(int fd, const WriteTarget& target) {
  if (target.Exists && ::fchown(fd, target.Owner, target.Group) != 0) {
    if (errno != EPERM) return LastError();
    if (::fchown(fd, static_cast<uid_t>(-1), target.Group) != 0 && errno != EPERM)
      return LastError();
  }
  if (::fchmod(fd, target.Mode) != 0) return LastError();
  return {};
}

}  // namespace

StagingFile::StagingFile(std::string target, const std::string& name)
    : target_(std::move(target)), removal_(name) {}

std::unique_ptr<StagingFile> StagingFile::Create(const WriteTarget& target,
                                                 std::error_code& error) {
  error = {};
  const std::string name = StagingName(target.Path);
  std::unique_ptr<StagingFile> file;
  try {
    file.reset(new StagingFile(target.Path, name));
  } catch (const std::length_error&) {
    error = {ENAMETOOLONG, std::generic_category()};
    return nullptr;
  } catch (const std::overflow_error&) {
    error = {EMFILE, std::generic_category()};
    return nullptr;
  }
  // mkstemp completes the name the signal handler removes, so no moment leaves it behind.
  file->fd_ = ::mkstemp(file->removal_.Name());
  if (file->fd_ < 0) {
    error = LastError();
    file->removal_.Name()[0] = '\0';  // no file of that name is ours
    return nullptr;
  }
  if ((error = TakeOver(file->fd_, target))) return nullptr;
  return file;
}

StagingFile::~StagingFile() { Remove(); }

std::error_code StagingFile::Commit() {
  std::error_code error;
  if (::fsync(fd_) != 0) error = LastError();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && !error) error = LastError();
  if (!error && std::rename(removal_.Name(), target_.c_str()) != 0) error = LastError();
  if (error) ::unlink(removal_.Name());
  removal_.Name()[0] = '\0';  // removed, or in place: nothing more to remove
  return error;
}

void StagingFile::Remove() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (removal_.Name()[0] != '\0') ::unlink(removal_.Name());
}

}  // namespace mivo
