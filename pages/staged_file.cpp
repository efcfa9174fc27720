#include "pages/staged_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mivo {

namespace {

[[noreturn]] void Fail(const std::string& path, OutputFailure failed, int error) {
  throw SystemOutputError(failed, path, error);
}

}  // namespace

StagedFile::StagedFile(std::string path) : path_(std::move(path)) {
  const std::size_t slash = path_.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  temporary_ = folder + "." + name + ".XXXXXX";
  fd_ = ::mkstemp(temporary_.data());
  if (fd_ < 0) Fail(path_, OutputFailure::Created, errno);
  // The finished file gets the mode a new file of the user gets.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd_, 0666 & ~mask);
  out_ = std::make_unique<FileOutput>(fd_, path_);
}

StagedFile::~StagedFile() { Remove(); }

void StagedFile::Write(std::string_view bytes) {
  try {
    if (!out_) Fail(path_, OutputFailure::Written, EIO);
    out_->Write(bytes);
  } catch (const OutputError&) {
    Remove();
    throw;
  }
}

void StagedFile::Finish() {
  try {
    if (!out_) Fail(path_, OutputFailure::Written, EIO);
    out_->Finish();
  } catch (const OutputError&) {
    Remove();
    throw;
  }
  out_.reset();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 || std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    temporary_.clear();
    Fail(path_, OutputFailure::Written, error);
  }
  temporary_.clear();
}

void StagedFile::Remove() noexcept {
  out_.reset();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace mivo
