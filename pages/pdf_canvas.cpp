#include "pages/pdf_canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "pages/pdf_document.h"
#include "pages/pdf_number.h"

namespace mivo {

namespace {
constexpr int Fill = 0, Stroke = 1, FillAndStroke = 2;
constexpr int ShadowGray = 60, InlineGray = 75;
// The font size of fixed spacing is written to a hundred-thousandth of a point: a line of
// 500 columns then drifts less than a hundredth of a point from the grid.
constexpr int64_t SizeScale = 100000;

void AppendSize(std::string& out, double size) {
  const auto units = static_cast<int64_t>(std::llround(size * SizeScale));
  char text[32];
  char* end = std::to_chars(text, text + sizeof text, units / SizeScale).ptr;
  int64_t fraction = units % SizeScale;
  if (fraction != 0) {
    *end++ = '.';
    for (int64_t digit = SizeScale / 10; fraction != 0; digit /= 10) {
      *end++ = static_cast<char>('0' + fraction / digit);
      fraction %= digit;
    }
  }
  out.append(text, end);
}
}  // namespace

// The baselines of the grid lines lie a whole number of hundredths apart, so that each
// line that starts at the left edge is reached with the next-line operator alone.
PdfCanvas::PdfCanvas(const PageGeometry& geometry, PdfDocument& document, int fixedWidth)
    : geometry_(geometry),
      document_(document),
      line_(Hundredths(geometry.Line)),
      baseline_(Hundredths(geometry.Baseline(0))),
      fixedSize_(
          static_cast<double>(std::llround(geometry.Column * 1000 / fixedWidth * SizeScale)) /
          SizeScale) {
  Clear();
}

void PdfCanvas::Clear() {
  content_.clear();
  rules_.clear();
  // Strokes (outline and thickened characters) are a 25th of the character size.
  AppendNumber(content_, geometry_.FontSize / 25);
  content_ += " w\nBT\n";
  AppendHundredths(content_, line_);
  content_ += " TL\n";
  lineX_ = lineY_ = 0;
  penX_ = -1;
  font_ = UINT32_MAX;
  size_ = 0;
  scale_ = 10000;
  rise_ = 0;
  mode_ = Fill;
  gray_ = 0;
}

void PdfCanvas::Draw(const GlyphRun& run) {
  if (run.Codes.empty()) return;
  const TextAttributes& look = run.Attributes;
  const double size =
      look.Proportional
          ? static_cast<double>(Hundredths(geometry_.FontSize * look.Height / 1200.0)) / 100
          : fixedSize_;
  if (run.Font != font_ || size != size_) {
    font_ = run.Font;
    size_ = size;
    content_ += "/F" + std::to_string(font_ + 1) + ' ';
    AppendSize(content_, size_);
    content_ += " Tf\n";
  }
  const int64_t scale = Hundredths(WidthScale(look.Width) * 100 * run.Squeeze);
  if (scale != scale_) {
    scale_ = scale;
    AppendHundredths(content_, scale_);
    content_ += " Tz\n";
  }
  const int64_t rise = Hundredths(run.Rise * size / 1000);
  if (rise != rise_) {
    rise_ = rise;
    AppendHundredths(content_, rise_);
    content_ += " Ts\n";
  }
  const int64_t x = Hundredths(geometry_.X(run.Column)), y = baseline_ - line_ * run.Row;
  const bool shadowed = look.Structure == CharacterStructure::Shadowed ||
                        look.Structure == CharacterStructure::OutlineShadowed;
  if (shadowed) {
    const int64_t offset = Hundredths(size / 20);
    Show(run, x + offset, y - offset, Fill, ShadowGray);
  }
  switch (look.Structure) {
    case CharacterStructure::Outline:
    case CharacterStructure::OutlineShadowed: Show(run, x, y, Stroke, 0); break;
    case CharacterStructure::Inline: Show(run, x, y, FillAndStroke, InlineGray); break;
    default: Show(run, x, y, run.SyntheticBold ? FillAndStroke : Fill, 0); break;
  }
  if (look.Underline) {
    const int64_t ruleY = y - Hundredths(size * 0.15);
    const int64_t width = Hundredths(run.Columns * geometry_.Column),
                  height = std::max<int64_t>(Hundredths(size * 0.06), 1);
    if (!rules_.empty() && rules_.back().Y == ruleY && rules_.back().X + rules_.back().Width == x)
      rules_.back().Width += width;
    else
      rules_.push_back({x, ruleY, width, height});
  }
}

void PdfCanvas::BeginActualText(std::u32string_view text) {
  static const char hex[] = "0123456789ABCDEF";
  content_ += "/Span<</ActualText<FEFF";
  auto unit = [&](unsigned value) {
    for (int shift = 12; shift >= 0; shift -= 4) content_ += hex[(value >> shift) & 15];
  };
  for (char32_t c : text) {
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  content_ += ">>>BDC\n";
}

void PdfCanvas::EndActualText() { content_ += "EMC\n"; }

void PdfCanvas::Show(const GlyphRun& run, int64_t x, int64_t y, int mode, int gray) {
  if (mode != mode_) {
    mode_ = mode;
    content_ += std::to_string(mode_) + " Tr\n";
  }
  if (gray != gray_) {
    gray_ = gray;
    AppendHundredths(content_, gray_);
    content_ += " g\n";
  }
  // A string that starts where the last one ended (within the rounding of positions to
  // hundredths) needs no move: the pen is there.
  const bool onward = !run.Placed && y == lineY_ && std::abs(static_cast<double>(x) - penX_) < 1;
  const bool next = !onward && x == lineX_ && y == lineY_ - line_;
  if (!onward && !next) {
    AppendHundredths(content_, x - lineX_);
    content_ += ' ';
    AppendHundredths(content_, y - lineY_);
    content_ += " Td";
  }
  if (!onward) {
    lineX_ = x;
    lineY_ = y;
    penX_ = static_cast<double>(x);
  }
  penX_ = run.SetBack ? -1 : penX_ + run.Columns * geometry_.Column * 100;
  if (run.SingleByte) {
    // The one-byte codes of colour glyphs may be any byte: written in hexadecimal.
    static const char hex[] = "0123456789ABCDEF";
    content_ += '<';
    for (char code : run.Codes) {
      content_ += hex[static_cast<uint8_t>(code) >> 4];
      content_ += hex[static_cast<uint8_t>(code) & 15];
    }
    content_ += next ? ">'\n" : ">Tj\n";
    return;
  }
  content_ += '(';
  content_ += run.Codes;  // no code needs escaping (PdfFonts)
  content_ += next ? ")'\n" : ")Tj\n";
}

void PdfCanvas::EndPage() {
  content_ += "ET\n";
  if (!rules_.empty()) {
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
  document_.AddPage(content_);
  Clear();
}

}  // namespace mivo
