// Replacing a file's whole content at once: a reader sees the old content or the new one,
// never a part, and a write that fails or is interrupted leaves the old file whole.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace mivo {

// Makes `content` the content of the file `path`. The content goes to a new file beside
// the old one, which then takes its place. A symbolic link is followed to the file it
// names: that file is replaced, in its own folder, and the link stays a link. The new file
// keeps the permissions of the one it replaces (and its owner, where the process may); a
// file made anew gets 0666 less the umask. A file without write permission is left alone
// (permission denied), whoever runs this. See StagingFile.
// Returns the error that stopped the write, or no error.
std::error_code WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace mivo
