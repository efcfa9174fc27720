// Shaping by HarfBuzz: the glyphs that a stretch of text takes in one face, with the
// joining of Arabic, the reordering and conjuncts of the Indic scripts and Thai, marks
// placed on their letters, ligatures, and emoji sequences (modifiers, flags, joined
// families) as the face composes them. Text that needs none of this keeps to the
// character map (NeedsShaping).
#pragma once

#include <hb.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pages/font_face.h"

namespace mivo {

struct ShapedGlyph {
  uint32_t Glyph;    // 0: the face has no glyph for the characters
  uint32_t Cluster;  // the offset in the text of the first byte the glyph stands for
  int Advance;       // thousandths of the font size
  int XOffset, YOffset;
};

class Shaper {
 public:
  Shaper();
  ~Shaper();
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;

  // Whether a cluster of valid UTF-8 needs shaping: one of more characters than one (a
  // letter with marks, an emoji sequence, jamo), or a letter of a script whose letters take
  // their shape from their neighbours or move (Arabic, Hebrew, the Indic scripts, Thai...).
  static bool NeedsShaping(std::string_view cluster);

  // Shapes text[begin, end) in the face, the rest of the text its context (so joining sees
  // the letters around it). The glyphs come in the order shown, left to right; a
  // right-to-left stretch has its glyphs the other way round from its characters. Words
  // come again and again in a text: what was shaped is kept, by face, direction, the
  // stretch and the characters on either side of it, up to a bound.
  const std::vector<ShapedGlyph>& Shape(const FontFace& face, std::string_view text,
                                        std::size_t begin, std::size_t end, bool rightToLeft);

 private:
  hb_buffer_t* buffer_;
  std::vector<ShapedGlyph> glyphs_;
  // The glyphs of a stretch, their clusters counted from its start.
  std::unordered_map<std::string, std::vector<ShapedGlyph>> known_;
};

}  // namespace mivo
