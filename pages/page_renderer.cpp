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

}  // namespace

PageRenderer::PageRenderer(const PageGeometry& geometry, PdfFonts& fonts, PdfDocument& document)
    : geometry_(geometry),
      fonts_(fonts),
      document_(document),
      canvas_(geometry),
      limit_((geometry.Right - geometry.Left) / geometry.Column + Epsilon) {}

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
    items_.push_back({kind, static_cast<uint32_t>(bytes_.size()),
                      static_cast<uint32_t>(bytes.size()), font_, 0});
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
    if (item.Kind == Step::Text &&
        !IsUtf8(std::string_view(bytes_).substr(item.Offset, item.Length)))
      utf8 = false;
  // A line that never moves back (text, tabs, a return at its end) is drawn as it is
  // laid out; one that goes back over itself is collected first.
  overstrikes_ = false;
  bool moved = false;
  for (const Item& item : items_) {
    if (item.Kind == Step::Backspace ||
        ((item.Kind == Step::Text || item.Kind == Step::Literal) && moved))
      overstrikes_ = true;
    if (item.Kind == Step::Return || item.Kind == Step::Column || item.Kind == Step::ColumnBy)
      moved = true;
  }
  placed_.clear();
  looks_.clear();
  // No line has more characters than bytes.
  if (codes_.size() < bytes_.size()) codes_.resize(bytes_.size());
  coded_ = run_.First = 0;
  extent_ = 0;
  double x = x_;
  for (const Item& item : items_) {
    const std::string_view text = std::string_view(bytes_).substr(item.Offset, item.Length);
    switch (item.Kind) {
      case Step::Text: {
        const Pen pen = PenFor(item.Font);
        if (!overstrikes_) {
          Flow(text, pen, utf8, x);
          break;
        }
        const bool pc8 = item.Font.Symbols == SymbolSet::Pc8;
        for (std::size_t at = 0; at < text.size();) {
          char32_t c = static_cast<uint8_t>(text[at]);
          if (c < 0x80) {
            ++at;
          } else if (utf8) {
            c = NextUtf8(text, at);
          } else {
            ++at;
            if (pc8) c = Cp437ToUnicode(static_cast<uint8_t>(c));
          }
          // Control characters of Unicode or of ISO 8859-1 mean nothing on a page.
          if (c >= 0x80 && c < 0xA0) continue;
          Place(c, pen, x);
        }
        break;
      }
      case Step::Literal: {
        const Pen pen = PenFor(item.Font);
        for (char byte : text) {
          char32_t c = Cp437ToUnicode(static_cast<uint8_t>(byte));
          Place(c < 32 ? U' ' : c, pen, x);
        }
        break;
      }
      case Step::Return: x = 0; break;
      case Step::Backspace: x = std::max(0.0, x - lastAdvance_); break;
      case Step::Tab: x = (std::floor(x / TabStop + Epsilon) + 1) * TabStop; break;
      case Step::Column: x = std::clamp(item.Value, 0.0, MaxColumn); break;
      case Step::ColumnBy: x = std::clamp(x + item.Value, 0.0, MaxColumn); break;
    }
  }
  x_ = x;
  for (const Placed& placed : placed_) Draw(placed.X, placed.Advance, placed.Code, placed.Look);
  EndRun();
  items_.clear();
  bytes_.clear();
}

uint8_t PageRenderer::LookOf(const TextAttributes& font) {
  for (std::size_t k = 0; k < looks_.size(); ++k)
    if (looks_[k] == font) return static_cast<uint8_t>(k);
  if (looks_.size() == 255) return 254;  // a line of 255 fonts draws the rest in its last one
  looks_.push_back(font);
  return static_cast<uint8_t>(looks_.size() - 1);
}

PageRenderer::Pen PageRenderer::PenFor(const TextAttributes& font) {
  const double scale = WidthScale(font.Width);
  const double unit = font.Proportional ? scale * geometry_.FontSize * font.Height / 1200.0 /
                                              1000.0 / geometry_.Column
                                        : scale / fonts_.FixedWidth();
  return {font, {font.Proportional, font.Bold, font.Italic}, unit, LookOf(font)};
}

// Text on a line that never goes back over itself, straight into runs: the path that
// almost every character takes, kept short.
void PageRenderer::Flow(std::string_view text, const Pen& pen, bool utf8, double& x) {
  const bool pc8 = pen.Font.Symbols == SymbolSet::Pc8;
  const bool fixed = !pen.Font.Proportional;
  const double fixedAdvance = fonts_.FixedWidth() * pen.Unit;
  const uint32_t* known = fonts_.Known(pen.Style);
  char* const codes = codes_.data();
  // The state of the run stays in locals while characters go into it.
  std::size_t coded = coded_;
  double column = x;
  double advance = lastAdvance_;
  double width = run_.Width;
  double runEnd = run_.End;
  uint32_t runFont = PdfFonts::Encode(run_.Code) >> 8;  // resource and synthetic bold
  bool broken = coded == run_.First || column != runEnd || pen.Look != run_.Look;
  const double limit = limit_;
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  for (std::size_t at = 0; at < size;) {
    // A stretch of ASCII in the font of the run, one column each: most of every page.
    if (fixed && known && !broken && column + fixedAdvance <= limit) {
      const auto room = static_cast<std::size_t>((limit - column) / fixedAdvance);
      const std::size_t stop = std::min(size, at + room);
      std::size_t next = at;
      for (; next < stop; ++next) {
        const auto byte = static_cast<uint8_t>(bytes[next]);
        const uint32_t entry = byte < 0x80 ? known[byte] : 0;
        if (entry == 0 || (entry - 1) >> 8 != runFont) break;
        codes[coded++] = static_cast<char>((entry - 1) & 0xFF);
      }
      if (next > at) {
        const double stretch = static_cast<double>(next - at) * fixedAdvance;
        column += stretch;
        width += stretch;
        runEnd = column;
        advance = fixedAdvance;
        at = next;
        continue;
      }
    }
    char32_t c = static_cast<uint8_t>(bytes[at]);
    if (c < 0x80) {
      ++at;
    } else {
      if (utf8) {
        c = NextUtf8(text, at);
      } else {
        ++at;
        if (pc8) c = Cp437ToUnicode(static_cast<uint8_t>(c));
      }
      if (c < 0xA0) continue;  // control characters of Unicode and ISO 8859-1
    }
    uint32_t entry = known && c < PdfFonts::PlaneSize ? known[c] : 0;
    if (entry == 0) {
      entry = PdfFonts::Encode(fonts_.Code(c, pen.Style));
      known = fonts_.Known(pen.Style);
    }
    const GlyphCode code = PdfFonts::Decode(entry);
    // In fixed spacing every character below the wide ones is one column.
    advance = fixed && c < 0x1100 ? fixedAdvance : fonts_.Width(code) * pen.Unit;
    const double end = column + advance;
    if (end > limit) {
      broken = true;
    } else {
      if (broken || (entry - 1) >> 8 != runFont) {
        run_.Width = width;
        run_.End = runEnd;
        coded_ = coded;
        EndRun();
        run_ = {column, column, 0, code, pen.Look, coded};
        width = 0;
        runFont = (entry - 1) >> 8;
        broken = false;
      }
      codes[coded++] = static_cast<char>(code.Code);
      width += advance;
      runEnd = end;
    }
    column = end;
  }
  run_.Width = width;
  run_.End = runEnd;
  coded_ = coded;
  x = column;
  lastAdvance_ = advance;
  extent_ = std::max(extent_, x);
}

void PageRenderer::Place(char32_t c, const Pen& pen, double& x) {
  const GlyphCode code = fonts_.Code(c, pen.Style);
  const double advance = fonts_.Width(code) * pen.Unit;
  if (!overstrikes_) {
    if (x + advance <= limit_) Draw(x, advance, code, pen.Look);
  } else if (x < extent_ - Epsilon) {
    Overstrike(c, pen, x);
  } else if (x + advance <= limit_) {
    placed_.push_back({x, advance, c, code, pen.Look});
  }
  x += advance;
  lastAdvance_ = advance;
  extent_ = std::max(extent_, x);
}

// A character struck over what is there: an underscore underlines, the same character
// emboldens, any other is drawn over it.
void PageRenderer::Overstrike(char32_t c, const Pen& pen, double x) {
  for (auto placed = placed_.rbegin(); placed != placed_.rend(); ++placed) {
    if (std::abs(placed->X - x) > Epsilon) continue;
    TextAttributes font = looks_[placed->Look];
    if (c == U'_' && placed->Character != U'_') {
      font.Underline = true;
    } else if (c == placed->Character) {
      font.Bold = true;
      placed->Code = fonts_.Code(c, {font.Proportional, true, font.Italic});
    } else {
      break;
    }
    placed->Look = LookOf(font);
    return;
  }
  const GlyphCode code = fonts_.Code(c, pen.Style);
  const double advance = fonts_.Width(code) * pen.Unit;
  if (x + advance <= limit_) placed_.push_back({x, advance, c, code, pen.Look});
}

// Adds the character to the run being drawn, or starts a new run with it.
void PageRenderer::Draw(double x, double advance, GlyphCode code, uint8_t look) {
  if (coded_ > run_.First && look == run_.Look && code.Font == run_.Code.Font &&
      code.SyntheticBold == run_.Code.SyntheticBold && std::abs(x - run_.End) <= Epsilon) {
    codes_[coded_++] = static_cast<char>(code.Code);
    run_.End = x + advance;
    run_.Width += advance;
    return;
  }
  EndRun();
  run_ = {x, x + advance, advance, code, look, coded_};
  codes_[coded_++] = static_cast<char>(code.Code);
}

void PageRenderer::EndRun() {
  if (coded_ == run_.First) return;
  const TextAttributes& font = looks_[run_.Look];
  const double size =
      font.Proportional ? geometry_.FontSize * font.Height / 1200.0 : geometry_.FontSize;
  canvas_.Draw({geometry_.X(run_.X), geometry_.Baseline(row_), run_.Code.Font, size,
                static_cast<int>(std::lround(WidthScale(font.Width) * 100)), font.Structure,
                run_.Code.SyntheticBold, font.Underline, run_.Width * geometry_.Column,
                std::string_view(codes_).substr(run_.First, coded_ - run_.First)});
  run_.First = coded_;
}

}  // namespace mivo
