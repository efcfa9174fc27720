// A folder of one's own for temporary files.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

// Makes a new folder that only this user can enter, in $TMPDIR or else /tmp, named
// `prefix` and a unique ending (prefix.XXXXXX). Answers its path, or nothing when none can
// be made.
std::string MakePrivateFolder(std::string_view prefix);

// Removes the folder when it is empty; a folder that still holds a file stays.
void RemoveEmptyFolder(const std::string& folder);

}  // namespace mivo
