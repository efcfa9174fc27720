// An output written to a file descriptor through a buffer.
#pragma once

#include "platform/output/output.h"

#include <string>

namespace mivo {

class FileOutput : public Output {
 public:
  // Creates or truncates the file; throws OutputError when it cannot.
  explicit FileOutput(const std::string& path);
  // Writes to a descriptor that stays open (standard output).
  FileOutput(int fd, std::string name);
  ~FileOutput() override;

  void Write(std::string_view bytes) override;
  void Finish() override;

 private:
  void Flush();
  [[noreturn]] void Fail(OutputFailure failed) const;

  int fd_;
  bool owned_;
  std::string name_;
  std::string buffer_;
};

}  // namespace mivo
