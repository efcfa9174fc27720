/*
 * Looks for a display or a named platform before it makes the QApplication, because Qt ends the
 * process itself when it can start no platform, which leaves nothing to catch.
 */
#include "platform/gui/instance.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>

namespace mivo::gui {

namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  // A variable that is set but empty counts as not set.
  return value != nullptr && *value != '\0';
}

bool PlatformNamed(int argc, char** argv) {
  if (IsSet("QT_QPA_PLATFORM")) return true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
      return true;
  }
  return false;
}

}  // namespace

Instance::Instance(int& argc, char** argv) {
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !PlatformNamed(argc, argv)) {
    throw NoDisplay(
        "no display to show the dialog on: DISPLAY and WAYLAND_DISPLAY are not set. Start it "
        "on a desktop, or name a Qt platform, for example QT_QPA_PLATFORM=offscreen.");
  }
  application_ = std::make_unique<QApplication>(argc, argv);
}

// Defined here because deleting the QApplication needs its complete type.
Instance::~Instance() = default;

}  // namespace mivo::gui
