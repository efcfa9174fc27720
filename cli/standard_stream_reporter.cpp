#include "cli/standard_stream_reporter.h"

#include <unistd.h>

#include <string>

namespace mivo {

namespace {
bool IsTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }
}  // namespace

StandardStreamReporter::StandardStreamReporter()
    : stream_(stdout), sink_{UserLocaleIsUtf8(), IsTerminal(stdout)} {}

void StandardStreamReporter::UseStandardError() {
  std::fflush(stdout);
  stream_ = stderr;
  sink_.Display = IsTerminal(stderr);
}

// A message that cannot be written (a closed pipe, a full disk) is dropped: it changes
// nothing of the run.
void StandardStreamReporter::Console(const Message& text) {
  std::string shown;
  for (const Message::Piece& piece : text.Pieces())
    shown += piece.Foreign ? ShownText(piece.Text, sink_) : piece.Text;
  std::fwrite(shown.data(), 1, shown.size(), stream_);
  std::fflush(stream_);
}

}  // namespace mivo
