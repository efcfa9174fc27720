// Which display adapter is active and how tall its character cells are, found from the
// video BIOS's answers, and the rows of the text page for each adapter and font.
#pragma once

#include <cstdint>
#include <optional>

namespace mivo {

enum class VideoAdapter : uint8_t {
  None = 0,
  MDA = 1,
  CGA = 2,
  EGAMono = 3,
  EGAColor = 4,
  VGAMono = 5,
  VGAColor = 6,
  MCGAMono = 7,
  MCGAColor = 8,
};

// 0 = 8 scan lines per cell, 1 = 14, 2 = 16.
using FontClass = uint8_t;

VideoAdapter DetectAdapter();
FontClass DetectFontClass(VideoAdapter adapter);
bool IsMonochrome(VideoAdapter adapter);
uint8_t CharHeightOf(FontClass font);
// The rows of the standard text mode of this adapter with this font; nothing where the
// adapter has no such mode.
std::optional<uint8_t> RowsFor(VideoAdapter adapter, FontClass font);

}  // namespace mivo
