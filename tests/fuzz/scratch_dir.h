// A private folder for the files that one fuzz target writes and reads on every run.
// It lies on a memory file system when there is one, and is removed when the target ends.
#pragma once

#include <string>
#include <string_view>

namespace mivo::fuzz {

// The folder of this process, created on first use.
const std::string& ScratchDir();

// The path of `name` in the scratch folder.
std::string ScratchPath(std::string_view name);

// Writes `bytes` to `path`, replacing the file.
void WriteFile(const std::string& path, std::string_view bytes);

}  // namespace mivo::fuzz
