#include "cli/standard_output_reporter.h"

#include "cli/code_page_437.h"

#include <cstdio>
#include <unistd.h>

namespace mivo {

StandardOutputReporter::StandardOutputReporter() : terminal_(::isatty(STDOUT_FILENO) == 1) {}

void StandardOutputReporter::Console(std::string_view text) {
  if (terminal_) {
    std::string shown = CodePage437ToUtf8(text);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  std::fflush(stdout);
}

}  // namespace mivo
