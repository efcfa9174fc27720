#include "platform/terminal/pc.h"

#include <cassert>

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
}

Pc::~Pc() {
  Flush();
  display_.Leave(console_.Transcript());
  current = nullptr;
}

Pc& Pc::Current() {
  assert(current != nullptr);
  return *current;
}

bool Pc::Exists() { return current != nullptr; }

void Pc::Flush() {
  const CursorState& cursor = video_.Cursor();
  bool cursorMoved = !cursorShown_ || cursor.Row != shown_.Row ||
                     cursor.Column != shown_.Column || cursor.FirstLine != shown_.FirstLine ||
                     cursor.LastLine != shown_.LastLine;
  if (!page_.Touched() && !cursorMoved) return;
  display_.Show(page_, cursor);
  page_.ClearTouched();
  shown_ = cursor;
  cursorShown_ = true;
}

bool Pc::PumpInput(int waitMs) {
  Flush();
  bool any = false;
  InputEvent event;
  while (display_.Poll(event, any ? 0 : waitMs)) {
    any = true;
    switch (event.What) {
      case InputEvent::Kind::Key:
        keyboard_.Add(event.Char, event.Scan);
        break;
      case InputEvent::Kind::Mouse:
        mouse_.Report(event.Column, event.Row, event.Buttons);
        return true;
      case InputEvent::Kind::Resize:
        break;
    }
  }
  return any;
}

void Pc::Suspend() {
  Flush();
  display_.Suspend();
}

void Pc::Resume() {
  display_.Resume();
  cursorShown_ = false;
  Flush();
}

}  // namespace mivo
