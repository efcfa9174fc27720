// The runs of one grid line held back and handed on in the order of their columns, so that
// readers that take text in the order it is drawn (and group it into lines that way) read
// a line from its left end: shaped and right-to-left runs are drawn as they are placed, the
// line's plain runs only when it ends. A span of text and the runs inside it move as one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pages/page_canvas.h"

namespace mivo {

class LineCanvas : public PageCanvas {
 public:
  void Draw(const GlyphRun& run) override;
  void BeginActualText(std::u32string_view text) override;
  void EndActualText() override;
  void EndPage() override {}

  bool Empty() const { return units_.empty(); }
  // Hands every run and span to the canvas, leftmost unit first, and forgets them.
  void Replay(PageCanvas& canvas);

 private:
  struct Entry {
    GlyphRun Run;
    std::size_t Codes, Length;             // its codes in codes_
    std::size_t Text = 0, TextLength = 0;  // a span's text in texts_
    enum class Kind : uint8_t { Run, Begin, End } What;
  };
  struct Unit {
    double Column;
    std::size_t First, End;  // its entries
  };

  std::vector<Entry> entries_;
  std::vector<Unit> units_;
  std::string codes_;
  std::u32string texts_;
  int open_ = 0;  // spans begun and not ended
};

}  // namespace mivo
