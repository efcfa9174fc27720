/*
 * Plays a terminal in memory: calls such as Key and Mouse append events to a queue, and Poll hands
 * them out oldest first without ever waiting. Attach and Show keep a pointer to the live page, so
 * the readers see cells written since the last Show, while the cursor is a copy taken at that
 * Show. Leave swaps the pointer for a copy of the cells, and the same readers go on from there.
 */
#include "platform/terminal/headless_display.h"

#include "platform/codepage/cp437.h"

namespace mivo {

namespace {
// Polls of an empty script before a waiting loop counts as stuck.
constexpr int IdlePollLimit = 100000;
}  // namespace

HeadlessDisplay::HeadlessDisplay(uint8_t columns, uint8_t rows)
    : HeadlessDisplay(Vga(columns, rows)) {}

HeadlessDisplay::HeadlessDisplay(const VideoHardware& hardware)
    : hardware_(hardware), columns_(hardware.Columns), rows_(hardware.Rows) {}

VideoHardware HeadlessDisplay::Vga(uint8_t columns, uint8_t rows, bool mono) {
  return VgaHardware(columns, rows, mono);
}

void HeadlessDisplay::Key(uint8_t character) {
  InputEvent event;
  event.Char = character;
  script_.push_back(event);
}

void HeadlessDisplay::ExtendedKey(uint8_t scan) {
  InputEvent event;
  event.Scan = scan;
  script_.push_back(event);
}

void HeadlessDisplay::Type(std::string_view text) {
  for (unsigned char c : text) Key(c);
}

void HeadlessDisplay::Mouse(uint16_t column, uint16_t row, uint16_t buttons) {
  InputEvent event;
  event.What = InputEvent::Kind::Mouse;
  event.Column = column;
  event.Row = row;
  event.Buttons = buttons;
  script_.push_back(event);
}

void HeadlessDisplay::Click(uint16_t column, uint16_t row) {
  Mouse(column, row, 1);
  Mouse(column, row, 0);
}

void HeadlessDisplay::Attach(const TextPage& page, const std::string&) { page_ = &page; }

void HeadlessDisplay::Show(const TextPage& page, const CursorState& cursor) {
  page_ = &page;
  cursor_ = cursor;
  ++shows_;
}

bool HeadlessDisplay::Poll(InputEvent& event, int) {
  if (script_.empty()) {
    // The 100001st empty poll in a row throws; any event taken sets the count back to zero.
    if (++idlePolls_ > IdlePollLimit) {
      idlePolls_ = 0;
      throw HeadlessInputExhausted();
    }
    return false;
  }
  idlePolls_ = 0;
  event = script_.front();
  script_.pop_front();
  return true;
}

void HeadlessDisplay::Leave(std::string_view transcript) {
  if (page_) {
    // The page belongs to the PC, which calls this from its destructor, so the cells are copied
    // while they still exist and the pointer is dropped.
    const uint8_t* memory = page_->Memory();
    cells_.assign(memory, memory + size_t(columns_) * rows_ * 2);
  }
  page_ = nullptr;
  transcript_ = transcript;
  left_ = true;
}

uint8_t HeadlessDisplay::CharAt(int column, int row) const {
  if (page_) return page_->CharAt(column, row);
  // Two bytes per cell, character first: on an 80-column page, column 3 of row 2 is byte (2 * 80 +
  // 3) * 2 = 326, and its attribute is 327. With neither page nor copy, a blank is read.
  return cells_.empty() ? ' ' : cells_[(size_t(row) * columns_ + column) * 2];
}

uint8_t HeadlessDisplay::AttrAt(int column, int row) const {
  if (page_) return page_->AttrAt(column, row);
  return cells_.empty() ? 0x07 : cells_[(size_t(row) * columns_ + column) * 2 + 1];
}

std::string HeadlessDisplay::Text(int column, int row, int length) const {
  std::string text;
  for (int i = 0; i < length; ++i) text += char(CharAt(column + i, row));
  return text;
}

std::string HeadlessDisplay::Line(int row) const { return Cp437ToUtf8(Text(0, row, columns_)); }

std::vector<std::string> HeadlessDisplay::Lines() const {
  std::vector<std::string> lines;
  for (int row = 0; row < rows_; ++row) lines.push_back(Line(row));
  return lines;
}

}  // namespace mivo
