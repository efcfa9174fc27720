// A text file opened by name and read line by line. A line ends at LF, a CR just before
// the LF is dropped, and a last line without a line end is still a line. Only a bounded
// buffer is held, however long a line is: a line that does not fit is read in pieces, so
// that a file without line ends cannot take all memory.
//
// Line ends are found 64 bytes at a time: a bit mask of the LFs in the current block
// serves every line that ends in it, which keeps short lines cheap. The same pass marks
// the bytes that are more than one column of plain text each (see LineIsPlain), so that
// a line of plain ASCII is known as such without a second look at its bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mivo {

class TextFile {
 public:
  static constexpr std::size_t DefaultReadSize = std::size_t{1} << 16;
  static constexpr std::size_t MinReadSize = 1024;
  // Every view of a line or a piece is followed in memory by at least this many bytes
  // that may be read (the slack of the buffer), whatever they hold.
  static constexpr std::size_t ReadableAfterView = 64;

  // Reads `readSize` bytes or more at a time (at least MinReadSize); a line longer than
  // it may come in pieces, each at most twice that long.
  explicit TextFile(std::size_t readSize = DefaultReadSize);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens the file for reading; false when it cannot be opened (no such file, an empty
  // name, a folder). An open file is closed first.
  bool Open(const std::string& name);
  // Reads standard input (through a descriptor of its own, so Close leaves it open);
  // false when it is not open or is a folder.
  bool OpenStandardInput();
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // Called while the reader waits on the file, so that it can give up (by throwing):
  // every WaitPollMilliseconds while a pipe, a FIFO or a device has nothing to give, and
  // for each piece of a long line that is dropped. Regular files never make it wait.
  void SetWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }
  static constexpr int WaitPollMilliseconds = 50;
  // Bytes read at a time: a piece of a line is at least this long.
  std::size_t ReadSize() const { return readSize_; }
  // The error (errno) of a read that failed before the end of the file, which then ends
  // there (a connection reset, a device error); 0 while every read succeeded.
  int ReadError() const { return readError_; }

  // True when no line is left to read (also when the file is not open). The rest of a
  // line that goes on is dropped first, as by SkipRestOfLine.
  bool AtEnd() {
    SkipRestOfLine();
    return begin_ == end_ && !Fill();
  }

  // The next line without its line end, or its first piece when the line goes on past
  // the buffer (see LineGoesOn); empty at the end of the file. The rest of the line read
  // before, when it goes on, is dropped first. The view stays valid until the next read
  // or Close.
  std::string_view ReadLine() {
    SkipRestOfLine();
    return ReadPiece();
  }

  // True when the view read last is a piece of a line that goes on: MoreOfLine gives
  // the rest. A piece never ends in the CR of a CR LF.
  bool LineGoesOn() const { return lineGoesOn_; }

  // Takes back the last `unread` characters of the piece read last (fewer than the read
  // size) and returns them followed by the next piece of the same line, or by the rest of
  // it up to its end.
  std::string_view MoreOfLine(std::size_t unread) {
    begin_ -= unread;
    markedBefore_ = true;  // not known of the bytes taken back
    return ReadPiece();
  }

  // True when the line taken last, read whole, holds no byte above 127 and no control
  // byte up to the form feed (12) but its LF: no tab, backspace or form feed, so each of
  // its bytes is a character of one column. False when it holds one, and when that is not
  // known (a line read in pieces, or a last line without a line end).
  bool LineIsPlain() const { return linePlain_; }

  // Reads and drops the rest of a line that goes on.
  void SkipRestOfLine() {
    if (lineGoesOn_) [[unlikely]]
      DropRestOfLine();
  }

  // Takes the next line when it is already read whole; false (and nothing taken)
  // otherwise. Not while a line goes on.
  bool TakeWholeLine(std::string_view& line) {
    std::size_t stop = NextLineFeed();
    if (stop == NoLineFeed) return false;
    line = TakeLine(stop);
    return true;
  }

 private:
  static constexpr std::size_t NoLineFeed = ~std::size_t{0};
  static constexpr std::size_t Block = ReadableAfterView;

  // The unread bytes up to the next line end, or a piece of them.
  std::string_view ReadPiece() {
    lineGoesOn_ = false;
    std::size_t stop = NextLineFeed();
    return stop != NoLineFeed ? TakeLine(stop) : ReadSplitLine();
  }
  // The position of the first LF of the unread bytes, or NoLineFeed.
  std::size_t NextLineFeed() {
    while (mask_ == 0) {
      if (scanEnd_ >= end_) return NoLineFeed;
      ScanNextBlock();
    }
    return blockStart_ + static_cast<std::size_t>(__builtin_ctzll(mask_));
  }
  // The unread bytes up to the LF at `stop`, without the CR before it.
  std::string_view TakeLine(std::size_t stop) {
    // The marks of the line: from its start (or the block's) up to the LF.
    linePlain_ = !markedBefore_;
    if (marked_ != 0) [[unlikely]] {
      const std::size_t from = begin_ > blockStart_ ? begin_ - blockStart_ : 0;
      const uint64_t below = (uint64_t{2} << (stop - blockStart_)) - 1;  // up to the LF's bit
      linePlain_ = linePlain_ && ((marked_ >> from) << from & below) == 0;
    }
    markedBefore_ = false;
    std::string_view line(buffer_.data() + begin_, stop - begin_);
    begin_ = stop + 1;
    mask_ &= mask_ - 1;  // that LF was the lowest bit
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  bool Adopt(int fd);  // reads the open descriptor, unless it is a folder
  void ScanNextBlock();
  // Keeps in markedBefore_ whether the unread bytes of the current block hold a mark,
  // before the block is left.
  void CarryMarks() {
    if (marked_ == 0) return;  // most blocks
    const std::size_t from = begin_ > blockStart_ ? begin_ - blockStart_ : 0;
    if (from < Block && marked_ >> from) markedBefore_ = true;
  }
  std::string_view ReadSplitLine();  // a line that goes on past the bytes read so far
  void DropRestOfLine();
  bool Fill();        // reads more bytes behind the unread ones; false at the end of the file
  void AwaitInput();  // returns once a read will not block, calling the wait hook meanwhile
  void Reset();

  const std::size_t readSize_;
  int fd_ = -1;
  bool mayBlock_ = false;  // not a regular file: a read may wait for a writer
  std::function<void()> waitHook_;
  std::vector<char> buffer_;  // room for two reads, and a block of slack for the scan
  std::size_t begin_ = 0;     // first unread byte
  std::size_t end_ = 0;       // one past the last byte read
  // The LFs not yet taken of the block [blockStart_, scanEnd_); every byte from begin_
  // up to scanEnd_ has been scanned.
  std::size_t blockStart_ = 0;
  std::size_t scanEnd_ = 0;
  uint64_t mask_ = 0;
  // The bytes of the block [blockStart_, scanEnd_) that are more than a plain column.
  uint64_t marked_ = 0;
  bool markedBefore_ = false;  // a mark lies in the unread bytes before blockStart_
  bool linePlain_ = false;
  bool lineGoesOn_ = false;
  int readError_ = 0;
};

}  // namespace mivo
