/*
 * Ties the devices to one display and keeps a copy of the cells and cursor last shown. Flush
 * compares the page with that copy and calls the display only on a difference; PumpInput flushes
 * before it polls, so the user sees the current page while the program waits.
 */
#include "platform/terminal/pc.h"

#include <cassert>
#include <cstring>

namespace mivo {

namespace {
Pc* current = nullptr;
}  // namespace

Pc::Pc(Display& display)
    : display_(display),
      page_(display.Hardware().Columns, display.Hardware().Rows),
      video_(display.Hardware()),
      keyboard_(*this),
      mouse_(*this, display.HasMouse()),
      console_(*this) {
  assert(current == nullptr);
  current = this;
  display_.Attach(page_, console_.Transcript());
}

Pc::~Pc() {
  // A hold still in force would keep the last page from being shown. Leave must run here, while
  // the page and transcript members still exist.
  holding_ = false;
  Flush();
  display_.Leave(console_.Transcript());
  current = nullptr;
}

Pc& Pc::Current() {
  assert(current != nullptr);
  return *current;
}

void Pc::Flush() {
  if (holding_) return;
  const CursorState& cursor = video_.Cursor();
  bool cursorChanged = shownCells_.empty() || cursor.Row != shownCursor_.Row ||
                       cursor.Column != shownCursor_.Column ||
                       cursor.FirstLine != shownCursor_.FirstLine ||
                       cursor.LastLine != shownCursor_.LastLine;
  const uint8_t* memory = page_.Memory();
  bool pageChanged =
      shownCells_.empty() || std::memcmp(shownCells_.data(), memory, page_.Bytes()) != 0;
  if (!pageChanged && !cursorChanged) return;
  display_.Show(page_, cursor);
  shownCells_.assign(memory, memory + page_.Bytes());
  shownCursor_ = cursor;
}

void Pc::Repaint() {
  display_.Repaint();
  // An empty copy means that nothing has been shown yet, which makes Flush send the page even if
  // no cell changed.
  shownCells_.clear();
  Flush();
}

bool Pc::PumpInput(int waitMs) {
  Flush();
  bool any = false;
  InputEvent event;
  // Only the first poll may wait; the later ones collect what is already there. After a mouse
  // report, the remaining events stay with the display until the next pump.
  while (display_.Poll(event, any ? 0 : waitMs)) {
    any = true;
    switch (event.What) {
      case InputEvent::Kind::Key: keyboard_.Add(event.Char, event.Scan); break;
      case InputEvent::Kind::Mouse:
        mouse_.Report(event.Column, event.Row, event.Buttons);
        return true;
      case InputEvent::Kind::Resize: break;
    }
  }
  return any;
}

}  // namespace mivo
