#include "platform/terminal/terminal_display.h"

#include "engine/program_exit.h"

namespace mivo {

struct TerminalDisplay::Curses {};

TerminalDisplay::TerminalDisplay() { throw ProgramExit{ExitCode::Usage}; }
TerminalDisplay::~TerminalDisplay() = default;
void TerminalDisplay::Show(const TextPage&, const CursorState&) {}
bool TerminalDisplay::Poll(InputEvent&, int) { return false; }
void TerminalDisplay::Beep() {}
void TerminalDisplay::Leave(std::string_view) {}
void TerminalDisplay::Suspend() {}
void TerminalDisplay::Resume() {}

}  // namespace mivo
