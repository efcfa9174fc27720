#include "cli/standard_output_reporter.h"

#include "platform/codepage/cp437.h"

#include <clocale>
#include <cstdio>
#include <langinfo.h>
#include <string>
#include <unistd.h>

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

}  // namespace

StandardOutputReporter::StandardOutputReporter()
    : terminal_(::isatty(STDOUT_FILENO) == 1 && LocaleIsUtf8()) {}

void StandardOutputReporter::Console(std::string_view text) {
  if (terminal_) {
    std::string shown = Cp437TextToUtf8(text);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  std::fflush(stdout);
}

}  // namespace mivo
