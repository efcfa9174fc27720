/*
 * Makes one uniquely named folder per process the first time a path is asked for, hands out paths
 * inside it, and removes it with its contents when static objects are destroyed at a normal exit.
 */
#include "tests/fuzz/scratch_dir.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace mivo::fuzz {

namespace {

class Scratch {
 public:
  Scratch() {
    // TMPDIR when set (the fuzz runner sets it and cleans it up, crashes included),
    // else memory rather than disk.
    std::filesystem::path base = !std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "mivo-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X in place, so `pattern` holds the real folder name only after this
    // call.
    if (!::mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = pattern;
  }
  ~Scratch() {
    // With an error_code a failed removal is reported there instead of thrown out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

const std::string& ScratchDir() {
  static Scratch scratch;
  return scratch.Path();
}

std::string ScratchPath(std::string_view name) { return ScratchDir() + "/" + std::string(name); }

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

}  // namespace mivo::fuzz
