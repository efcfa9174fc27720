/*
 * Names the Qt version compiled against, and the one loaded when it differs.
 */
#include "platform/gui/toolkit_version.h"

#include <QtGlobal>

namespace mivo::gui {

std::string ToolkitVersion() {
  std::string built = "Qt " QT_VERSION_STR;
  std::string running = qVersion();
  if (running == QT_VERSION_STR) return built;
  return built + " (running " + running + ")";
}

}  // namespace mivo::gui
