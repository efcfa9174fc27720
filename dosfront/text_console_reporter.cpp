#include "dosfront/text_console_reporter.h"

#include "textui/core/console.h"

namespace mivo {

void TextConsoleReporter::Console(std::string_view text) { ::mivo::Console().WriteRun(text); }

}  // namespace mivo
