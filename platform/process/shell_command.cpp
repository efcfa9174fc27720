/*
 * Runs a shell command on a pseudo-terminal and relays bytes both ways from one loop. Each round
 * waits up to 20 ms for output, hands it on, forwards typed keys and checks whether the shell has
 * exited. The master end is non-blocking, so that reading stops when nothing is left for now.
 */
#include "platform/process/shell_command.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/files/write_all.h"

namespace mivo {
namespace {

// Passes everything the command has written so far to `output`; false once the
// pseudo-terminal is closed on the command's side.
bool DrainOutput(int master, const std::function<void(std::string_view)>& output) {
  char buffer[4096];
  for (;;) {
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) {
      output(std::string_view(buffer, static_cast<size_t>(n)));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // EAGAIN means nothing more for now; end of file or another error, such as EIO on Linux,
    // counts as closed.
    return n < 0 && errno == EAGAIN;
  }
}

}  // namespace

std::string ShellQuoted(std::string_view text) {
  // A quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // reopens them: it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

int RunShellCommand(std::string_view command, const ShellTerminal& terminal,
                    const std::function<void(std::string_view)>& output) {
  std::string line(command);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(terminal.Columns > 0 ? terminal.Columns : 1);
  size.ws_row = static_cast<unsigned short>(terminal.Rows > 0 ? terminal.Rows : 1);
  int master = -1;
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return -1;
  if (child == 0) {
    if (!terminal.ReadKeys) {
      int null = open("/dev/null", O_RDONLY);
      if (null >= 0) dup2(null, STDIN_FILENO);
    }
    // The output lands in a plain character area: no escape sequences wanted.
    setenv("TERM", "dumb", 1);
    execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

  int status = 0;
  bool exited = false;
  bool openOnChildSide = true;
  while (!exited) {
    pollfd fd{master, POLLIN, 0};
    // Once the command's side is closed, no descriptor is polled and the call is only a pause,
    // which keeps the loop from spinning.
    poll(&fd, openOnChildSide ? 1 : 0, 20);
    if (openOnChildSide) openOnChildSide = DrainOutput(master, output);
    if (terminal.ReadKeys) {
      // Keys that the pseudo-terminal no longer takes are dropped.
      std::string keys = terminal.ReadKeys();
      if (!keys.empty()) WriteAll(master, keys);
    }
    pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child || (done < 0 && errno == ECHILD)) exited = true;
  }
  // Picks up output written between the last drain and the exit.
  DrainOutput(master, output);
  close(master);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A command ended by SIGTERM (15) gives 143.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace mivo
