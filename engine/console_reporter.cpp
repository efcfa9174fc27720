#include "engine/reporter.h"

#include <string>

namespace mivo {

void ConsoleReporter::InputNotOpened(std::string_view name, bool aborting) {
  std::string text = "Error opening ";
  text += name;
  text += aborting ? " .. Aborting\n" : " ... Skipped\n";
  Console(text);
}

void ConsoleReporter::JobEnded(uint64_t lines, uint64_t pages) {
  Console(" processed " + std::to_string(lines) + " lines, and " + std::to_string(pages) +
          " pages.\n");
}

void ConsoleReporter::Error(std::string_view message) {
  std::string text(message);
  text += '\n';
  Console(text);
}

void ConsoleReporter::Warning(std::string_view message) { Error(message); }

}  // namespace mivo
