#include "dosfront/text_console_reporter.h"

#include "platform/codepage/shown_text.h"
#include "platform/terminal/pc.h"
#include "textui/core/console.h"
#include "textui/core/mouse.h"

namespace mivo {

namespace {
// How often the keyboard is looked at while a job runs: often enough for a prompt stop,
// seldom enough that the job does not notice it.
constexpr auto KeyLookInterval = std::chrono::milliseconds(50);
constexpr uint8_t Esc = 27;
constexpr uint8_t AltXScan = 0x2D;  // also what Ctrl-C reads as
}  // namespace

void TextConsoleReporter::Console(const Message& text) {
  TextConsole& console = ::mivo::Console();
  for (const Message::Piece& piece : text.Pieces()) {
    if (piece.Foreign)
      console.WriteRunCells(ShownCells(piece.Text));
    else
      console.WriteRun(piece.Text);
  }
}

// Keys other than the stop keys typed while the job runs are dropped, and so are clicks:
// they were meant for a dialog that was not listening.
bool TextConsoleReporter::StopRequested() {
  auto now = std::chrono::steady_clock::now();
  if (now - lastLook_ < KeyLookInterval) return false;
  lastLook_ = now;
  Pc& pc = Pc::Current();
  pc.PumpInput(0);
  MouseEventPending = false;
  Keyboard& keys = pc.Keys();
  bool stop = false;
  while (keys.HasKey()) {
    uint8_t key = keys.ReadKey();
    if (key == Esc || (key == 0 && keys.ReadKey() == AltXScan)) stop = true;
  }
  return stop;
}

}  // namespace mivo
