#include "platform/files/text_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mivo {

namespace {
constexpr std::size_t ReadSize = 1 << 17;
}

TextFile::~TextFile() { Close(); }

bool TextFile::Open(const std::string& name) {
  Close();
  if (name.empty()) return false;
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  if (buffer_.size() < ReadSize) buffer_.resize(ReadSize);
  begin_ = end_ = 0;
  return true;
}

void TextFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  begin_ = end_ = 0;
}

bool TextFile::Fill() {
  if (fd_ < 0) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (buffer_.size() - end_ < ReadSize / 2) buffer_.resize(buffer_.size() * 2);
  for (;;) {
    ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // end of file; a read error ends the file as well
    end_ += static_cast<std::size_t>(n);
    return true;
  }
}

std::string_view TextFile::ReadSplitLine() {
  for (;;) {
    std::size_t searched = end_ - begin_;  // bytes of the line known to hold no LF
    if (!Fill()) {
      std::string_view line(buffer_.data() + begin_, end_ - begin_);
      begin_ = end_;
      return line;
    }
    const char* from = buffer_.data() + begin_ + searched;
    if (const void* lf = std::memchr(from, '\n', end_ - begin_ - searched))
      return TakeLine(static_cast<const char*>(lf) - buffer_.data());
  }
}

}  // namespace mivo
