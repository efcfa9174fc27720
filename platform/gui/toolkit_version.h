// The desktop toolkit the dialogs are built with, and its version, for --version. Asking
// needs no display.
#pragma once

#include <string>

namespace mivo::gui {

std::string ToolkitVersion();

}  // namespace mivo::gui
