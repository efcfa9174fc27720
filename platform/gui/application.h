// The application object: makes the main window, shows it and runs the message loop
// until the main window closes.
#pragma once

#include <memory>
#include <string_view>

#include "platform/gui/dialog.h"
#include "platform/gui/instance.h"

namespace mivo::gui {

class Application {
 public:
  Application(Instance& instance, std::string_view name);
  virtual ~Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs until the main window closes and returns the loop's exit code (0). An exception
  // that left a handler of a window ends the loop and is thrown again from here.
  int Run();

  Dialog* MainWindow() const { return mainWindow_.get(); }

 protected:
  virtual std::unique_ptr<Dialog> InitMainWindow() = 0;

 private:
  std::unique_ptr<Dialog> mainWindow_;
};

}  // namespace mivo::gui
