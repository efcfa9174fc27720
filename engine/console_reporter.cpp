/*
 * Turns the events of a job into messages and passes them to Console, which a derived reporter
 * such as TextConsoleReporter overrides to show them.
 */
#include "engine/messages.h"
#include "engine/reporter.h"

namespace mivo {

void ConsoleReporter::InputNotOpened(std::string_view name, bool aborting) {
  Console(InputNotOpenedMessage(name, aborting));
}

void ConsoleReporter::JobEnded(uint64_t lines, uint64_t pages) {
  Console(JobEndedMessage(lines, pages));
}

// The newline goes onto a copy, so the caller's message stays unchanged.
void ConsoleReporter::Error(const Message& message) { Console(Message(message).Words("\n")); }

void ConsoleReporter::JobStopped() { Console(JobStoppedMessage()); }

void ConsoleReporter::Warning(const Message& message) { Error(message); }

}  // namespace mivo
