#include "platform/output/console_output.h"

#include <iostream>

namespace mivo {

namespace {
void Check() {
  if (!std::cout)
    throw OutputError(
        "MIVO Error - output CON cannot be written: standard output is closed or full");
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
