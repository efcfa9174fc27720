// The program's connection to the desktop: there is one per process, made first in main
// and kept until the end. It refuses to start without a display instead of crashing.
#pragma once

#include <memory>
#include <stdexcept>

class QApplication;

namespace mivo::gui {

// No display to show windows on, and no Qt platform chosen.
struct NoDisplay : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Instance {
 public:
  // Takes the toolkit's own arguments (-platform and the like) out of argc and argv.
  // Throws NoDisplay when neither DISPLAY nor WAYLAND_DISPLAY is set and no platform is
  // named by -platform or QT_QPA_PLATFORM.
  Instance(int& argc, char** argv);
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

 private:
  std::unique_ptr<QApplication> application_;
};

}  // namespace mivo::gui
