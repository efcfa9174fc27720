/*
 * Bytes pass through one FileOutput, opened over a staging file or over the target itself; the
 * constructor makes that choice once. Write may be repeated, then Finish ends the output and
 * commits any staging file. After a failure or a Finish out_ is null, so a later call throws with
 * EIO.
 */
#include "pages/staged_file.h"

#include <cerrno>

namespace mivo {

namespace {

[[noreturn]] void Fail(const std::string& path, OutputFailure failed, int error) {
  throw SystemOutputError(failed, path, error);
}

}  // namespace

StagedFile::StagedFile(std::string path) : path_(std::move(path)) {
  WriteTarget target;
  if (std::error_code error = FindWriteTarget(path_, target))
    Fail(path_, OutputFailure::Created, error.value());
  if (!target.Exists || (target.Regular && !target.Linked)) {
    std::error_code ignored;  // the file itself is written instead
    staging_ = StagingFile::Create(target, ignored);
  }
  out_ = staging_ ? std::make_unique<FileOutput>(staging_->Descriptor(), path_)
                  : std::make_unique<FileOutput>(path_);
}

StagedFile::~StagedFile() { Abandon(); }

void StagedFile::Write(std::string_view bytes) {
  try {
    if (!out_) Fail(path_, OutputFailure::Written, EIO);
    out_->Write(bytes);
  } catch (const OutputError&) {
    Abandon();
    throw;
  }
}

void StagedFile::Finish() {
  try {
    if (!out_) Fail(path_, OutputFailure::Written, EIO);
    out_->Finish();
  } catch (const OutputError&) {
    Abandon();
    throw;
  }
  // The output writes through staging_'s descriptor, so it goes before the commit, as it does in
  // Abandon.
  out_.reset();
  if (!staging_) return;
  const std::error_code error = staging_->Commit();
  staging_.reset();
  if (error) Fail(path_, OutputFailure::Written, error.value());
}

void StagedFile::Abandon() noexcept {
  out_.reset();
  staging_.reset();
}

}  // namespace mivo
