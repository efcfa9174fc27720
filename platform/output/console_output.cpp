#include "platform/output/console_output.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>

namespace mivo {

namespace {

// The reader of the pages went away (a pipe into `head`): the program ends quietly, as a
// writer into a closed pipe ends, whether or not SIGPIPE was ignored so far.
[[noreturn]] void EndForGoneReader() {
  std::signal(SIGPIPE, SIG_DFL);
  std::raise(SIGPIPE);
  std::_Exit(128 + SIGPIPE);  // only reached if the signal is blocked
}

void Check() {
  if (std::cout) return;
  if (errno == EPIPE) EndForGoneReader();
  throw OutputError{OutputFailure::Written, "CON", "standard output is closed or full"};
}

}  // namespace

void ConsoleOutput::Write(std::string_view bytes) {
  std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check();
}

void ConsoleOutput::Finish() {
  std::cout.flush();
  Check();
}

}  // namespace mivo
