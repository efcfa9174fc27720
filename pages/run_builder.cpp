/*
 * Keeps one line as runs, each a slice of codes_ given by First and Count, so splitting a run
 * moves no codes. Plain text comes in by Extend. Place sends a cluster to Add, or to Strike when
 * it has an advance and starts left of extent_; Strike restyles the glyph FindAt finds there or
 * falls back to Add. Look indices hold until Clear, so Draw must come before it.
 */
#include "pages/run_builder.h"

#include <algorithm>
#include <cmath>

namespace mivo {

namespace {

constexpr double Epsilon = 1e-6;

}  // namespace

// A line holds at most a few runs and many glyphs per column: enough for overstruck text,
// marks and small proportional print, and bounded.
RunBuilder::RunBuilder(const PageGeometry& geometry, PdfFonts& fonts)
    : geometry_(geometry),
      fonts_(fonts),
      limit_((geometry.Right - geometry.Left) / geometry.Column + Epsilon),
      runLimit_(4 * (static_cast<std::size_t>(limit_) + 16)),
      glyphLimit_(64 * (static_cast<std::size_t>(limit_) + 16)),
      codes_(2 * glyphLimit_, '\0') {
  // A limit of 80 columns gives 4 * 96 = 384 runs and 64 * 96 = 6144 glyphs, in 12288 bytes of
  // codes_. Both are allocated once, and a line never outgrows them.
  runs_.reserve(runLimit_);
}

void RunBuilder::Clear() {
  runs_.clear();
  glyphs_ = 0;
  extent_ = 0;
  looks_.clear();
  units_.clear();
}

uint8_t RunBuilder::LookOf(const TextAttributes& font) {
  for (std::size_t k = 0; k < looks_.size(); ++k)
    if (looks_[k] == font) return static_cast<uint8_t>(k);
  if (looks_.size() == 255) return 254;
  looks_.push_back(font);
  units_.push_back(UnitOf(font));
  return static_cast<uint8_t>(looks_.size() - 1);
}

double RunBuilder::UnitOf(const TextAttributes& font) const {
  const double scale = WidthScale(font.Width);
  if (!font.Proportional) return scale / fonts_.FixedWidth();
  // With FontSize 10, Height 1200, Column 6 and scale 1 this is 10 / 1000 / 6, so an advance of
  // 600 thousandths takes one column.
  return scale * geometry_.FontSize * font.Height / 1200.0 / 1000.0 / geometry_.Column;
}

uint16_t RunBuilder::CodeAt(uint32_t glyph) const {
  return static_cast<uint16_t>(static_cast<uint8_t>(codes_[2 * glyph]) << 8 |
                               static_cast<uint8_t>(codes_[2 * glyph + 1]));
}

void RunBuilder::PutCode(uint32_t glyph, uint16_t code) {
  codes_[2 * glyph] = static_cast<char>(code >> 8);
  codes_[2 * glyph + 1] = static_cast<char>(code & 0xFF);
}

void RunBuilder::Place(double x, std::span<const ClusterGlyph> glyphs, uint8_t look) {
  double advance = 0;
  for (const ClusterGlyph& glyph : glyphs) advance += glyph.Advance;
  if (glyphs.empty() || x + advance > limit_) return;
  // A mark with no advance goes to Add even left of extent_: it is drawn over a glyph and does not
  // count as a second strike.
  if (advance > 0 && x < extent_ - Epsilon) return Strike(x, advance, glyphs, look);
  Add(x, advance, glyphs, look);
}

std::size_t RunBuilder::Extend(double x, double advance, const char* bytes, std::size_t count,
                               const GlyphCode* codes, uint8_t look, bool marks, bool more) {
  if (runs_.empty()) return 0;
  Run& open = runs_.back();
  // Text can go on only where the run, the line and the used part of codes_ end together; a Step
  // of -1 matches no advance, so mixed runs are refused.
  if (open.Look != look || std::abs(open.End - x) > Epsilon || std::abs(extent_ - x) > Epsilon ||
      open.First + open.Count != glyphs_ || std::abs(open.Step - advance) > Epsilon)
    return 0;
  // The advance must be above zero. At column 70 of 80 with an advance of 1, ten glyphs fit; the
  // Epsilon in limit_ keeps rounding from making it nine.
  const auto fit = static_cast<std::size_t>(std::max(0.0, (limit_ - x) / advance));
  const std::size_t room = std::min({count, fit, glyphLimit_ - glyphs_});
  char* out = codes_.data() + 2 * static_cast<std::size_t>(glyphs_);
  std::size_t n = 0;
  for (; n < room; ++n) {
    const auto byte = static_cast<uint8_t>(bytes[n]);
    if (byte >= 0x80) break;
    const GlyphCode& code = codes[byte];
    if (!code.Known() || !code.SharesRun(open.Font)) break;
    out[2 * n] = static_cast<char>(code.Code >> 8);
    out[2 * n + 1] = static_cast<char>(code.Code & 0xFF);
  }
  // For "abe" followed by a byte 0xCC, n falls from 3 to 2, so that the e can be placed in one
  // cluster with its mark.
  if (marks && n > 0 && (n < count ? static_cast<uint8_t>(bytes[n]) >= 0x80 : more)) --n;
  glyphs_ += static_cast<uint32_t>(n);
  open.Count += static_cast<uint32_t>(n);
  open.End = x + static_cast<double>(n) * advance;
  extent_ = open.End;
  return n;
}

// The glyphs go where they are, each joining the run that ends there when it can.
void RunBuilder::Add(double x, double advance, std::span<const ClusterGlyph> glyphs, uint8_t look) {
  double pen = x;
  for (const ClusterGlyph& glyph : glyphs) {
    if (glyphs_ == glyphLimit_) break;
    const GlyphCode& code = glyph.Code;
    const double step = glyph.Advance;
    Run* run = runs_.empty() ? nullptr : &runs_.back();
    if (!run || run->Look != look || !run->Font.SharesRun(code) ||
        std::abs(run->End - pen) > Epsilon || run->First + run->Count != glyphs_) {
      if (runs_.size() == runLimit_) break;
      run = &runs_.emplace_back(Run{pen, pen, step, code, look, glyphs_, 0});
    }
    // An advance of 1 followed by a mark's 0 sets -1, which then stays, and FindAt has to add up
    // the advances one by one.
    if (std::abs(run->Step - step) > Epsilon) run->Step = -1;
    PutCode(glyphs_++, code.Code);
    ++run->Count;
    pen += step;
    run->End = pen;
  }
  extent_ = std::max(extent_, x + advance);
}

// A cluster struck over the line's text: an underscore and a character make the character
// underlined, the same character again makes it bold, anything else is drawn over it.
void RunBuilder::Strike(double x, double advance, std::span<const ClusterGlyph> glyphs,
                        uint8_t look) {
  Found found;
  if (FindAt(x, found) && std::abs(found.Advance - advance) <= Epsilon) {
    const Run& run = runs_[found.Run];
    const GlyphCode there{run.Font.Font, CodeAt(found.Glyph), 0, run.Font.SyntheticBold};
    const std::u32string_view was = fonts_.TextOf(there.Font, there.Code);
    const GlyphCode& mine = glyphs[0].Code;
    const std::u32string_view now = fonts_.TextOf(mine.Font, mine.Code);
    TextAttributes font = looks_[run.Look];
    // Two underscores match neither this test nor the next, so they come out as a bold underscore.
    if (now == U"_" && was != U"_") {
      font.Underline = true;
      return Restyle(found, there, LookOf(font));
    }
    if (was == U"_" && now != U"_") {
      font = looks_[look];
      font.Underline = true;
      return Restyle(found, mine, LookOf(font));
    }
    if (was == now) {
      font.Bold = true;
      // Cells are counted without the font's widening: an advance of 2 is one cell at a width
      // scale of 2, but two at a scale of 1.
      const int cells = static_cast<int>(std::lround(advance / WidthScale(font.Width)));
      const GlyphCode bold =
          fonts_.Code(was, {font.Proportional, true, font.Italic}, font.Proportional ? 1 : cells);
      return Restyle(found, bold, LookOf(font));
    }
  }
  Add(x, advance, glyphs, look);
}

// The glyph with an advance that starts at column `x`, the latest drawn first.
bool RunBuilder::FindAt(double x, Found& found) const {
  for (std::size_t r = runs_.size(); r-- > 0;) {
    const Run& run = runs_[r];
    if (x < run.X - Epsilon || x > run.End - Epsilon) continue;
    if (run.Step > 0) {
      const double index = (x - run.X) / run.Step;
      // In a run from column 10 with Step 1, x = 12 gives k = 2; x = 12.5 rounds to 3, lies half a
      // column off and matches nothing here.
      const auto k = static_cast<uint32_t>(std::lround(index));
      if (std::abs(index - k) * run.Step > Epsilon || k >= run.Count) continue;
      found = {r, run.First + k, run.X + k * run.Step, run.Step};
      return true;
    }
    double pen = run.X;
    for (uint32_t k = run.First; k < run.First + run.Count && pen <= x + Epsilon; ++k) {
      const double step = fonts_.AdvanceOf(run.Font.Font, CodeAt(k)) * units_[run.Look];
      // A mark shares its pen position with the glyph after it, and is passed over because it has
      // no advance.
      if (step > 0 && std::abs(pen - x) <= Epsilon) {
        found = {r, k, pen, step};
        return true;
      }
      pen += step;
    }
  }
  return false;
}

// Gives the found glyph another code and look: its run is split around it.
void RunBuilder::Restyle(const Found& found, GlyphCode code, uint8_t look) {
  const Run run = runs_[found.Run];
  if (run.Count == 1) {
    runs_[found.Run].Font = code;
    runs_[found.Run].Look = look;
    PutCode(found.Glyph, code.Code);
    return;
  }
  // A split adds up to two runs; without room for both, the glyph stays as it was and the strike
  // is dropped.
  if (runs_.size() + 2 > runLimit_) return;
  const double end = found.X + found.Advance;
  // Striking the third of five one-column glyphs from column 0 gives a head over 0 to 2, the glyph
  // over 2 to 3 and a tail over 3 to 5. The tail of the line's last run still ends at glyphs_, so
  // Extend can go on from it.
  const Run head{run.X, found.X, run.Step, run.Font, run.Look, run.First, found.Glyph - run.First};
  const Run glyph{found.X, end, found.Advance, code, look, found.Glyph, 1};
  const Run tail{end,
                 run.End,
                 run.Step,
                 run.Font,
                 run.Look,
                 found.Glyph + 1,
                 run.First + run.Count - found.Glyph - 1};
  runs_[found.Run] = head.Count > 0 ? head : glyph;
  if (head.Count > 0) runs_.push_back(glyph);
  if (tail.Count > 0) runs_.push_back(tail);
  PutCode(found.Glyph, code.Code);
}

void RunBuilder::Draw(PageCanvas& canvas, int row) const {
  for (const Run& run : runs_) {
    if (run.Count == 0) continue;
    // The text is a view into codes_, two bytes a glyph, and holds only until those codes are next
    // written.
    canvas.Draw({row, run.X, run.End - run.X, run.Font.Font, looks_[run.Look],
                 run.Font.SyntheticBold,
                 std::string_view(codes_).substr(2 * std::size_t{run.First}, 2 * run.Count)});
  }
}

}  // namespace mivo
