#include "cli/standard_stream_reporter.h"

#include "platform/codepage/cp437.h"

#include <langinfo.h>
#include <unistd.h>
#include <clocale>
#include <string>

namespace mivo {

namespace {

// Whether the user's locale (LC_ALL, LC_CTYPE, LANG) encodes text in UTF-8. The program's
// own locale stays "C", so that option letters compare byte for byte.
bool LocaleIsUtf8() {
  std::string saved = std::setlocale(LC_CTYPE, nullptr);
  bool utf8 = std::setlocale(LC_CTYPE, "") && std::string(nl_langinfo(CODESET)) == "UTF-8";
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

bool IsUtf8Terminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1 && LocaleIsUtf8(); }

}  // namespace

StandardStreamReporter::StandardStreamReporter()
    : stream_(stdout), terminal_(IsUtf8Terminal(stdout)) {}

void StandardStreamReporter::UseStandardError() {
  std::fflush(stdout);
  stream_ = stderr;
  terminal_ = IsUtf8Terminal(stderr);
}

// A message that cannot be written (a closed pipe, a full disk) is dropped: it changes
// nothing of the run.
void StandardStreamReporter::Console(std::string_view text) {
  if (terminal_) {
    std::string shown = Cp437TextToUtf8(text);
    std::fwrite(shown.data(), 1, shown.size(), stream_);
  } else {
    std::fwrite(text.data(), 1, text.size(), stream_);
  }
  std::fflush(stream_);
}

}  // namespace mivo
