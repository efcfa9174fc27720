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

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>

#include "engine/program_exit.h"
#include "platform/terminal/cp437.h"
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

void WriteAll(const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t n = ::write(STDOUT_FILENO, bytes, length);
    if (n <= 0) return;
    bytes += n;
    length -= size_t(n);
  }
}

// Async-signal-safe: only write(2) and tcsetattr(3).
void RestoreFromSignal(int signal) {
  if (restore.Active) {
    restore.Active = false;
    WriteAll(restore.Sequence, restore.SequenceLength);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &restore.Modes);
    if (restore.Transcript)
      WriteAll(restore.Transcript->data(), restore.Transcript->size());
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                   SIGBUS, SIGFPE,  SIGILL, SIGABRT};

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = RestoreFromSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : kHandledSignals) sigaction(signal, &action, nullptr);
}

void RemoveSignalHandlers() {
  for (int signal : kHandledSignals) ::signal(signal, SIG_DFL);
}

void AppendCapability(std::string& to, const char* name) {
  char* value = tigetstr(name);
  if (value != nullptr && value != reinterpret_cast<char*>(-1)) to += value;
}

bool Utf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && std::strcmp(codeset, "UTF-8") == 0;
}

// DOS colour numbers (blue = 1, red = 4) to the terminal's (red = 1, blue = 4).
int TerminalColor(int dos) {
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[dos & 7] | (dos & 8);
}

[[noreturn]] void Refuse(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  throw ProgramExit{ExitCode::Usage};
}

}  // namespace

struct TerminalDisplay::Curses {
  SCREEN* Screen = nullptr;
  bool InFullScreen = false;
  bool Colors = false;
  bool SixteenColors = false;  // 16 colours and a pair for every foreground and background
  std::vector<bool> PairReady;
  std::vector<uint8_t> Shown;  // the cells the terminal shows
  const TextPage* LastPage = nullptr;
  CursorState LastCursor;
  int CursorVisibility = -1;
  uint16_t Buttons = 0;
  std::map<int, ConsoleKey> SequenceKeys;  // key codes taught to ncurses
  std::deque<InputEvent> Pending;

  attr_t Attributes(uint8_t attribute, short& pair);
  void PutCell(int column, int row, uint8_t character, uint8_t attribute);
  void Paint(const TextPage& page, const CursorState& cursor, bool everything);
  bool ReadOne(InputEvent& event, int waitMs);
  bool MouseEvent(InputEvent& event);
  void End();
};

attr_t TerminalDisplay::Curses::Attributes(uint8_t attribute, short& pair) {
  int fg = attribute & 0x0F, bg = (attribute >> 4) & 0x0F;  // bit 7: bright background
  if (!Colors) {
    // Monochrome attributes: 0 invisible, 70h reverse, x1h underline, bit 3 intense.
    pair = 0;
    if ((attribute & 0x77) == 0) return A_INVIS;
    attr_t a = A_NORMAL;
    if ((bg & 7) == 7 && (fg & 7) == 0) a |= A_REVERSE;
    else if ((fg & 7) == 1) a |= A_UNDERLINE;
    if (fg & 8) a |= A_BOLD;
    return a;
  }
  attr_t a = A_NORMAL;
  int terminalFg = TerminalColor(fg), terminalBg = TerminalColor(bg);
  int index;
  if (SixteenColors) {
    index = (terminalFg ^ 7) * 16 + terminalBg;
  } else {
    if (terminalFg & 8) a |= A_BOLD;
    terminalFg &= 7;
    terminalBg &= 7;
    index = (terminalFg ^ 7) * 8 + terminalBg;
  }
  if (index != 0 && !PairReady[index]) {
    init_pair(short(index), short(terminalFg), short(terminalBg));
    PairReady[index] = true;
  }
  pair = short(index);
  return a;
}

void TerminalDisplay::Curses::PutCell(int column, int row, uint8_t character,
                                      uint8_t attribute) {
  short pair = 0;
  attr_t a = Attributes(attribute, pair);
  wchar_t text[2] = {wchar_t(Cp437ToUnicode(character)), 0};
  if (a & A_INVIS) {
    text[0] = L' ';
    a &= ~A_INVIS;
  }
  cchar_t cell;
  setcchar(&cell, text, a, pair, nullptr);
  mvadd_wch(row, column, &cell);
}

void TerminalDisplay::Curses::Paint(const TextPage& page, const CursorState& cursor,
                                    bool everything) {
  LastPage = &page;
  LastCursor = cursor;
  int columns = std::min<int>(page.Columns(), COLS), rows = std::min<int>(page.Rows(), LINES);
  const uint8_t* memory = page.Memory();
  if (Shown.size() != page.Bytes()) {
    Shown.assign(page.Bytes(), 0);
    everything = true;
  }
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      size_t at = (size_t(row) * page.Columns() + column) * 2;
      if (!everything && Shown[at] == memory[at] && Shown[at + 1] == memory[at + 1]) continue;
      PutCell(column, row, memory[at], memory[at + 1]);
      Shown[at] = memory[at];
      Shown[at + 1] = memory[at + 1];
    }
  }
  int visibility = cursor.Hidden() ? 0 : (cursor.LastLine - cursor.FirstLine >= 3 ? 2 : 1);
  if (visibility != CursorVisibility) {
    curs_set(visibility);
    CursorVisibility = visibility;
  }
  leaveok(stdscr, visibility == 0);
  if (visibility != 0 && cursor.Row < rows && cursor.Column < columns)
    move(cursor.Row, cursor.Column);
  refresh();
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
  if (!Pending.empty()) {
    event = Pending.front();
    Pending.pop_front();
    return true;
  }
  timeout(waitMs);
  wint_t c;
  int got = get_wch(&c);
  if (got == ERR) return false;
  event = InputEvent{};
  if (got == KEY_CODE_YES) {
    if (c == KEY_MOUSE) return MouseEvent(event);
    if (c == KEY_RESIZE) {
      if (LastPage) Paint(*LastPage, LastCursor, true);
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
    timeout(0);
    wint_t next;
    int second = get_wch(&next);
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
  mousemask(0, nullptr);
  putp(kMouseOff);
  curs_set(1);
  endwin();
  std::fflush(stdout);
}

TerminalDisplay::TerminalDisplay() : curses_(std::make_unique<Curses>()) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    Refuse("The full-screen program needs a terminal on its standard input and output.");
  std::setlocale(LC_ALL, "");
  if (!Utf8Locale()) std::setlocale(LC_CTYPE, "C.UTF-8");
  tcgetattr(STDIN_FILENO, &restore.Modes);
  curses_->Screen = newterm(nullptr, stdout, stdin);
  if (curses_->Screen == nullptr) Refuse("The terminal type is not known (TERM).");
  curses_->InFullScreen = true;
  if (COLS < kMinColumns || LINES < kMinRows) {
    int columns = COLS, rows = LINES;
    curses_->End();
    delscreen(curses_->Screen);
    curses_->Screen = nullptr;
    Refuse("The terminal has " + std::to_string(columns) + " columns and " +
           std::to_string(rows) + " rows; the full-screen program needs at least " +
           std::to_string(kMinColumns) + " x " + std::to_string(kMinRows) + ".");
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  curs_set(0);
  curses_->CursorVisibility = 0;
  leaveok(stdscr, TRUE);
  scrollok(stdscr, FALSE);

  bool colors = has_colors() && std::getenv("NO_COLOR") == nullptr;
  if (colors) {
    start_color();
    curses_->Colors = true;
    curses_->SixteenColors = COLORS >= 16 && COLOR_PAIRS >= 256;
    curses_->PairReady.assign(256, false);
  }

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
  putp(kMouseOn);
  refresh();

  std::string sequence = kMouseOff;
  AppendCapability(sequence, "sgr0");
  AppendCapability(sequence, "cnorm");
  AppendCapability(sequence, "rmkx");
  AppendCapability(sequence, "rmcup");
  restore.SequenceLength = std::min(sequence.size(), sizeof restore.Sequence);
  std::memcpy(restore.Sequence, sequence.data(), restore.SequenceLength);
  restore.Active = true;
  InstallSignalHandlers();
  static bool exitHandler = false;
  if (!exitHandler) {
    exitHandler = true;
    std::atexit([] {
      if (restore.Active) {
        restore.Active = false;
        WriteAll(restore.Sequence, restore.SequenceLength);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &restore.Modes);
      }
    });
  }

  hardware_ = VgaHardware(uint8_t(std::min(COLS, 255)), uint8_t(std::min(LINES, 255)), !colors);
}

TerminalDisplay::~TerminalDisplay() {
  curses_->End();
  if (curses_->Screen) delscreen(curses_->Screen);
  RemoveSignalHandlers();
  restore.Transcript = nullptr;
}

void TerminalDisplay::Show(const TextPage& page, const CursorState& cursor) {
  if (curses_->InFullScreen) curses_->Paint(page, cursor, false);
}

bool TerminalDisplay::Poll(InputEvent& event, int waitMs) {
  return curses_->InFullScreen && curses_->ReadOne(event, waitMs);
}

void TerminalDisplay::Beep() {
  if (curses_->InFullScreen) beep();
}

void TerminalDisplay::KeepTranscript(const std::string* transcript) {
  restore.Transcript = transcript;
}

void TerminalDisplay::Leave(std::string_view transcript) {
  curses_->End();
  restore.Transcript = nullptr;
  std::fwrite(transcript.data(), 1, transcript.size(), stdout);
  std::fflush(stdout);
}

void TerminalDisplay::Suspend() {
  if (!curses_->InFullScreen) return;
  def_prog_mode();
  putp(kMouseOff);
  endwin();
  std::fflush(stdout);
  restore.Active = false;
}

void TerminalDisplay::Resume() {
  reset_prog_mode();
  putp(kMouseOn);
  restore.Active = true;
  clearok(curscr, TRUE);
  curses_->Shown.clear();
  if (curses_->LastPage) curses_->Paint(*curses_->LastPage, curses_->LastCursor, true);
}

}  // namespace mivo
