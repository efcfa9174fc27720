#include "platform/terminal/terminal_display.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
#undef lines
#undef columns
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>

#include "base/program_exit.h"
#include "platform/files/write_all.h"
#include "platform/terminal/ansi_renderer.h"
#include "platform/terminal/key_translator.h"

namespace mivo {

namespace {

constexpr int MinColumns = 80;
constexpr int MinRows = 25;
constexpr int EscDelayMs = 25;
constexpr const char* MouseOn = "\033[?1002h";  // reports of motion while a button is held
constexpr const char* MouseOff = "\033[?1002l\033[?1000l";

// What a signal handler needs to give the terminal back without ncurses: the user's
// terminal modes and the bytes that end full-screen mode. Filled once at start-up.
struct SignalRestore {
  bool Active = false;
  termios Modes{};
  char Sequence[256] = {};
  size_t SequenceLength = 0;
  const std::string* Transcript = nullptr;
  bool Utf8Terminal = true;  // the user's locale: UTF-8, or else ASCII is all we rely on
};
SignalRestore restore;

// The console transcript (UTF-8, without control codes but its line ends) in the
// terminal's encoding: UTF-8, or ASCII with '?' for each other character.
// Async-signal-safe: write(2) in pieces.
void WriteTranscript(std::string_view transcript) {
  if (restore.Utf8Terminal) {
    WriteAll(STDOUT_FILENO, transcript);
    return;
  }
  char piece[512];
  size_t used = 0;
  for (unsigned char c : transcript) {
    if (used == sizeof piece) {
      WriteAll(STDOUT_FILENO, std::string_view(piece, used));
      used = 0;
    }
    if (c < 0x80)
      piece[used++] = char(c);
    else if (c >= 0xC0)  // the first byte of a character; the bytes that go on it are left
      piece[used++] = '?';
  }
  WriteAll(STDOUT_FILENO, std::string_view(piece, used));
}

// The way out when the program ends without the display's destructor (a signal, exit(),
// the terminal gone): async-signal-safe, only write(2) and tcsetattr(3).
void RestoreTerminal() {
  if (!restore.Active) return;
  restore.Active = false;
  WriteAll(STDOUT_FILENO, std::string_view(restore.Sequence, restore.SequenceLength));
  ::tcsetattr(STDIN_FILENO, TCSANOW, &restore.Modes);
  if (restore.Transcript) WriteTranscript(*restore.Transcript);
}

constexpr int HandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                  SIGBUS, SIGFPE,  SIGILL, SIGABRT};
// The program's own actions, taken before ncurses puts in handlers of its own.
struct sigaction previousActions[std::size(HandledSignals)];

void SavePreviousActions() {
  for (size_t i = 0; i < std::size(HandledSignals); ++i)
    sigaction(HandledSignals[i], nullptr, &previousActions[i]);
}

// Gives the terminal back, then lets the signal do what it did before.
void RestoreFromSignal(int signal) {
  RestoreTerminal();
  for (size_t i = 0; i < std::size(HandledSignals); ++i)
    if (HandledSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
  ::raise(signal);
}

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = RestoreFromSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : HandledSignals) sigaction(signal, &action, nullptr);
}

void RemoveSignalHandlers() {
  for (size_t i = 0; i < std::size(HandledSignals); ++i)
    sigaction(HandledSignals[i], &previousActions[i], nullptr);
}

// How long a thread that takes SIGHUP for this one (while a print job runs) may take to
// act on it, in steps of 50 ms: it cancels the print job, then ends the program.
constexpr int HangUpActionSteps = 100;

// The terminal has gone (hung up, closed, at its end): the program ends as a hang-up ends
// it, after giving back what is left of the terminal. SIGHUP's present action runs first
// (it may have more to clean up); where it is ignored, or lets the program go on, SIGHUP's
// default action ends the program.
[[noreturn]] void EndByHangUp() {
  RestoreTerminal();
  sigset_t blocked;
  pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
  if (sigismember(&blocked, SIGHUP)) {
    // Another thread takes the signal meanwhile: this one waits while it acts.
    ::kill(::getpid(), SIGHUP);
    const timespec step{0, 50'000'000};
    for (int i = 0; i < HangUpActionSteps; ++i) ::nanosleep(&step, nullptr);
  }
  sigset_t hangUp;
  sigemptyset(&hangUp);
  sigaddset(&hangUp, SIGHUP);
  pthread_sigmask(SIG_UNBLOCK, &hangUp, nullptr);
  struct sigaction current {};
  sigaction(SIGHUP, nullptr, &current);
  if (current.sa_handler != SIG_IGN) ::raise(SIGHUP);
  ::signal(SIGHUP, SIG_DFL);
  ::raise(SIGHUP);
  ::_exit(128 + SIGHUP);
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
  std::string Reset;  // attributes off, cursor shown, mouse reports off
  std::string ClearScreen;
  const TextPage* LastPage = nullptr;
  CursorState LastCursor;
  uint16_t Buttons = 0;
  std::map<int, ConsoleKey> SequenceKeys;  // key codes taught to ncurses

  void Open();
  void RefuseUnusable();
  void SetInputModes();
  bool SetRendering();
  void StartMouse();
  void PrepareRestore();

  void Paint(const TextPage& page, const CursorState& cursor);
  void Repaint();
  bool ReadOne(InputEvent& event, int waitMs);
  bool MouseEvent(InputEvent& event);
  void End();
};

// Standard input and output must be the terminal; ncurses then takes it over. The user's
// locale tells the encoding of the transcript; ncurses reads and writes UTF-8 whatever it is.
void TerminalDisplay::Curses::Open() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    Refuse("The full-screen program needs a terminal on its standard input and output.");
  std::setlocale(LC_ALL, "");
  restore.Utf8Terminal = Utf8Locale();
  if (!restore.Utf8Terminal) std::setlocale(LC_CTYPE, "C.UTF-8");
  tcgetattr(STDIN_FILENO, &restore.Modes);
  SavePreviousActions();
  Screen = newterm(nullptr, stdout, stdin);
  if (Screen == nullptr) Refuse("The terminal type is not known (TERM).");
  InFullScreen = true;
}

// A terminal smaller than the page of 80 x 25, or one that cannot place the cursor, is
// given back at once.
void TerminalDisplay::Curses::RefuseUnusable() {
  std::string problem;
  char* cursorAddress = tigetstr("cup");
  if (cursorAddress == nullptr || cursorAddress == reinterpret_cast<char*>(-1))
    problem = "The terminal (TERM=" + std::string(termname()) +
              ") cannot place the cursor; the full-screen program needs one that can.";
  else if (COLS < MinColumns || LINES < MinRows)
    problem = "The terminal has " + std::to_string(COLS) + " columns and " + std::to_string(LINES) +
              " rows; the full-screen program needs at least " + std::to_string(MinColumns) +
              " x " + std::to_string(MinRows) + ".";
  if (problem.empty()) return;
  End();
  delscreen(Screen);
  Screen = nullptr;
  RemoveSignalHandlers();
  Refuse(problem);
}

// Keys as they are typed, without echo or line editing; the modified keys of the xterm
// family that the terminal description lacks are taught to ncurses.
void TerminalDisplay::Curses::SetInputModes() {
  raw();
  noecho();
  nonl();
  set_escdelay(EscDelayMs);
  Input = newpad(1, 1);
  keypad(Input, TRUE);
  int taught = KEY_MAX + 1;
  for (const KeySequence& sequence : ModifiedKeySequences()) {
    int code = key_defined(sequence.Bytes.c_str());
    if (code == 0) {
      define_key(sequence.Bytes.c_str(), taught);
      code = taught++;
    }
    if (code > 0) SequenceKeys[code] = sequence.Key;
  }
}

// Colours and cursor shapes from the terminal description; answers whether the display is
// monochrome.
bool TerminalDisplay::Curses::SetRendering() {
  int terminalColors = tigetnum("colors");
  bool colors = terminalColors >= 8 && std::getenv("NO_COLOR") == nullptr;
  Renderer = AnsiRenderer(!colors ? 0 : terminalColors >= 16 ? 16 : 8);
  std::string hide, normal, block;
  AppendCapability(hide, "civis");
  AppendCapability(normal, "cnorm");
  AppendCapability(block, "cvvis");
  if (!hide.empty()) Renderer.HideCursor = hide;
  if (!normal.empty()) Renderer.ShowCursor = normal;
  if (!block.empty()) Renderer.BlockCursor = block;
  AppendCapability(ClearScreen, "clear");
  return !colors;
}

void TerminalDisplay::Curses::StartMouse() {
  mouseinterval(0);
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON2_PRESSED | BUTTON2_RELEASED |
                BUTTON3_PRESSED | BUTTON3_RELEASED | REPORT_MOUSE_POSITION,
            nullptr);
  refresh();  // enters full-screen mode and clears the terminal; ncurses draws nothing more
  WriteAll(STDOUT_FILENO, MouseOn);
}

// The bytes that end full-screen mode, kept for the signal handlers and exit().
void TerminalDisplay::Curses::PrepareRestore() {
  std::string sequence = MouseOff;
  AppendCapability(sequence, "sgr0");
  AppendCapability(sequence, "cnorm");
  Reset = sequence;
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
}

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
  static constexpr Bit Bits[3] = {{BUTTON1_PRESSED, BUTTON1_RELEASED, 1},
                                  {BUTTON3_PRESSED, BUTTON3_RELEASED, 2},
                                  {BUTTON2_PRESSED, BUTTON2_RELEASED, 4}};
  for (const Bit& bit : Bits) {
    if (mouse.bstate & bit.Pressed) Buttons |= bit.Button;
    if (mouse.bstate & bit.Released) Buttons &= uint16_t(~bit.Button);
  }
  event.What = InputEvent::Kind::Mouse;
  event.Column = uint16_t(mouse.x < 0 ? 0 : mouse.x);
  event.Row = uint16_t(mouse.y < 0 ? 0 : mouse.y);
  event.Buttons = Buttons;
  return true;
}

namespace {
// Waits at most waitMs for the terminal to have input; ends the program when the terminal
// has gone: a hang-up or error, or input that is readable and empty (its end).
bool WaitForTerminal(int waitMs) {
  pollfd terminal{STDIN_FILENO, POLLIN, 0};
  int ready = ::poll(&terminal, 1, waitMs);
  if (ready < 0) return errno == EINTR;  // a signal (a resize): ncurses may have news
  if (ready == 0) return false;
  if (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) EndByHangUp();
  int waiting = 0;
  if (::ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0) EndByHangUp();
  return true;
}
}  // namespace

bool TerminalDisplay::Curses::ReadOne(InputEvent& event, int waitMs) {
  // Keys that ncurses holds already come first; only then is the terminal waited on.
  wtimeout(Input, 0);
  wint_t c;
  int got = wget_wch(Input, &c);
  if (got == ERR) {
    if (!WaitForTerminal(waitMs)) return false;
    got = wget_wch(Input, &c);
    if (got == ERR) return false;
  }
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
  if (c >= 0x80) {
    // A character typed as Unicode becomes its cell; one without a cell, or whose cell is
    // a control code (which would act as a key), cannot be typed.
    std::optional<uint8_t> cell = TypedCell(char32_t(c));
    if (!cell) return ReadOne(event, 0);
    event.Char = *cell;
    return true;
  }
  if (c == 27) {
    // Alt and a key arrive as ESC and the key at once; a lone ESC is the Esc key.
    wint_t next;
    int second = wget_wch(Input, &next);
    if (second == OK && next < 0x80) {
      if (std::optional<ConsoleKey> alt = TranslateAltCharacter(uint8_t(next))) {
        event.Scan = alt->Scan;
        return true;
      }
    }
    if (second != ERR) {
      if (second == KEY_CODE_YES)
        ungetch(int(next));
      else
        unget_wch(wchar_t(next));
    }
    event.Char = 27;
    return true;
  }
  ConsoleKey key = TranslateCharacter(uint8_t(c));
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
  curses_->Open();
  curses_->RefuseUnusable();
  curses_->SetInputModes();
  bool mono = curses_->SetRendering();
  curses_->StartMouse();
  curses_->PrepareRestore();
  hardware_ = VgaHardware(uint8_t(std::min(COLS, 255)), uint8_t(std::min(LINES, 255)), mono);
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

void TerminalDisplay::Repaint() {
  if (curses_->InFullScreen) curses_->Repaint();
}

void TerminalDisplay::Attach(const TextPage&, const std::string& transcript) {
  restore.Transcript = &transcript;
}

void TerminalDisplay::Leave(std::string_view transcript) {
  curses_->End();
  restore.Transcript = nullptr;
  std::fflush(stdout);
  WriteTranscript(transcript);
}

}  // namespace mivo
