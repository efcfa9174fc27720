// The video BIOS services (interrupt 10h) of the stand-in PC, answered from the display's
// VideoHardware and kept in the PC's state: display combination, EGA information,
// character height, video mode, cursor shape and position, blinking or bright
// backgrounds, border colour.
#pragma once

#include <cstdint>

#include "platform/terminal/display.h"

namespace mivo {

class VideoBios {
 public:
  explicit VideoBios(const VideoHardware& hardware) : hardware_(hardware) {}

  // Service 1A00h. Answers AL = 1Ah and the active display code in BL when supported,
  // otherwise leaves AL unchanged.
  void ReadDisplayCombination(uint8_t& al, uint8_t& bl) const;
  // Service 12h with BL = 10h. BX keeps 0010h when no EGA is present; otherwise BH is
  // non-zero for a monochrome EGA.
  void EgaInformation(uint16_t& bx) const;
  // Service 1130h with BH = 0: bytes per character (CX).
  uint16_t CharacterHeight() const { return hardware_.BytesPerChar; }
  // Service 0Fh: columns of the current mode (AH).
  uint8_t ModeColumns() const { return hardware_.Columns; }
  // Rows of the page as the BIOS data area keeps them.
  uint8_t PageRows() const { return hardware_.Rows; }

  // Service 01h: CH = first scan line, CL = last; bit 5 of CH hides the cursor.
  void SetCursorType(uint8_t first, uint8_t last);
  // Services 02h and 03h, page 0, 0-based.
  void SetCursorPosition(uint8_t row, uint8_t column);
  uint8_t CursorRow() const { return cursor_.Row; }
  uint8_t CursorColumn() const { return cursor_.Column; }
  const CursorState& Cursor() const { return cursor_; }

  // Service 1003h: BL = 0 bright backgrounds, BL = 1 blinking.
  void SetBlinkMode(uint8_t bl) { blinking_ = bl != 0; }
  bool Blinking() const { return blinking_; }
  // Services 1001h and 1008h.
  void SetBorderColor(uint8_t color) { border_ = color; }
  uint8_t BorderColor() const { return border_; }

  // Interrupt 11h.
  uint16_t EquipmentWord() const { return hardware_.EquipmentWord; }

 private:
  VideoHardware hardware_;
  CursorState cursor_;
  bool blinking_ = true;
  uint8_t border_ = 0;
};

}  // namespace mivo
