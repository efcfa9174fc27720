/*
 * Gathers bytes in a buffer and writes them to a descriptor when the buffer would overflow, at
 * Finish and on destruction. Only Write and Finish report a failed write, so a caller that needs
 * to know calls Finish.
 */
#include "platform/output/file_output.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include "platform/files/write_all.h"

namespace mivo {

namespace {
constexpr std::size_t BufferSize = 1 << 16;
}

FileOutput::FileOutput(const std::string& path) : fd_(-1), owned_(true), name_(path) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) Fail(OutputFailure::Created);
  buffer_.reserve(BufferSize);
}

FileOutput::FileOutput(int fd, std::string name) : fd_(fd), owned_(false), name_(std::move(name)) {
  buffer_.reserve(BufferSize);
}

FileOutput::~FileOutput() {
  // Abandoned or finished: what was written stays; errors can no longer be reported.
  try {
    Flush();
  } catch (const OutputError&) {
  }
  if (owned_ && fd_ >= 0) ::close(fd_);
}

void FileOutput::Write(std::string_view bytes) {
  // What is buffered goes out first, which keeps the order: with 60000 bytes held, 6000 more would
  // pass 65536.
  if (buffer_.size() + bytes.size() > BufferSize) Flush();
  if (bytes.size() >= BufferSize) {
    buffer_.assign(bytes);
    Flush();
  } else {
    buffer_.append(bytes);
  }
}

void FileOutput::Finish() {
  Flush();
  if (owned_) {
    int fd = fd_;
    // Forgotten before the close, so that the destructor does not close it again if this fails.
    fd_ = -1;
    if (::close(fd) != 0) Fail(OutputFailure::Written);
  }
}

void FileOutput::Flush() {
  if (fd_ >= 0 && !WriteAll(fd_, buffer_)) {
    // Emptied before the throw, or the destructor would try the same bytes again.
    buffer_.clear();
    Fail(OutputFailure::Written);
  }
  buffer_.clear();
}

void FileOutput::Fail(OutputFailure failed) const { throw SystemOutputError(failed, name_, errno); }

}  // namespace mivo
