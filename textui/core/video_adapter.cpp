/*
 * Identifies the display adapter by asking the video BIOS in three steps, from the newest kind of
 * answer to the oldest, and stops at the first that settles it. The adapter then leads to a font
 * class, and the two together to a row count. Nothing is remembered here, so each detection asks
 * again.
 */
#include "textui/core/video_adapter.h"

#include "platform/terminal/pc.h"

namespace mivo {

VideoAdapter DetectAdapter() {
  VideoBios& bios = Pc::Current().Video();
  uint8_t al = 0x00, bl = 0x00;
  bios.ReadDisplayCombination(al, bl);
  // The BIOS returns 0x1A in al when it knows the display combination call; otherwise the older
  // queries below decide.
  if (al == 0x1A) {
    switch (bl) {
      case 0x00: return VideoAdapter::None;
      case 0x01: return VideoAdapter::MDA;
      case 0x02: return VideoAdapter::CGA;
      case 0x04: return VideoAdapter::EGAColor;
      case 0x05: return VideoAdapter::EGAMono;
      case 0x07: return VideoAdapter::VGAMono;
      case 0x08: return VideoAdapter::VGAColor;
      case 0x0A:
      case 0x0C: return VideoAdapter::MCGAColor;
      case 0x0B: return VideoAdapter::MCGAMono;
      default: return VideoAdapter::CGA;
    }
  }
  // The value doubles as a marker: if bx comes back unchanged, no EGA BIOS has answered.
  uint16_t bx = 0x0010;
  bios.EgaInformation(bx);
  if (bx != 0x0010) {
    bios.EgaInformation(bx);
    return (bx >> 8) != 0 ? VideoAdapter::EGAMono : VideoAdapter::EGAColor;
  }
  // Bits 4 and 5 of the equipment word hold the initial video mode: 0x30 gives 3, monochrome, and
  // 0x20 gives 2, 80-column colour.
  switch ((bios.EquipmentWord() >> 4) & 3) {
    case 1:
    case 2: return VideoAdapter::CGA;
    case 3: return VideoAdapter::MDA;
    default: return VideoAdapter::None;
  }
}

// Adapter None has no font to ask about; it is taken as a 16-line VGA-like page.
FontClass DetectFontClass(VideoAdapter adapter) {
  switch (adapter) {
    case VideoAdapter::CGA: return 0;
    case VideoAdapter::MDA: return 1;
    case VideoAdapter::MCGAMono:
    case VideoAdapter::MCGAColor:
    case VideoAdapter::None: return 2;
    default:
      // EGA and VGA can show cells of several heights, so the current one is asked for; whatever
      // is neither 8 nor 14 counts as class 2.
      switch (Pc::Current().Video().CharacterHeight() & 0xFF) {
        case 8: return 0;
        case 14: return 1;
        default: return 2;
      }
  }
}

bool IsMonochrome(VideoAdapter adapter) {
  return adapter == VideoAdapter::MDA || adapter == VideoAdapter::EGAMono ||
         adapter == VideoAdapter::VGAMono || adapter == VideoAdapter::MCGAMono;
}

uint8_t CharHeightOf(FontClass font) { return font == 0 ? 8 : font == 1 ? 14 : 16; }

std::optional<uint8_t> RowsFor(VideoAdapter adapter, FontClass font) {
  // Columns: 8, 14 and 16 scan lines; 0 marks a mode the adapter does not have.
  static constexpr uint8_t Rows[9][3] = {
      {25, 25, 25},  // None
      {0, 25, 0},    // MDA
      {25, 0, 0},    // CGA
      {43, 25, 0},   // EGAMono
      {43, 25, 0},   // EGAColor
      {50, 28, 25},  // VGAMono
      {50, 28, 25},  // VGAColor
      {0, 0, 25},    // MCGAMono
      {0, 0, 25},    // MCGAColor
  };
  // The remainders keep both indexes inside the table. VGAColor (6) with font class 0 reads 50
  // rows, while CGA (2) with class 1 reads 0 and so returns nothing.
  uint8_t rows = Rows[uint8_t(adapter) % 9][font % 3];
  if (rows == 0) return std::nullopt;
  return rows;
}

}  // namespace mivo
