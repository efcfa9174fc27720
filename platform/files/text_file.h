// A text file opened by name and read line by line. A line ends at LF, a CR just before
// the LF is dropped, and a last line without a line end is still a line. A line is read
// whole whatever its length; only the current line is held.
#pragma once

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
  bool AtEnd();

  // The next line without its line end; empty at the end of the file. The view stays
  // valid until the next ReadLine or Close.
  std::string_view ReadLine();

 private:
  bool Fill();  // reads more bytes behind the unread ones; false at the end of the file

  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // first unread byte
  std::size_t end_ = 0;    // one past the last byte read
};

}  // namespace mivo
