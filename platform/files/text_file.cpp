#include "platform/files/text_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mivo {

TextFile::TextFile(std::size_t readSize) : readSize_(std::max(readSize, MinReadSize)) {}

TextFile::~TextFile() { Close(); }

bool TextFile::Open(const std::string& name) {
  Close();
  if (name.empty()) return false;
  return Adopt(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
}

bool TextFile::OpenStandardInput() {
  Close();
  return Adopt(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
}

bool TextFile::Adopt(int fd) {
  if (fd < 0) return false;
  struct stat info;
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  mayBlock_ = !S_ISREG(info.st_mode);
  buffer_.resize(2 * readSize_ + Block);
  return true;
}

void TextFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  Reset();
}

void TextFile::Reset() {
  begin_ = end_ = blockStart_ = scanEnd_ = 0;
  mask_ = marked_ = 0;
  markedBefore_ = linePlain_ = false;
  lineGoesOn_ = false;
  readError_ = 0;
}

void TextFile::ScanNextBlock() {
  CarryMarks();
  blockStart_ = scanEnd_;
  const char* block = buffer_.data() + blockStart_;  // the slack keeps all 64 bytes inside
  uint64_t mask = 0, marked = 0;
#if defined(__SSE2__)
  // The plain bytes of sixteen at `i`: those above 12 as signed bytes (13 to 127) and the
  // LFs, which `feeds` gets.
  const __m128i lineFeed = _mm_set1_epi8('\n'), twelve = _mm_set1_epi8(12);
  auto plain = [&](std::size_t i, __m128i& feeds) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
    feeds = _mm_cmpeq_epi8(bytes, lineFeed);
    return _mm_or_si128(feeds, _mm_cmpgt_epi8(bytes, twelve));
  };
  // Their LFs go into the mask.
  __m128i feeds;
  auto scan = [&](std::size_t i) {
    const __m128i plainBytes = plain(i, feeds);
    mask |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(feeds))) << i;
    return plainBytes;
  };
  static_assert(Block == 64);
  const __m128i plain0 = scan(0), plain1 = scan(16), plain2 = scan(32), plain3 = scan(48);
  // Plain text has no mark in most blocks: their positions are only sought where it has.
  if (_mm_movemask_epi8(_mm_and_si128(_mm_and_si128(plain0, plain1),
                                      _mm_and_si128(plain2, plain3))) != 0xFFFF) [[unlikely]] {
    auto marks = [](__m128i plainBytes, int at) {
      return static_cast<uint64_t>(static_cast<uint16_t>(~_mm_movemask_epi8(plainBytes))) << at;
    };
    marked = marks(plain0, 0) | marks(plain1, 16) | marks(plain2, 32) | marks(plain3, 48);
  }
#else
  for (std::size_t i = 0; i < Block; ++i) {
    const auto byte = static_cast<unsigned char>(block[i]);
    mask |= static_cast<uint64_t>(byte == '\n') << i;
    marked |= static_cast<uint64_t>(byte >= 0x80 || (byte < 13 && byte != '\n')) << i;
  }
#endif
  std::size_t valid = std::min(Block, end_ - blockStart_);
  if (valid < Block) {
    mask &= (uint64_t{1} << valid) - 1;
    marked &= (uint64_t{1} << valid) - 1;
  }
  mask_ = mask;
  marked_ = marked;
  scanEnd_ = blockStart_ + valid;
}

bool TextFile::Fill() {
  if (fd_ < 0) return false;
  // Only called when every unread byte has been scanned and holds no LF.
  CarryMarks();
  std::size_t kept = end_ - begin_;
  if (begin_ > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
  begin_ = 0;
  end_ = blockStart_ = scanEnd_ = kept;
  mask_ = marked_ = 0;
  for (;;) {
    if (mayBlock_ && waitHook_) AwaitInput();
    ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - Block - end_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readError_ = errno;  // the file ends there too
    if (n <= 0) return false;
    end_ += static_cast<std::size_t>(n);
    return true;
  }
}

std::string_view TextFile::ReadSplitLine() {
  // Every unread byte has been scanned and holds no LF.
  while (end_ - begin_ < readSize_) {
    if (!Fill()) {
      std::string_view line(buffer_.data() + begin_, end_ - begin_);
      begin_ = end_;
      linePlain_ = false;  // not known
      return line;
    }
    if (std::size_t stop = NextLineFeed(); stop != NoLineFeed) return TakeLine(stop);
  }
  // The buffer holds at least a read of the line and no line end: that is a piece. A CR
  // at its end waits for the next piece, where an LF may follow it.
  std::string_view piece(buffer_.data() + begin_, end_ - begin_);
  if (piece.back() == '\r') piece.remove_suffix(1);
  begin_ += piece.size();
  lineGoesOn_ = true;
  linePlain_ = false;
  markedBefore_ = true;  // the marks of the piece are not kept
  return piece;
}

void TextFile::AwaitInput() {
  pollfd input{fd_, POLLIN, 0};
  for (;;) {
    int ready = ::poll(&input, 1, WaitPollMilliseconds);
    if (ready > 0 || (ready < 0 && errno != EINTR)) return;  // the read tells what it is
    if (ready == 0) waitHook_();
  }
}

void TextFile::DropRestOfLine() {
  while (lineGoesOn_) {
    if (waitHook_) waitHook_();
    ReadPiece();
  }
}

}  // namespace mivo
