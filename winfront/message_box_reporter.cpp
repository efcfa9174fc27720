#include "winfront/message_box_reporter.h"

#include <unistd.h>

#include <iostream>
#include <string>

#include "engine/messages.h"
#include "platform/codepage/shown_text.h"
#include "platform/gui/message_box.h"

namespace mivo {

namespace {

// Qt takes UTF-8, and a box is read by a person.
constexpr MessageSink BoxText{.Utf8 = true, .Display = true};

std::string Shown(const Message& message) {
  std::string text;
  for (const Message::Piece& piece : message.Pieces())
    text += piece.Foreign ? ShownText(piece.Text, BoxText) : piece.Text;
  return text;
}

}  // namespace

void ShowErrorBox(const gui::Dialog& owner, const Message& message) {
  gui::MessageBox(&owner, Shown(message), "MIVO Error!", gui::MessageIcon::Exclamation);
}

void MessageBoxReporter::Console(const Message&) {}

void MessageBoxReporter::InputNotOpened(std::string_view name, bool) {
  ShowErrorBox(owner_, InputNotOpenedBoxMessage(name));
}

void MessageBoxReporter::JobEnded(uint64_t, uint64_t) {
  gui::MessageBox(&owner_, "MIVO processing ended!", "MIVO Message", gui::MessageIcon::Exclamation);
}

void MessageBoxReporter::Error(const Message& message) { ShowErrorBox(owner_, message); }

// A warning goes to standard error, where a desktop session keeps it in its log: the run
// goes on, and a box would stop it for a setting that the dialog does not hold.
void MessageBoxReporter::Warning(const Message& message) {
  const MessageSink sink{.Utf8 = UserLocaleIsUtf8(), .Display = ::isatty(STDERR_FILENO) == 1};
  std::string text;
  for (const Message::Piece& piece : message.Pieces())
    text += piece.Foreign ? ShownText(piece.Text, sink) : piece.Text;
  std::cerr << text << std::endl;
}

bool MessageBoxReporter::StopRequested() { return work_.StopRequested(); }

void MessageBoxReporter::JobStopped() {
  gui::MessageBox(&owner_, "Job stopped", "MIVO Message", gui::MessageIcon::Exclamation);
}

}  // namespace mivo
