// The content stream of one page: runs of text in PDF text operators, the font, scaling
// and rendering mode set only where they change, a run that starts the next grid line at
// the left edge written with the next-line operator, and underlines as filled rectangles
// after the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pages/page_geometry.h"
#include "pages/text_attributes.h"

namespace mivo {

struct TextRun {
  double X, Y;    // the start of the baseline, in points
  uint32_t Font;  // the font resource
  double Size;    // points
  int Scale;      // horizontal scaling in percent (condensed, expanded)
  CharacterStructure Structure;
  bool SyntheticBold;
  bool Underline;
  double Width;            // points, for the underline
  std::string_view Codes;  // one byte per character
};

class PageCanvas {
 public:
  explicit PageCanvas(const PageGeometry& geometry);

  void Clear();
  void Draw(const TextRun& run);
  // The finished content; valid until the next Clear.
  std::string_view Finish();

 private:
  void Show(const TextRun& run, double x, double y, int mode, int gray);

  const PageGeometry& geometry_;
  std::string content_;
  int64_t lineX_ = 0, lineY_ = 0;  // the start of the current text line, in hundredths
  uint32_t font_ = UINT32_MAX;
  int64_t size_ = 0;
  int scale_ = 100;
  int mode_ = 0;
  int gray_ = 0;  // fill in percent of white
  struct Rule {
    int64_t X, Y, Width, Height;
  };
  std::vector<Rule> rules_;
};

}  // namespace mivo
