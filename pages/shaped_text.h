// A stretch of a printed line that the character map alone cannot draw: one that holds
// right-to-left text, clusters that need shaping (Shaper::NeedsShaping), or colour emoji.
// Its clusters keep the cells the character model gives them; the stretch is put in display
// order (DisplayOrder) cluster by cluster, so that the cells of a right-to-left stretch are
// filled from the right. Each run of clusters in one face and one direction (a word of a
// script, a letter with its marks, an emoji sequence) is shaped as a whole and its glyphs
// are centred in the run's cells, narrowed where wider than them, so that every column
// after it stays where the engine measured it while the run keeps the joins and spacing of
// its face. A cluster that no installed face draws is one missing-glyph box.
//
// The text layer reads back in logical order: each glyph's code stands for one character
// of its cluster, in order (Mean), so that a reader that takes the codes in the order drawn
// reads the cluster; a left-to-right run of glyphs that are no one-to-one picture of its
// characters is also wrapped in a span of its text, and so is each stretch shown turned
// round (right-to-left text with the numbers and words inside it), whose span text is
// given in the form readers turn back into the order it is read (ReadBack).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pages/display_order.h"
#include "pages/page_canvas.h"
#include "pages/pdf_fonts.h"
#include "pages/shaper.h"

namespace mivo {

class ShapedText {
 public:
  explicit ShapedText(PdfFonts& fonts);

  // Whether a stretch of valid UTF-8 text needs this way of drawing.
  bool Needs(std::string_view text);

  // Where a cluster the character map draws goes: the caller places it at `column`.
  struct Plain {
    std::size_t Offset, Bytes;
    int Columns;
    double Column;
  };
  // Draws the stretch on grid line `row` from column `x` (grid columns of `cell` each),
  // up to the column `limit`, in the style and look given; `rightToLeft` is the base
  // direction of the line. The clusters the character map draws are left in Plain() for
  // the caller. Answers the columns the whole stretch takes.
  double Draw(std::string_view text, double x, double cell, double limit, FaceStyle style,
              const TextAttributes& look, bool rightToLeft, int row, PageCanvas& canvas);
  const std::vector<Plain>& PlainClusters() const { return plain_; }

 private:
  struct Cluster {
    std::size_t Offset, Bytes;
    int Columns;
    double Column;  // where it is shown
    bool RightToLeft;
    bool Turned;  // in a stretch shown turned round (DisplayOrder::Turned)
    bool Shaped;
    FontFace* Face;  // nullptr: no face draws it
    bool Color;
  };

  void Classify(Cluster& cluster, std::string_view text, FaceStyle style);
  void ShapeRun(std::string_view text, std::size_t first, std::size_t end, double cell,
                FaceStyle style, const TextAttributes& look, int row, PageCanvas& canvas);
  void Mean(const std::vector<ShapedGlyph>& glyphs, std::string_view text, std::size_t stop,
            bool rightToLeft, const FontFace* face);
  void DrawMissing(const Cluster& cluster, std::string_view text, double cell, FaceStyle style,
                   const TextAttributes& look, int row, PageCanvas& canvas);
  bool Composes(std::string_view cluster);
  std::u32string TextOf(std::string_view bytes) const;
  static std::u32string ReadBack(std::u32string_view text);

  FontLibrary& library_;
  PdfFonts& fonts_;
  Shaper shaper_;
  DisplayOrder order_;
  std::vector<std::size_t> starts_;
  std::vector<Cluster> clusters_;  // in logical order
  std::vector<Plain> plain_;
  std::string codes_;
  // What each glyph of a shaped run stands for (Mean): `Units` characters (each with the
  // joiners that go with it) from `Unit` of units_, and one each more in the blank codes
  // that follow it; no characters: U+200B.
  struct Meaning {
    uint32_t Unit = 0, Units = 0, Blanks = 0;
    int Width = 0;  // its advance in thousandths of the font size
  };
  std::u32string_view Units(uint32_t unit, uint32_t count) const;
  std::vector<Meaning> meanings_;
  std::u32string meant_;
  std::vector<std::pair<uint32_t, uint32_t>> units_;  // where in meant_, how many characters
  std::vector<uint32_t> values_;
  uint32_t blank_ = 0;
  std::string_view text_;
  bool turned_ = false;  // drawing inside the span of a turned stretch
};

}  // namespace mivo
