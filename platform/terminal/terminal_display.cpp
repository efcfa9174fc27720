#include "platform/terminal/terminal_display.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
#undef lines
#undef columns
#include <langinfo.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>

#include "base/program_exit.h"
#include "platform/terminal/ansi_renderer.h"
#include "platform/codepage/cp437.h"
#include "platform/files/write_all.h"
#include "platform/terminal/key_translator.h"

namespace mivo {

namespace {

constexpr int kMinColumns = 80;
constexpr int kMinRows = 25;
constexpr int kEscDelayMs = 25;
constexpr const char* kMouseOn = "\033[?1002h";   // reports of motion while a button is held
constexpr const char* kMouseOff = "\033[?1002l\033[?1000l";

// What a signal handler needs to give the terminal back without ncurses: the user's
// terminal modes and the bytes that end full-screen mode. Filled once at start-up.
struct SignalRestore {
  bool Active = false;
  termios Modes{};
  char Sequence[256] = {};
  size_t SequenceLength = 0;
  const std::string* Transcript = nullptr;
};
SignalRestore restore;

// The way out when the program ends without the display's destructor (a signal, exit()):
// async-signal-safe, only write(2) and tcsetattr(3).
void RestoreTerminal() {
  if (!restore.Active) return;
  restore.Active = false;
  WriteAll(STDOUT_FILENO, std::string_view(restore.Sequence, restore.SequenceLength));
  ::tcsetattr(STDIN_FILENO, TCSANOW, &restore.Modes);
  if (restore.Transcript) WriteAll(STDOUT_FILENO, *restore.Transcript);
}

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                   SIGBUS, SIGFPE,  SIGILL, SIGABRT};
// The program's own actions, taken before ncurses puts in handlers of its own.
struct sigaction previousActions[std::size(kHandledSignals)];

void SavePreviousActions() {
  for (size_t i = 0; i < std::size(kHandledSignals); ++i)
    sigaction(kHandledSignals[i], nullptr, &previousActions[i]);
}

// Gives the terminal back, then lets the signal do what it did before.
void RestoreFromSignal(int signal) {
  RestoreTerminal();
  for (size_t i = 0; i < std::size(kHandledSignals); ++i)
    if (kHandledSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
  ::raise(signal);
}

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = RestoreFromSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : kHandledSignals) sigaction(signal, &action, nullptr);
}

void RemoveSignalHandlers() {
  for (size_t i = 0; i < std::size(kHandledSignals); ++i)
    sigaction(kHandledSignals[i], &previousActions[i], nullptr);
}

void AppendCapability(std::string& to, const char* name) {
  char* value = tigetstr(name);
  if (value != nullptr && value != reinterpret_cast<char*>(-1)) to += value;
}

bool Utf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && std::strcmp(codeset, "UTF-8") == 0;
}

[[noreturn]] void Refuse(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  throw ProgramExit{ExitCode::Usage};
}

}  // namespace

struct TerminalDisplay::Curses {
  SCREEN* Screen = nullptr;
  WINDOW* Input = nullptr;  // a pad: reading keys from it never repaints anything
  bool InFullScreen = false;
  AnsiRenderer Renderer{16};
  std::string Reset;        // attributes off, cursor shown, mouse reports off
  std::string ClearScreen;
  const TextPage* LastPage = nullptr;
  CursorState LastCursor;
  uint16_t Buttons = 0;
  std::map<int, ConsoleKey> SequenceKeys;  // key codes taught to ncurses

  void Paint(const TextPage& page, const CursorState& cursor);
  void Repaint();
  bool ReadOne(InputEvent& event, int waitMs);
  bool MouseEvent(InputEvent& event);
  void End();
};

void TerminalDisplay::Curses::Paint(const TextPage& page, const CursorState& cursor) {
  LastPage = &page;
  LastCursor = cursor;
  std::string bytes = Renderer.Render(page, cursor, COLS, LINES);
  WriteAll(STDOUT_FILENO, bytes);
}

// The whole page again, on a cleared terminal.
void TerminalDisplay::Curses::Repaint() {
  std::string clear = "\033[0m" + ClearScreen;
  WriteAll(STDOUT_FILENO, clear);
  Renderer.Forget();
  if (LastPage) Paint(*LastPage, LastCursor);
}

bool TerminalDisplay::Curses::MouseEvent(InputEvent& event) {
  MEVENT mouse;
  if (getmouse(&mouse) != OK) return false;
  struct Bit {
    mmask_t Pressed, Released;
    uint16_t Button;
  };
  static constexpr Bit kBits[3] = {{BUTTON1_PRESSED, BUTTON1_RELEASED, 1},
                                   {BUTTON3_PRESSED, BUTTON3_RELEASED, 2},
                                   {BUTTON2_PRESSED, BUTTON2_RELEASED, 4}};
  for (const Bit& bit : kBits) {
    if (mouse.bstate & bit.Pressed) Buttons |= bit.Button;
    if (mouse.bstate & bit.Released) Buttons &= uint16_t(~bit.Button);
  }
  event.What = InputEvent::Kind::Mouse;
  event.Column = uint16_t(mouse.x < 0 ? 0 : mouse.x);
  event.Row = uint16_t(mouse.y < 0 ? 0 : mouse.y);
  event.Buttons = Buttons;
  return true;
}

bool TerminalDisplay::Curses::ReadOne(InputEvent& event, int waitMs) {
  wtimeout(Input, waitMs);
  wint_t c;
  int got = wget_wch(Input, &c);
  if (got == ERR) return false;
  event = InputEvent{};
  if (got == KEY_CODE_YES) {
    if (c == KEY_MOUSE) return MouseEvent(event);
    if (c == KEY_RESIZE) {
      Repaint();
      event.What = InputEvent::Kind::Resize;
      return true;
    }
    std::optional<ConsoleKey> key;
    if (auto taught = SequenceKeys.find(int(c)); taught != SequenceKeys.end())
      key = taught->second;
    else
      key = TranslateCursesKey(int(c));
    if (!key) return ReadOne(event, 0);
    event.Char = key->Char;
    event.Scan = key->Scan;
    return true;
  }
  uint8_t character = c < 0x80 ? uint8_t(c) : UnicodeToCp437(char32_t(c));
  if (character == 27) {
    // Alt and a key arrive as ESC and the key at once; a lone ESC is the Esc key.
    wtimeout(Input, 0);
    wint_t next;
    int second = wget_wch(Input, &next);
    if (second == OK && next < 0x80) {
      if (std::optional<ConsoleKey> alt = TranslateAltCharacter(uint8_t(next))) {
        event.Scan = alt->Scan;
        return true;
      }
    }
    if (second != ERR) {
      if (second == KEY_CODE_YES) ungetch(int(next));
      else unget_wch(wchar_t(next));
    }
    event.Char = 27;
    return true;
  }
  ConsoleKey key = TranslateCharacter(character);
  event.Char = key.Char;
  event.Scan = key.Scan;
  return true;
}

void TerminalDisplay::Curses::End() {
  if (!InFullScreen) return;
  InFullScreen = false;
  restore.Active = false;
  WriteAll(STDOUT_FILENO, Reset);
  mousemask(0, nullptr);
  endwin();
}

TerminalDisplay::TerminalDisplay() : curses_(std::make_unique<Curses>()) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    Refuse("The full-screen program needs a terminal on its standard input and output.");
  std::setlocale(LC_ALL, "");
  if (!Utf8Locale()) std::setlocale(LC_CTYPE, "C.UTF-8");
  tcgetattr(STDIN_FILENO, &restore.Modes);
  SavePreviousActions();
  curses_->Screen = newterm(nullptr, stdout, stdin);
  if (curses_->Screen == nullptr) Refuse("The terminal type is not known (TERM).");
  curses_->InFullScreen = true;
  if (COLS < kMinColumns || LINES < kMinRows) {
    int columns = COLS, rows = LINES;
    curses_->End();
    delscreen(curses_->Screen);
    curses_->Screen = nullptr;
    RemoveSignalHandlers();
    Refuse("The terminal has " + std::to_string(columns) + " columns and " +
           std::to_string(rows) + " rows; the full-screen program needs at least " +
           std::to_string(kMinColumns) + " x " + std::to_string(kMinRows) + ".");
  }
  raw();
  noecho();
  nonl();
  set_escdelay(kEscDelayMs);
  curses_->Input = newpad(1, 1);
  keypad(curses_->Input, TRUE);

  int terminalColors = tigetnum("colors");
  bool colors = terminalColors >= 8 && std::getenv("NO_COLOR") == nullptr;
  curses_->Renderer = AnsiRenderer(!colors ? 0 : terminalColors >= 16 ? 16 : 8);
  std::string hide, normal, block;
  AppendCapability(hide, "civis");
  AppendCapability(normal, "cnorm");
  AppendCapability(block, "cvvis");
  if (!hide.empty()) curses_->Renderer.HideCursor = hide;
  if (!normal.empty()) curses_->Renderer.ShowCursor = normal;
  if (!block.empty()) curses_->Renderer.BlockCursor = block;
  AppendCapability(curses_->ClearScreen, "clear");

  int taught = KEY_MAX + 1;
  for (const KeySequence& sequence : ModifiedKeySequences()) {
    int code = key_defined(sequence.Bytes.c_str());
    if (code == 0) {
      define_key(sequence.Bytes.c_str(), taught);
      code = taught++;
    }
    if (code > 0) curses_->SequenceKeys[code] = sequence.Key;
  }

  mouseinterval(0);
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON2_PRESSED | BUTTON2_RELEASED |
                BUTTON3_PRESSED | BUTTON3_RELEASED | REPORT_MOUSE_POSITION,
            nullptr);
  refresh();  // enters full-screen mode and clears the terminal; ncurses draws nothing more
  WriteAll(STDOUT_FILENO, kMouseOn);

  std::string sequence = kMouseOff;
  AppendCapability(sequence, "sgr0");
  AppendCapability(sequence, "cnorm");
  curses_->Reset = sequence;
  AppendCapability(sequence, "rmkx");
  AppendCapability(sequence, "rmcup");
  restore.SequenceLength = std::min(sequence.size(), sizeof restore.Sequence);
  std::memcpy(restore.Sequence, sequence.data(), restore.SequenceLength);
  restore.Active = true;
  InstallSignalHandlers();
  static bool exitHandler = false;
  if (!exitHandler) {
    exitHandler = true;
    std::atexit(RestoreTerminal);
  }

  hardware_ = VgaHardware(uint8_t(std::min(COLS, 255)), uint8_t(std::min(LINES, 255)), !colors);
}

TerminalDisplay::~TerminalDisplay() {
  curses_->End();
  if (curses_->Input) delwin(curses_->Input);
  if (curses_->Screen) delscreen(curses_->Screen);
  RemoveSignalHandlers();
  restore.Transcript = nullptr;
}

void TerminalDisplay::Show(const TextPage& page, const CursorState& cursor) {
  if (curses_->InFullScreen) curses_->Paint(page, cursor);
}

bool TerminalDisplay::Poll(InputEvent& event, int waitMs) {
  return curses_->InFullScreen && curses_->ReadOne(event, waitMs);
}

void TerminalDisplay::Beep() {
  if (curses_->InFullScreen) WriteAll(STDOUT_FILENO, "\a");
}

void TerminalDisplay::Attach(const TextPage&, const std::string& transcript) {
  restore.Transcript = &transcript;
}

void TerminalDisplay::Leave(std::string_view transcript) {
  curses_->End();
  restore.Transcript = nullptr;
  std::fwrite(transcript.data(), 1, transcript.size(), stdout);
  std::fflush(stdout);
}

}  // namespace mivo
