/*
 * Resolves the path to a target, fills a staging file for it and commits that; an error at any
 * step ends the write there.
 */
#include "platform/files/atomic_write.h"

#include "platform/files/staging_file.h"
#include "platform/files/write_all.h"
#include "platform/files/write_target.h"

#include <cerrno>

namespace mivo {

std::error_code WriteFileAtomically(const std::string& path, std::string_view content) {
  WriteTarget target;
  if (std::error_code error = FindWriteTarget(path, target)) return error;
  std::error_code error;
  std::unique_ptr<StagingFile> staging = StagingFile::Create(target, error);
  if (!staging) return error;
  // The result copies errno before the staging file's destructor closes and unlinks, which could
  // change it.
  if (!WriteAll(staging->Descriptor(), content)) return {errno, std::generic_category()};
  return staging->Commit();
}

}  // namespace mivo
