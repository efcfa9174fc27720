// The two command lines: log windows that run every entered line in the system's shell.
// RedirectCommandLine lets the shell write the command's output into a temporary file and
// copies it into the log, each line cut to the window's width. CaptureCommandLine writes
// what the command prints straight into the log's output area as it comes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "textui/core/object_type.h"
#include "textui/widgets/log_window.h"

namespace mivo {

class RedirectCommandLine : public LogWindow {
 public:
  // The temporary file's name, in a private folder made for each command.
  static constexpr std::string_view TempFileName = "int2ecmd.nnl";

  RedirectCommandLine(std::string_view title, const ScreenRect& bounds, std::string_view prompt,
                      const WindowLook& look, uint16_t typeNumber = 0)
      : LogWindow(title, bounds, prompt, look,
                  TypeOr(typeNumber, ObjectType::RedirectCommandLine)) {}

  bool ProcessLine(const std::string& text) override;
};

class CaptureCommandLine : public LogWindow {
 public:
  CaptureCommandLine(std::string_view title, const ScreenRect& bounds, std::string_view prompt,
                     const WindowLook& look, uint16_t typeNumber = 0)
      : LogWindow(title, bounds, prompt, look, TypeOr(typeNumber, ObjectType::CaptureCommandLine)) {
  }

  bool ProcessLine(const std::string& text) override;
};

// Passes the keys typed on the toolkit's keyboard to a running command: characters as
// they are, Enter as a carriage return; extended keys are dropped.
std::string TypedKeys();

}  // namespace mivo
