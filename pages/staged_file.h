// The file that receives a PDF document. Where the file can be replaced whole, the bytes
// go to a staging file beside it (StagingFile), which Finish puts in its place: a run that
// fails, is abandoned (destroyed unfinished) or is ended by SIGINT, SIGTERM or SIGHUP
// leaves the old file as it was and no temporary file. A symbolic link is followed to its
// file and stays a link; the file keeps its permissions and, where the process may, its
// owner. Where the file cannot be replaced, the bytes are written into it, as every other
// output does: a name that is no regular file (a FIFO, a device), a file with other hard
// links (which a replacement would split), and a folder where no staging file can be
// made (one the user cannot write, or a name at the length limit).
#pragma once

#include <memory>
#include <string>

#include "platform/files/staging_file.h"
#include "platform/output/file_output.h"

namespace mivo {

class StagedFile : public Output {
 public:
  // Creates the staging file, or opens the file itself; throws OutputError naming `path`
  // when neither can be done.
  explicit StagedFile(std::string path);
  ~StagedFile() override;

  void Write(std::string_view bytes) override;
  void Finish() override;

 private:
  void Abandon() noexcept;

  std::string path_;
  std::unique_ptr<StagingFile> staging_;  // none when the file itself is written
  std::unique_ptr<FileOutput> out_;
};

}  // namespace mivo
