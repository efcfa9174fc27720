#include "pages/page_renderer.h"

#include <algorithm>
#include <cmath>
#include "pages/composition.h"

#include "platform/codepage/clusters.h"
#include "platform/codepage/cp437.h"
#include "platform/codepage/line_cells.h"
#include "platform/codepage/utf8.h"

namespace mivo {

namespace {

constexpr double Epsilon = 1e-6;
constexpr double MaxColumn = 1e6;  // far past every right margin
// Text waits for the step after it (a mark in the next block may still join its last
// cluster) up to this many bytes; a grid line waiting to be judged up to the second.
constexpr std::size_t TextLimit = 4096, JudgeLimit = 65536;
// The longest cluster held back for what may join it, and the most characters of a
// cluster that are drawn.
constexpr std::size_t HoldLimit = 64, ClusterLimit = 32;

// Control characters of Unicode and of ISO 8859-1 take their cell and draw nothing.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

PageRenderer::PageRenderer(const PageGeometry& geometry, PdfFonts& fonts, PageCanvas& canvas)
    : geometry_(geometry), fonts_(fonts), canvas_(canvas), line_(geometry, fonts), shaped_(fonts) {}

void PageRenderer::Touch() { begun_ = true; }

void PageRenderer::Queue(Step kind, std::string_view bytes, double value) {
  Touch();
  const bool text = kind == Step::Text || kind == Step::Literal;
  if (text && !items_.empty() && items_.back().Kind == kind && items_.back().Font == font_) {
    items_.back().Length += static_cast<uint32_t>(bytes.size());
  } else {
    items_.push_back({kind, static_cast<uint32_t>(bytes_.size()),
                      static_cast<uint32_t>(bytes.size()), font_, value});
  }
  bytes_ += bytes;
}

void PageRenderer::Text(std::string_view bytes) {
  Queue(Step::Text, bytes);
  if (encoding_ == Encoding::Judged && !judged_ && !judging_ && HasHighByte(bytes)) judging_ = true;
  if (bytes_.size() < (judging_ ? JudgeLimit : TextLimit)) return;
  if (judging_) Judge();
  PlaceQueued(false);
}

void PageRenderer::Literal(std::string_view bytes) {
  Queue(Step::Literal, bytes);
  if (judging_ && bytes_.size() < JudgeLimit) return;
  if (judging_) Judge();
  PlaceQueued(true);
}

void PageRenderer::Control(PrinterControl control) {
  switch (control) {
    case PrinterControl::CarriageReturn: Queue(Step::Return); break;
    case PrinterControl::Backspace: Queue(Step::Backspace); break;
    case PrinterControl::Tab: Queue(Step::Tab); break;
    case PrinterControl::LineFeed:
      EndLine();
      Touch();
      if (++row_ >= geometry_.Lines) {
        EndPage();
        afterFormFeed_ = false;
      }
      return;
    case PrinterControl::FormFeed:
      EndLine();
      // A form feed right after a page filled up ends nothing more; two in a row give a
      // blank page, as on paper.
      if (begun_ || afterFormFeed_) EndPage();
      afterFormFeed_ = true;
      return;
  }
  if (!judging_) PlaceQueued(true);
}

void PageRenderer::Move(CursorAxis axis, double value, bool relative) {
  if (!std::isfinite(value)) return;
  if (axis == CursorAxis::Column) {
    Queue(relative ? Step::ColumnBy : Step::Column, {}, value);
    if (!judging_) PlaceQueued(true);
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

void PageRenderer::LineEncoding(bool utf8) {
  if (judging_) Judge();
  PlaceQueued(true);
  encoding_ = utf8 ? Encoding::Utf8 : Encoding::CodePage;
}

void PageRenderer::Finish() {
  EndLine();
  if (begun_) EndPage();
  if (pages_ == 0) EndPage();
}

void PageRenderer::EndPage() {
  EndLine();
  canvas_.EndPage();
  ++pages_;
  begun_ = false;
  row_ = 0;
}

void PageRenderer::EndLine() {
  if (judging_) Judge();
  PlaceQueued(true);
  if (held_.Empty()) {
    line_.Draw(canvas_, row_);
  } else {
    line_.Draw(held_, row_);
    held_.Replay(canvas_);
  }
  line_.Clear();
  judging_ = judged_ = false;
  rightToLeft_.reset();
}

// The grid line is UTF-8 when all its text is.
void PageRenderer::Judge() {
  lineUtf8_ = true;
  for (const Item& item : items_)
    if (item.Kind == Step::Text &&
        !IsValidUtf8(std::string_view(bytes_).substr(item.Offset, item.Length)))
      lineUtf8_ = false;
  judging_ = false;
  judged_ = true;
}

// Text of a grid line not judged yet has no byte above 127: it reads the same either way.
bool PageRenderer::ReadsUtf8() const {
  return encoding_ == Encoding::Utf8 || (encoding_ == Encoding::Judged && (!judged_ || lineUtf8_));
}

// Places the waiting steps; unless `all`, the last cluster of text stays waiting.
void PageRenderer::PlaceQueued(bool all) {
  if (items_.empty()) return;
  const std::size_t last = items_.size() - 1;
  for (std::size_t k = 0; k < last; ++k)
    Apply(items_[k], std::string_view(bytes_).substr(items_[k].Offset, items_[k].Length));
  Item item = items_[last];
  const std::string_view bytes = std::string_view(bytes_).substr(item.Offset, item.Length);
  if (all || item.Kind != Step::Text) {
    Apply(item, bytes);
    items_.clear();
    bytes_.clear();
    return;
  }
  const std::size_t placed = PlaceStep(bytes, item.Font, true);
  std::string rest(bytes.substr(placed));
  bytes_ = std::move(rest);
  items_.clear();
  if (bytes_.empty()) return;
  item.Offset = 0;
  item.Length = static_cast<uint32_t>(bytes_.size());
  items_.push_back(item);
}

void PageRenderer::Apply(const Item& item, std::string_view bytes) {
  switch (item.Kind) {
    case Step::Text: PlaceStep(bytes, item.Font, false); break;
    case Step::Literal: PlaceLiteral(bytes, PenFor(item.Font)); break;
    case Step::Return: x_ = 0; break;
    case Step::Backspace: x_ = std::max(0.0, x_ - lastAdvance_); break;
    case Step::Tab: x_ = (std::floor(x_ / TabStop + Epsilon) + 1) * TabStop; break;
    case Step::Column: x_ = std::clamp(item.Value, 0.0, MaxColumn); break;
    case Step::ColumnBy: x_ = std::clamp(x_ + item.Value, 0.0, MaxColumn); break;
  }
}

// A step of text: a stretch that holds right-to-left text, clusters to shape or colour
// emoji goes the shaped way, every other the plain one. Answers the bytes placed.
std::size_t PageRenderer::PlaceStep(std::string_view bytes, const TextAttributes& font, bool hold) {
  const bool utf8 = ReadsUtf8();
  const Pen pen = PenFor(font);
  if (utf8 && !rightToLeft_) rightToLeft_ = DisplayOrder::FirstStrong(bytes);
  if (utf8 && !font.Proportional && HasHighByte(bytes) && shaped_.Needs(bytes))
    return PlaceShaped(bytes, font, pen, hold);
  return PlaceText(bytes, pen, utf8, hold);
}

PageRenderer::Pen PageRenderer::PenFor(const TextAttributes& font) {
  return {{font.Proportional, font.Bold, font.Italic},
          font.Symbols,
          line_.UnitOf(font),
          line_.LookOf(font)};
}

// Places the text cell by cell; when `hold`, a last cluster that later bytes may still
// join is left: answers the bytes placed.
std::size_t PageRenderer::PlaceText(std::string_view text, const Pen& pen, bool utf8, bool hold) {
  const double cell = fonts_.FixedWidth() * pen.Unit;  // the columns of a cell in the font
  const GlyphCode* known = pen.Style.Proportional ? nullptr : fonts_.Known(pen.Style);
  const double limit = line_.Limit();
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  std::size_t at = 0;
  while (at < size) {
    if (x_ >= limit) {
      // Past the right margin nothing is drawn: the cursor only moves on.
      const std::string_view rest = text.substr(at);
      if (!utf8 || !HasHighByte(rest)) {
        x_ += static_cast<double>(rest.size()) * cell;
      } else {
        for (std::size_t next = at; next < size;) {
          const Cluster cluster = NextCluster(text, next);
          x_ += cluster.Columns * cell;
          next += cluster.Bytes;
        }
      }
      lastAdvance_ = cell;
      return size;
    }
    if (known) {
      // A stretch of ASCII in fixed spacing: most of every page. Its last character stays
      // out when a mark may follow it.
      const std::size_t taken =
          line_.Extend(x_, cell, bytes + at, size - at, known, pen.Look, utf8, hold);
      if (taken > 0) {
        x_ += static_cast<double>(taken) * cell;
        lastAdvance_ = cell;
        at += taken;
        continue;
      }
      // A character that begins a run (at the line's start, after a change of font) is
      // placed by its known code, unless a mark may still join it.
      const auto byte = static_cast<uint8_t>(bytes[at]);
      const bool alone =
          !utf8 || (at + 1 < size ? static_cast<uint8_t>(bytes[at + 1]) < 0x80 : !hold);
      if (byte < 0x80 && known[byte].Known() && alone) {
        const ClusterGlyph glyph{known[byte], known[byte].Advance * pen.Unit};
        PlaceGlyphs({&glyph, 1}, pen);
        ++at;
        continue;
      }
    }
    if (!utf8) {
      PlaceCell(text.substr(at, 1), 1, pen, false);
      ++at;
      continue;
    }
    char32_t c;
    if (hold && DecodeUtf8(bytes + at, size - at, c) == Utf8CutShort) return at;
    const Cluster cluster = NextCluster(text, at);
    if (hold && at + cluster.Bytes == size && cluster.Bytes <= HoldLimit) return at;
    PlaceCell(text.substr(at, cluster.Bytes), cluster.Columns, pen, true);
    at += cluster.Bytes;
  }
  return size;
}

// A stretch of text with right-to-left characters, clusters to shape or colour emoji, put
// in display order and shaped as a whole (ShapedText); the clusters that the character map
// draws are placed where the display order puts them. When `hold`, a last cluster that
// later bytes may still join is left: answers the bytes placed.
std::size_t PageRenderer::PlaceShaped(std::string_view text, const TextAttributes& font,
                                      const Pen& pen, bool hold) {
  std::size_t end = text.size();
  if (hold) {
    std::size_t last = 0;
    for (std::size_t at = 0; at < text.size(); at += NextCluster(text, at).Bytes) last = at;
    char32_t c;
    if (DecodeUtf8(text.data() + last, text.size() - last, c) == Utf8CutShort ||
        text.size() - last <= HoldLimit)
      end = last;
  }
  const std::string_view stretch = text.substr(0, end);
  const double cell = fonts_.FixedWidth() * pen.Unit;
  const double start = x_;
  const double columns = shaped_.Draw(stretch, start, cell, line_.Limit(), pen.Style, font,
                                      rightToLeft_.value_or(false), row_, held_);
  for (const ShapedText::Plain& plain : shaped_.PlainClusters()) {
    x_ = plain.Column;
    PlaceCell(stretch.substr(plain.Offset, plain.Bytes), plain.Columns, pen, true);
  }
  x_ = start + columns;
  if (columns > 0) lastAdvance_ = cell;
  return end;
}

// One cell of text: a cluster of a UTF-8 line, or a byte of a code page. Its first
// character that takes columns is drawn over them, standing for the characters after it
// that are not drawn by themselves; its marks are drawn in its cells.
void PageRenderer::PlaceCell(std::string_view cell, int columns, const Pen& pen, bool utf8) {
  // A cell of one character that takes columns, most cells of UTF-8 text: just its glyph.
  char32_t single = 0;
  if (utf8 && columns > 0 &&
      DecodeUtf8(cell.data(), cell.size(), single) == static_cast<int>(cell.size()) &&
      !IsControl(single)) {
    const GlyphCode code = fonts_.Code(single, pen.Style, columns);
    const ClusterGlyph glyph{code, code.Advance * pen.Unit};
    return PlaceGlyphs({&glyph, 1}, pen);
  }
  characters_.clear();
  if (!utf8) {
    const auto byte = static_cast<uint8_t>(cell[0]);
    characters_ +=
        byte < 0x80 || pen.Symbols == SymbolSet::Latin1 ? char32_t{byte} : Cp437ToUnicode(byte);
  } else {
    for (std::size_t at = 0; at < cell.size() && characters_.size() < ClusterLimit;) {
      char32_t c;
      const int length = DecodeUtf8(cell.data() + at, cell.size() - at, c);
      if (length > 0) {
        at += static_cast<std::size_t>(length);
      } else {  // a stray byte of a line taken for UTF-8: a character of code page 437
        c = Cp437ToUnicode(static_cast<uint8_t>(cell[at++]));
      }
      characters_ += c;
    }
  }
  const double empty = columns * fonts_.FixedWidth() * pen.Unit;
  if (IsControl(characters_[0])) {
    x_ += empty;
    if (empty > 0) lastAdvance_ = empty;
    return;
  }
  cluster_.clear();
  const auto add = [&](GlyphCode code) { cluster_.push_back({code, code.Advance * pen.Unit}); };
  if (characters_.size() == 1) {
    if (columns > 0 || (IsMark(characters_[0]) && fonts_.Drawable(characters_[0], pen.Style)))
      add(fonts_.Code(characters_[0], pen.Style, columns));
  } else if (const char32_t one = ComposedCharacter(characters_);
             one != 0 && fonts_.Drawable(one, pen.Style)) {
    add(fonts_.Code(characters_, pen.Style, columns));
  } else {
    PlaceMarks(columns, pen);
  }
  PlaceGlyphs(cluster_, pen);
}

// The glyphs of a cell at the cursor, which moves past them.
void PageRenderer::PlaceGlyphs(std::span<const ClusterGlyph> glyphs, const Pen& pen) {
  double advance = 0;
  for (const ClusterGlyph& glyph : glyphs) advance += glyph.Advance;
  line_.Place(x_, glyphs, pen.Look);
  x_ += advance;
  if (advance > 0) lastAdvance_ = advance;
}

// A letter with marks that do not compose with it: the marks are drawn by themselves in its
// cells, the other characters after it (joiners, selectors, the other half of a flag) go
// with its glyph. A face of fixed pitch gives its marks the advance of a cell, drawn over the
// cell they start in: the letter then takes no advance and its last such mark the cells, so
// both stand in the letter's cells.
void PageRenderer::PlaceMarks(int columns, const Pen& pen) {
  std::u32string base;
  std::vector<char32_t> spacing, reaching;  // marks drawn over their cell, over the one before
  for (char32_t c : characters_) {
    if (IsMark(c) && fonts_.Drawable(c, pen.Style))
      (fonts_.NaturalAdvance(c, pen.Style) > 0 && !pen.Style.Proportional ? spacing : reaching)
          .push_back(c);
    else if (!base.empty() || CharacterColumns(c) > 0)
      base += c;
  }
  const auto add = [&](GlyphCode code) { cluster_.push_back({code, code.Advance * pen.Unit}); };
  const bool carried = !spacing.empty() && !base.empty();
  if (!base.empty()) add(fonts_.Code(base, pen.Style, carried ? 0 : columns));
  for (std::size_t k = 0; k < spacing.size(); ++k)
    add(fonts_.Code(spacing[k], pen.Style, carried && k + 1 == spacing.size() ? columns : 0));
  for (char32_t c : reaching) add(fonts_.Code(c, pen.Style, 0));
}

// Transparent data: each byte a character of code page 437, the control codes blanks.
void PageRenderer::PlaceLiteral(std::string_view bytes, const Pen& pen) {
  const double limit = line_.Limit();
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    if (x_ >= limit) {
      const double cell = fonts_.FixedWidth() * pen.Unit;
      x_ += static_cast<double>(bytes.size() - k) * cell;
      lastAdvance_ = cell;
      return;
    }
    const auto byte = static_cast<uint8_t>(bytes[k]);
    const GlyphCode code = fonts_.Code(byte < 32 ? U' ' : Cp437ToUnicode(byte), pen.Style, 1);
    const ClusterGlyph glyph{code, code.Advance * pen.Unit};
    const double advance = glyph.Advance;
    line_.Place(x_, {&glyph, 1}, pen.Look);
    x_ += advance;
    lastAdvance_ = advance;
  }
}

}  // namespace mivo
