// Runs one command line in the system's shell (/bin/sh -c) and returns when it is done.
// The command's standard input, output and error are a pseudo-terminal of the given size:
// what the command writes there is handed to `output` as it arrives, and the bytes typed
// while it runs (`ReadKeys`, polled and not waiting) are passed on to it, so a command that
// reads the keyboard gets its input, echoed by the pseudo-terminal like any terminal.
// Without a keyboard the command reads an empty input.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace mivo {

struct ShellTerminal {
  int Columns = 80;
  int Rows = 24;
  std::function<std::string()> ReadKeys;  // the bytes typed since the last call
};

// Answers the command's exit status as the shell reports it (-1 when no shell could run).
int RunShellCommand(std::string_view command, const ShellTerminal& terminal,
                    const std::function<void(std::string_view)>& output);

// A text as one word of the shell: in single quotes.
std::string ShellQuoted(std::string_view text);

}  // namespace mivo
