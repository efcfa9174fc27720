// A new file beside another that takes the other's place once it is complete, so that a
// reader sees the old content or the new, never a part. It is a hidden file in the same
// folder (.name.XXXXXX), made with the permissions of the file it replaces (and its owner
// and group, where the process may give them) or 0666 less the umask for a new one. It is
// removed when it is dropped before it is in place, and when SIGINT, SIGTERM or SIGHUP end
// the program meanwhile.
#pragma once

#include <memory>
#include <string>
#include <system_error>

#include "platform/files/removed_on_signal.h"
#include "platform/files/write_target.h"

namespace mivo {

class StagingFile {
 public:
  // Creates the file beside `target`; nothing, and the reason in `error`, when it cannot.
  static std::unique_ptr<StagingFile> Create(const WriteTarget& target, std::error_code& error);
  ~StagingFile();
  StagingFile(const StagingFile&) = delete;
  StagingFile& operator=(const StagingFile&) = delete;

  // Open for writing until Commit.
  int Descriptor() const { return fd_; }
  // Puts the written content on the disk, closes the file and gives it the target's name.
  // On failure the file is removed and the target stays as it was.
  std::error_code Commit();

 private:
  StagingFile(std::string target, const std::string& name);
  void Remove() noexcept;

  std::string target_;
  RemovedOnSignal removal_;
  int fd_ = -1;
};

}  // namespace mivo
