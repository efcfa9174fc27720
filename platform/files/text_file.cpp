#include "platform/files/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  if (buffer_.size() < ReadSize + Block) buffer_.resize(ReadSize + Block);
  return true;
}

void TextFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  Reset();
}

void TextFile::Reset() {
  begin_ = end_ = blockStart_ = scanEnd_ = 0;
  mask_ = 0;
}

void TextFile::ScanNextBlock() {
  blockStart_ = scanEnd_;
  const char* block = buffer_.data() + blockStart_;  // the slack keeps all 64 bytes inside
  uint64_t mask = 0;
#if defined(__SSE2__)
  const __m128i lineFeed = _mm_set1_epi8('\n');
  for (std::size_t i = 0; i < Block; i += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
    mask |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeed))))
            << i;
  }
#else
  for (std::size_t i = 0; i < Block; ++i) mask |= static_cast<uint64_t>(block[i] == '\n') << i;
#endif
  std::size_t valid = std::min(Block, end_ - blockStart_);
  if (valid < Block) mask &= (uint64_t{1} << valid) - 1;
  mask_ = mask;
  scanEnd_ = blockStart_ + valid;
}

bool TextFile::Fill() {
  if (fd_ < 0) return false;
  // Only called when every unread byte has been scanned and holds no LF.
  std::size_t kept = end_ - begin_;
  if (begin_ > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
  begin_ = 0;
  end_ = blockStart_ = scanEnd_ = kept;
  mask_ = 0;
  if (buffer_.size() - Block - end_ < ReadSize / 2) buffer_.resize(buffer_.size() * 2);
  for (;;) {
    ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - Block - end_);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // end of file; a read error ends the file as well
    end_ += static_cast<std::size_t>(n);
    return true;
  }
}

std::string_view TextFile::ReadSplitLine() {
  while (end_ - begin_ <= MaxLineLength) {
    if (!Fill()) {
      std::string_view line(buffer_.data() + begin_, end_ - begin_);
      begin_ = end_;
      return line;
    }
    if (std::size_t stop = NextLineFeed(); stop != NoLineFeed) return TakeLine(stop);
  }
  // Too long: the line is its first MaxLineLength characters. Every byte read behind them
  // has been scanned and holds no LF; the rest of the line is read into the same place
  // and dropped until its LF.
  std::string_view line(buffer_.data() + begin_, MaxLineLength);
  const std::size_t rest = begin_ + MaxLineLength;
  for (;;) {
    end_ = blockStart_ = scanEnd_ = rest;
    mask_ = 0;
    ssize_t n = ::read(fd_, buffer_.data() + rest, buffer_.size() - Block - rest);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      begin_ = end_;
      return line;
    }
    end_ += static_cast<std::size_t>(n);
    if (std::size_t stop = NextLineFeed(); stop != NoLineFeed) {
      begin_ = stop + 1;
      mask_ &= mask_ - 1;
      return line;
    }
  }
}

}  // namespace mivo
