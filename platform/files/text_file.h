// A text file opened by name and read line by line. A line ends at LF, a CR just before
// the LF is dropped, and a last line without a line end is still a line. A line is read
// whole whatever its length; only the current line is held.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace mivo {

class TextFile {
 public:
  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens the file for reading; false when it cannot be opened (no such file, an empty
  // name, a folder). An open file is closed first.
  bool Open(const std::string& name);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // True when no byte is left to read (also when the file is not open).
  bool AtEnd() { return begin_ == end_ && !Fill(); }

  // The next line without its line end; empty at the end of the file. The view stays
  // valid until the next ReadLine or Close.
  std::string_view ReadLine() {
    if (begin_ < end_) {
      if (const void* lf = std::memchr(buffer_.data() + begin_, '\n', end_ - begin_))
        return TakeLine(static_cast<const char*>(lf) - buffer_.data());
    }
    return ReadSplitLine();
  }

 private:
  std::string_view ReadSplitLine();  // a line that goes on past the bytes read so far
  // The unread bytes up to the LF at `stop`, without the CR before it.
  std::string_view TakeLine(std::size_t stop) {
    std::string_view line(buffer_.data() + begin_, stop - begin_);
    begin_ = stop + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  bool Fill();  // reads more bytes behind the unread ones; false at the end of the file

  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // first unread byte
  std::size_t end_ = 0;    // one past the last byte read
};

}  // namespace mivo
