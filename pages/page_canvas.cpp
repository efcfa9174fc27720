/*
 * Writes a page's PDF content: one text object for the glyphs, then the underlines as filled
 * rectangles. The members mirror the graphics state reached so far, so that an operator is written
 * only when its value changes. Clear starts a page, Draw adds to it, and Finish ends it, once,
 * before the next Clear.
 */
#include "pages/page_canvas.h"

#include "pages/pdf_number.h"

#include <algorithm>

namespace mivo {

namespace {
constexpr int Fill = 0, Stroke = 1, FillAndStroke = 2;
constexpr int ShadowGray = 60, InlineGray = 75;
}  // namespace

PageCanvas::PageCanvas(const PageGeometry& geometry) : geometry_(geometry) { Clear(); }

void PageCanvas::Clear() {
  content_.clear();
  rules_.clear();
  // Strokes (outline and thickened characters) are a 25th of the character size.
  AppendNumber(content_, geometry_.FontSize / 25);
  content_ += " w\nBT\n";
  AppendNumber(content_, geometry_.Line);
  content_ += " TL\n";
  lineX_ = lineY_ = 0;
  // No font is set when a page begins, so this value makes the first run write its Tf; the values
  // below are PDF's own defaults.
  font_ = UINT32_MAX;
  size_ = 0;
  scale_ = 100;
  mode_ = Fill;
  gray_ = 0;
}

void PageCanvas::Draw(const TextRun& run) {
  if (run.Codes.empty()) return;
  if (run.Font != font_ || Hundredths(run.Size) != size_) {
    font_ = run.Font;
    size_ = Hundredths(run.Size);
    content_ += "/F" + std::to_string(font_ + 1) + ' ';
    AppendHundredths(content_, size_);
    content_ += " Tf\n";
  }
  if (run.Scale != scale_) {
    scale_ = run.Scale;
    content_ += std::to_string(scale_) + " Tz\n";
  }
  const bool shadowed = run.Structure == CharacterStructure::Shadowed ||
                        run.Structure == CharacterStructure::OutlineShadowed;
  // The shadow goes first so that the character covers it; at 12 points it lies 0.6 to the right
  // and 0.6 lower.
  if (shadowed) {
    const double offset = run.Size / 20;
    Show(run, run.X + offset, run.Y - offset, Fill, ShadowGray);
  }
  switch (run.Structure) {
    case CharacterStructure::Outline:
    case CharacterStructure::OutlineShadowed: Show(run, run.X, run.Y, Stroke, 0); break;
    // The g operator sets only the fill, so the outline around the gray stays black.
    case CharacterStructure::Inline: Show(run, run.X, run.Y, FillAndStroke, InlineGray); break;
    default: Show(run, run.X, run.Y, run.SyntheticBold ? FillAndStroke : Fill, 0); break;
  }
  if (run.Underline) {
    const int64_t x = Hundredths(run.X), y = Hundredths(run.Y - run.Size * 0.15);
    const int64_t width = Hundredths(run.Width),
                  height = std::max<int64_t>(Hundredths(run.Size * 0.06), 1);
    // A run that starts where the last rule ends lengthens it: a rule at 3600 with width 720 is
    // continued by a run at 4320.
    if (!rules_.empty() && rules_.back().Y == y && rules_.back().X + rules_.back().Width == x)
      rules_.back().Width += width;
    else
      rules_.push_back({x, y, width, height});
  }
}

void PageCanvas::Show(const TextRun& run, double x, double y, int mode, int gray) {
  if (mode != mode_) {
    mode_ = mode;
    content_ += std::to_string(mode_) + " Tr\n";
  }
  if (gray != gray_) {
    gray_ = gray;
    AppendHundredths(content_, gray_);
    content_ += " g\n";
  }
  const int64_t hx = Hundredths(x), hy = Hundredths(y);
  // Td counts from the start of the last line, not from the pen. The ' operator moves down by TL
  // itself: with lines of 12 points, a run at the same x and 1200 hundredths lower needs no Td.
  const bool next = hx == lineX_ && hy == lineY_ - Hundredths(geometry_.Line);
  if (!next) {
    AppendHundredths(content_, hx - lineX_);
    content_ += ' ';
    AppendHundredths(content_, hy - lineY_);
    content_ += " Td";
  }
  lineX_ = hx;
  lineY_ = hy;
  content_ += '(';
  content_ += run.Codes;  // no code needs escaping (PdfFonts)
  content_ += next ? ")'\n" : ")Tj\n";
}

std::string_view PageCanvas::Finish() {
  content_ += "ET\n";
  if (!rules_.empty()) {
    // The gray outlasts ET, so without this the underlines would take the last shade used.
    if (gray_ != 0) content_ += "0 g\n";
    for (const Rule& rule : rules_) {
      AppendHundredths(content_, rule.X);
      content_ += ' ';
      AppendHundredths(content_, rule.Y);
      content_ += ' ';
      AppendHundredths(content_, rule.Width);
      content_ += ' ';
      AppendHundredths(content_, rule.Height);
      content_ += " re\n";
    }
    content_ += "f\n";
  }
  return content_;
}

}  // namespace mivo
