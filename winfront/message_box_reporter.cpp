#include "winfront/message_box_reporter.h"

#include <iostream>
#include <string>

#include "platform/gui/message_box.h"

namespace mivo {

void MessageBoxReporter::Console(std::string_view) {}

void MessageBoxReporter::InputNotOpened(std::string_view name, bool) {
  gui::MessageBox(&owner_, "Error Opening File " + std::string(name), "MIVO Error!",
                  gui::MessageIcon::Exclamation);
}

void MessageBoxReporter::JobEnded(uint64_t, uint64_t) {
  gui::MessageBox(&owner_, "MIVO processing ended!", "MIVO Message", gui::MessageIcon::Exclamation);
}

void MessageBoxReporter::Error(std::string_view message) {
  gui::MessageBox(&owner_, message, "MIVO Error!", gui::MessageIcon::Exclamation);
}

// A warning goes to standard error, where a desktop session keeps it in its log: the run
// goes on, and a box would stop it for a setting that the dialog does not hold.
void MessageBoxReporter::Warning(std::string_view message) { std::cerr << message << std::endl; }

bool MessageBoxReporter::StopRequested() { return work_.StopRequested(); }

void MessageBoxReporter::JobStopped() {
  gui::MessageBox(&owner_, "Job stopped", "MIVO Message", gui::MessageIcon::Exclamation);
}

}  // namespace mivo
