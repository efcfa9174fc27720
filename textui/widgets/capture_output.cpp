/*
 * Interprets a byte stream as terminal output inside a fixed rectangle. WriteChar changes column_
 * and row_, partly through PutCell and LineFeed, and then moves the hardware cursor to match. Both
 * fields are screen coordinates and stay within area_.
 */
#include "textui/widgets/capture_output.h"

#include <algorithm>

namespace mivo {

CaptureOutput::CaptureOutput(TextPage& page, VideoBios& bios, const ScreenRect& area,
                             uint8_t attribute)
    : page_(page),
      bios_(bios),
      area_(area),
      attribute_(attribute),
      column_(std::clamp<int>(bios.CursorColumn(), area.X1, area.X2)),
      row_(std::clamp<int>(bios.CursorRow(), area.Y1, area.Y2)) {
  PlaceCursor();
}

void CaptureOutput::Write(std::string_view bytes) {
  for (char c : bytes) WriteChar(static_cast<uint8_t>(c));
}

void CaptureOutput::WriteChar(uint8_t c) {
  switch (c) {
    case 7: return;
    case 8:
      if (column_ > area_.X1) {
        --column_;
        page_.Put(column_, row_, ' ', attribute_);
      }
      break;
    case 9:
      // At least one blank is written: from offset 3, five blanks lead to offset 8. A wrap at the
      // right edge gives offset 0, which ends the loop too.
      do PutCell(' ');
      while ((column_ - area_.X1) % 8 != 0);
      break;
    case 10: LineFeed(); break;
    case 13: column_ = area_.X1; break;
    default: PutCell(c); break;
  }
  PlaceCursor();
}

// A cell at the cursor; then one column on, or the start of the next line at the right edge.
void CaptureOutput::PutCell(uint8_t c) {
  page_.Put(column_, row_, c, attribute_);
  if (column_ < area_.X2) {
    ++column_;
  } else {
    // The wrap happens at once, so a line that fills the width and then ends in CR LF leaves an
    // empty row after it.
    column_ = area_.X1;
    LineFeed();
  }
}

void CaptureOutput::LineFeed() {
  if (row_ < area_.Y2)
    ++row_;
  else
    ScrollUp();
}

void CaptureOutput::ScrollUp() {
  // Goes from top to bottom, so that each row is read before it is overwritten.
  for (int row = area_.Y1; row < area_.Y2; ++row)
    for (int column = area_.X1; column <= area_.X2; ++column)
      page_.Put(column, row, page_.CharAt(column, row + 1), page_.AttrAt(column, row + 1));
  for (int column = area_.X1; column <= area_.X2; ++column)
    page_.Put(column, area_.Y2, ' ', attribute_);
}

void CaptureOutput::PlaceCursor() {
  bios_.SetCursorPosition(static_cast<uint8_t>(row_), static_cast<uint8_t>(column_));
}

}  // namespace mivo
