/*
 * Runs real shell commands and checks what comes back: output goes to a callback as it arrives,
 * and the exit status is the return value. The command writes to a terminal, so both its output
 * streams arrive as one, and ShellTerminal supplies keys and size.
 */
#include "platform/process/shell_command.h"

#include <gtest/gtest.h>

#include <string>

namespace mivo {
namespace {

TEST(RunShellCommand, HandsOverWhatTheCommandWritesAndItsStatus) {
  std::string seen;
  int status = RunShellCommand("echo out; echo err >&2; exit 3", {},
                               [&](std::string_view bytes) { seen += bytes; });
  EXPECT_EQ(status, 3);
  EXPECT_EQ(seen, "out\r\nerr\r\n");  // a terminal ends its lines with CR LF
}

TEST(RunShellCommand, ACommandThatReadsTheKeyboardGetsTheKeys) {
  ShellTerminal terminal;
  bool typed = false;
  terminal.ReadKeys = [&] {
    // Hands the keys over once; later calls get an empty string, meaning nothing more was typed.
    if (typed) return std::string();
    typed = true;
    return std::string("hello\r");
  };
  std::string seen;
  EXPECT_EQ(RunShellCommand("read x; echo \"got $x\"", terminal,
                            [&](std::string_view bytes) { seen += bytes; }),
            0);
  // Searched for, not compared whole, as a terminal can echo the typed keys too.
  EXPECT_NE(seen.find("got hello"), std::string::npos) << seen;
}

TEST(RunShellCommand, WithoutAKeyboardTheInputIsEmpty) {
  std::string seen;
  EXPECT_EQ(RunShellCommand("cat; echo done", {}, [&](std::string_view b) { seen += b; }), 0);
  EXPECT_EQ(seen, "done\r\n");
}

TEST(RunShellCommand, TheTerminalHasTheGivenSize) {
  ShellTerminal terminal;
  terminal.Columns = 37;
  terminal.Rows = 9;
  std::string seen;
  // stty asks about its standard input, so that is pointed at the output's terminal. It prints
  // rows first.
  RunShellCommand("stty size <&1", terminal, [&](std::string_view b) { seen += b; });
  EXPECT_EQ(seen, "9 37\r\n");
}

TEST(ShellQuoted, TheShellReadsTheTextBackAsOneWord) {
  for (std::string_view text :
       {"", "plain", "it's", "'", "''", "a  b", "$HOME `id` \"q\" \\ * ;|&"}) {
    std::string seen;
    // printf repeats its format for each further word, so a text split in two would show as
    // "[a][b]".
    EXPECT_EQ(RunShellCommand("printf '[%s]' " + ShellQuoted(text), {},
                              [&](std::string_view b) { seen += b; }),
              0);
    EXPECT_EQ(seen, "[" + std::string(text) + "]") << text;
  }
}

}  // namespace
}  // namespace mivo
