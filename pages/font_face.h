// One font file's face through HarfBuzz: its character map, advances and metrics, and a
// subset of it for embedding that keeps every glyph at its own id (so glyph ids written
// into pages before the subset was made stay right) and gives each glyph the advance that
// the pages draw it at.
#pragma once

#include <hb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mivo {

class FontFace {
 public:
  // Loads face `index` of the file; Usable() tells whether it can be embedded.
  FontFace(std::string path, unsigned index, bool bold, bool italic);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // TrueType outlines (a `glyf` table) with at least one mapped character.
  bool Usable() const { return usable_; }
  const std::string& Path() const { return path_; }
  unsigned Index() const { return index_; }
  bool Bold() const { return bold_; }
  bool Italic() const { return italic_; }

  std::optional<uint32_t> Glyph(char32_t c) const;
  // Advance in thousandths of the font size.
  int Advance(uint32_t glyph) const;
  // Font units (HarfBuzz's positions: the scale is the face's units per em) in thousandths
  // of the font size.
  int Thousandths(int64_t units) const;
  // The face for shaping: its scale is the face's units per em.
  hb_font_t* Shaping() const { return font_; }

  struct Metrics {
    int Ascent, Descent, CapHeight;  // thousandths of the font size
    int Box[4];                      // the font's bounding box, likewise
    double ItalicAngle;
    bool FixedPitch;
  };
  Metrics Measure() const;
  std::string PostScriptName() const;
  struct GlyphAdvance {
    uint32_t Id;
    uint16_t Advance;  // thousandths of the font size
  };
  // The font file with only these glyphs (and glyph 0), each with the advance given in its
  // horizontal metrics; empty when subsetting fails.
  std::string Subset(const std::vector<GlyphAdvance>& glyphs) const;

 private:
  hb_face_t* WithAdvances(hb_face_t* face, const std::vector<GlyphAdvance>& glyphs) const;

  std::string path_;
  unsigned index_;
  bool bold_;
  bool italic_;
  hb_blob_t* blob_ = nullptr;
  hb_face_t* face_ = nullptr;
  hb_font_t* font_ = nullptr;
  unsigned upem_ = 1000;
  bool usable_ = false;
};

}  // namespace mivo
