/*
 * Answers queries from the stored hardware description, leaving the caller's registers untouched
 * when the feature is absent, and records cursor changes in cursor_.
 */
#include "platform/terminal/video_bios.h"

namespace mivo {

void VideoBios::ReadDisplayCombination(uint8_t& al, uint8_t& bl) const {
  if (!hardware_.HasDisplayCombination) return;
  al = 0x1A;
  bl = hardware_.DisplayCode;
}

void VideoBios::EgaInformation(uint16_t& bx) const {
  if (!hardware_.HasEga) return;
  // A monochrome EGA gives 0103h, a colour one 0003h.
  bx = uint16_t((hardware_.EgaMono ? 0x0100 : 0x0000) | 0x0003);  // BL: 256 KB
}

void VideoBios::SetCursorType(uint8_t first, uint8_t last) {
  cursor_.FirstLine = first;
  cursor_.LastLine = last;
}

void VideoBios::SetCursorPosition(uint8_t row, uint8_t column) {
  cursor_.Row = row;
  cursor_.Column = column;
}

}  // namespace mivo
