/*
 * Runs entered lines in the shell and brings their output into a log window by two routes. One
 * collects it in a file inside a private folder, copies it line by line through the console and
 * then deletes file and folder. The other feeds each chunk to a CaptureOutput on the text page and
 * afterwards sets the console cursor to where the capture stopped. Both give the command a
 * terminal of the output area's size, with its keys taken from TypedKeys.
 */
#include "textui/widgets/command_lines.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "base/text_limits.h"
#include "platform/files/private_folder.h"
#include "platform/process/shell_command.h"
#include "platform/terminal/pc.h"
#include "textui/core/console.h"
#include "textui/core/mouse.h"
#include "textui/core/text_state.h"
#include "textui/widgets/alert_box.h"
#include "textui/widgets/capture_output.h"

namespace mivo {
namespace {

ShellTerminal TerminalOf(const ScreenRect& area) {
  ShellTerminal terminal;
  terminal.Columns = area.Width();
  terminal.Rows = area.Height();
  terminal.ReadKeys = TypedKeys;
  return terminal;
}

}  // namespace

std::string TypedKeys() {
  std::string keys;
  Keyboard& keyboard = Pc::Current().Keys();
  while (keyboard.KeyPressed()) {
    uint8_t c = keyboard.ReadKey();
    // A zero announces an extended key, whose second byte has to be read as well, or it would pass
    // for a character.
    if (c == 0) {
      keyboard.ReadKey();  // an extended key means nothing to a command
      continue;
    }
    keys += static_cast<char>(c);
  }
  return keys;
}

bool RedirectCommandLine::ProcessLine(const std::string& text) {
  TextConsole& console = Console();
  auto width = static_cast<size_t>(std::max(0, Bounds.X2 - Bounds.X1 - 4));
  auto writeCut = [&](std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    console.WriteLine(line.substr(0, std::min<size_t>(width, MaxTextLength)));
  };
  std::string folder = MakePrivateFolder("mivo-cmd");
  std::string file = folder + "/" + std::string(TempFileName);
  // What the command writes besides its redirected output (its errors, the echo of what
  // it reads) goes into the log first.
  std::string other;
  if (!folder.empty()) {
    MouseHidden hidden;
    // The blank before ">" matters: without it "echo 2" would become "echo 2>file" and redirect
    // the error output instead.
    RunShellCommand(text + " >" + ShellQuoted(file), TerminalOf(OutputArea()),
                    [&](std::string_view bytes) { other += bytes; });
  }
  for (size_t start = 0; start < other.size();) {
    size_t end = std::min(other.find('\n', start), other.size());
    writeCut(other.substr(start, end - start));
    start = end + 1;
  }
  // An empty name cannot be opened, so when no folder could be made the command is not run and a
  // blank line is written.
  std::ifstream output(folder.empty() ? std::string() : file);
  if (!output) {
    console.WriteLine();
    if (!folder.empty()) RemoveEmptyFolder(folder);
    return true;
  }
  for (std::string line; std::getline(output, line);) writeCut(line);
  output.close();
  if (std::remove(file.c_str()) != 0) {
    int x = console.WhereX(), y = console.WhereY();
    {
      SavedTextState state;
      Alert("Temporary file still exist");
    }
    console.GotoXY(x, y);
    return true;
  }
  RemoveEmptyFolder(folder);
  return true;
}

bool CaptureCommandLine::ProcessLine(const std::string& text) {
  MouseHidden hidden;
  ScreenRect area = OutputArea();
  TextConsole& console = Console();
  Pc& pc = Pc::Current();
  CaptureOutput capture(pc.Page(), pc.Video(), area, InteriorAttr);
  RunShellCommand(text, TerminalOf(area), [&](std::string_view bytes) {
    capture.Write(bytes);
    pc.Flush();
  });
  // Converts screen positions to the console's, which start at 1 inside the area: with X1 = 5,
  // column 5 becomes 1.
  console.GotoXY(capture.Column() - area.X1 + 1, capture.Row() - area.Y1 + 1);
  return true;
}

}  // namespace mivo
