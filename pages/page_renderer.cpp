#include "pages/page_renderer.h"

#include <algorithm>
#include <cmath>

#include "pages/pdf_document.h"
#include "pages/utf8_text.h"
#include "platform/codepage/cp437.h"

namespace mivo {

namespace {

constexpr double Epsilon = 1e-6;
constexpr int TabStop = 8;
constexpr double MaxColumn = 1e6;  // far past every right margin

double WidthScale(CharacterWidth width) {
  switch (width) {
    case CharacterWidth::Condensed: return 0.6;  // the width of compressed print
    case CharacterWidth::Expanded: return 2.0;   // the width of double-width print
    default: return 1.0;
  }
}

bool SameLook(const TextAttributes& a, const TextAttributes& b) {
  return a.Underline == b.Underline && a.Width == b.Width && a.Structure == b.Structure &&
         a.Proportional == b.Proportional && a.Height == b.Height;
}

}  // namespace

PageRenderer::PageRenderer(const PageGeometry& geometry, PdfFonts& fonts, PdfDocument& document)
    : geometry_(geometry), fonts_(fonts), document_(document), canvas_(geometry) {}

void PageRenderer::Touch() {
  if (begun_) return;
  begun_ = true;
  canvas_.Clear();
}

void PageRenderer::AddText(Step kind, std::string_view bytes) {
  Touch();
  if (!items_.empty() && items_.back().Kind == kind && items_.back().Font == font_) {
    items_.back().Length += static_cast<uint32_t>(bytes.size());
  } else {
    items_.push_back({kind, static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(bytes.size()), font_, 0});
  }
  bytes_ += bytes;
}

void PageRenderer::Text(std::string_view bytes) { AddText(Step::Text, bytes); }
void PageRenderer::Literal(std::string_view bytes) { AddText(Step::Literal, bytes); }

void PageRenderer::Control(PrinterControl control) {
  switch (control) {
    case PrinterControl::CarriageReturn:
      Touch();
      items_.push_back({Step::Return, 0, 0, font_, 0});
      break;
    case PrinterControl::Backspace:
      Touch();
      items_.push_back({Step::Backspace, 0, 0, font_, 0});
      break;
    case PrinterControl::Tab:
      Touch();
      items_.push_back({Step::Tab, 0, 0, font_, 0});
      break;
    case PrinterControl::LineFeed:
      EndLine();
      Touch();
      if (++row_ >= geometry_.Lines) {
        EndPage();
        afterFormFeed_ = false;
      }
      break;
    case PrinterControl::FormFeed:
      EndLine();
      // A form feed right after a page filled up ends nothing more; two in a row give a
      // blank page, as on paper.
      if (begun_ || afterFormFeed_) {
        Touch();
        EndPage();
      }
      afterFormFeed_ = true;
      break;
  }
}

void PageRenderer::Move(CursorAxis axis, double value, bool relative) {
  if (!std::isfinite(value)) return;
  if (axis == CursorAxis::Column) {
    Touch();
    items_.push_back({relative ? Step::ColumnBy : Step::Column, 0, 0, font_, value});
    return;
  }
  EndLine();
  Touch();
  const double row = std::clamp(relative ? row_ + value : value, 0.0, geometry_.Lines - 1.0);
  row_ = static_cast<int>(row);
}

void PageRenderer::Reset() {
  EndLine();
  if (begun_) EndPage();
  font_ = {};
  x_ = 0;
  row_ = 0;
}

void PageRenderer::Finish() {
  EndLine();
  if (begun_) EndPage();
  if (document_.Pages() == 0) {
    canvas_.Clear();
    document_.AddPage(canvas_.Finish());
  }
}

void PageRenderer::EndPage() {
  EndLine();
  document_.AddPage(canvas_.Finish());
  begun_ = false;
  row_ = 0;
}

// Lays out the collected grid line and draws it.
void PageRenderer::EndLine() {
  if (items_.empty()) return;
  bool utf8 = true;
  for (const Item& item : items_)
    if (item.Kind == Step::Text && !IsUtf8(std::string_view(bytes_).substr(item.Offset, item.Length))) utf8 = false;
  placed_.clear();
  extent_ = 0;
  double x = x_;
  for (const Item& item : items_) {
    const std::string_view text = std::string_view(bytes_).substr(item.Offset, item.Length);
    switch (item.Kind) {
      case Step::Text:
        for (std::size_t at = 0; at < text.size();) {
          char32_t c = static_cast<uint8_t>(text[at]);
          if (utf8) {
            c = NextUtf8(text, at);
          } else {
            ++at;
            if (c >= 128 && item.Font.Symbols == SymbolSet::Pc8) c = Cp437ToUnicode(static_cast<uint8_t>(c));
          }
          // Control characters of Unicode or of ISO 8859-1 mean nothing on a page.
          if (c >= 0x80 && c < 0xA0) continue;
          Place(c, item.Font, x);
        }
        break;
      case Step::Literal:
        for (char byte : text) {
          char32_t c = Cp437ToUnicode(static_cast<uint8_t>(byte));
          Place(c < 32 ? U' ' : c, item.Font, x);
        }
        break;
      case Step::Return: x = 0; break;
      case Step::Backspace: x = std::max(0.0, x - lastAdvance_); break;
      case Step::Tab: x = (std::floor(x / TabStop + Epsilon) + 1) * TabStop; break;
      case Step::Column: x = std::clamp(item.Value, 0.0, MaxColumn); break;
      case Step::ColumnBy: x = std::clamp(x + item.Value, 0.0, MaxColumn); break;
    }
  }
  x_ = x;
  DrawRuns();
  items_.clear();
  bytes_.clear();
}

double PageRenderer::Advance(GlyphCode code, const TextAttributes& font) const {
  const double scale = WidthScale(font.Width);
  const int width = fonts_.Width(code);
  if (!font.Proportional) return scale * width / fonts_.FixedWidth();
  const double size = geometry_.FontSize * font.Height / 1200.0;
  return scale * width * size / 1000.0 / geometry_.Column;
}

void PageRenderer::Place(char32_t c, const TextAttributes& font, double& x) {
  FaceStyle style{font.Proportional, font.Bold, font.Italic};
  GlyphCode code = fonts_.Code(c, style);
  const double advance = Advance(code, font);
  if (x < extent_ - Epsilon) {
    // Struck over what is there: an underscore underlines, the same character emboldens.
    for (auto placed = placed_.rbegin(); placed != placed_.rend(); ++placed) {
      if (std::abs(placed->X - x) > Epsilon) continue;
      if (c == U'_' && placed->Character != U'_') {
        placed->Font.Underline = true;
      } else if (c == placed->Character) {
        placed->Font.Bold = true;
        placed->Code = fonts_.Code(c, {font.Proportional, true, placed->Font.Italic});
      } else {
        break;
      }
      x += advance;
      lastAdvance_ = advance;
      return;
    }
  }
  if (geometry_.X(x + advance) <= geometry_.Right + Epsilon)
    placed_.push_back({x, advance, c, code, font});
  x += advance;
  lastAdvance_ = advance;
  extent_ = std::max(extent_, x);
}

void PageRenderer::DrawRuns() {
  const double y = geometry_.Baseline(row_);
  for (std::size_t start = 0; start < placed_.size();) {
    const Placed& first = placed_[start];
    std::size_t end = start + 1;
    double width = first.Advance;
    codes_.assign(1, static_cast<char>(first.Code.Code));
    while (end < placed_.size()) {
      const Placed& next = placed_[end];
      const Placed& previous = placed_[end - 1];
      if (std::abs(previous.X + previous.Advance - next.X) > Epsilon || next.Code.Font != first.Code.Font ||
          next.Code.SyntheticBold != first.Code.SyntheticBold || !SameLook(next.Font, first.Font))
        break;
      codes_ += static_cast<char>(next.Code.Code);
      width += next.Advance;
      ++end;
    }
    const double size = first.Font.Proportional ? geometry_.FontSize * first.Font.Height / 1200.0 : geometry_.FontSize;
    canvas_.Draw({geometry_.X(first.X), y, first.Code.Font, size,
                  static_cast<int>(std::lround(WidthScale(first.Font.Width) * 100)), first.Font.Structure,
                  first.Code.SyntheticBold, first.Font.Underline, width * geometry_.Column, codes_});
    start = end;
  }
}

}  // namespace mivo
