// A file that appears under its name only when it is complete: the bytes go to a
// temporary file beside it, which Finish renames to the name. A file that fails or is
// abandoned (destroyed unfinished) is removed, so no half-written file is ever left.
#pragma once

#include <memory>
#include <string>

#include "platform/output/file_output.h"

namespace mivo {

class StagedFile : public Output {
 public:
  // Creates the temporary file; throws OutputError naming `path` when it cannot.
  explicit StagedFile(std::string path);
  ~StagedFile() override;

  void Write(std::string_view bytes) override;
  void Finish() override;

 private:
  void Remove() noexcept;

  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  std::unique_ptr<FileOutput> out_;
};

}  // namespace mivo
