#include "pages/shaped_text.h"

#include <fribidi.h>

#include <algorithm>
#include <optional>

#include "pages/composition.h"
#include "platform/codepage/clusters.h"
#include "platform/codepage/utf8.h"

namespace mivo {

namespace {

constexpr double Epsilon = 1e-6;
// What a glyph stands for when its cluster has more glyphs than characters: nothing a
// reader shows, since a span of the cluster's text covers it.
constexpr char32_t Nothing = 0x200B;
// The advance of a blank code that stands for a character of a cluster drawn by its other
// glyphs, in thousandths of the font size.
constexpr int BlankWidth = 1;
// A move along the line, in thousandths of the font size, that readers may take for a space
// between words.
constexpr int SmallestGap = 100;

char32_t FirstCharacter(std::string_view bytes) {
  char32_t c = 0;
  return DecodeUtf8(bytes.data(), bytes.size(), c) > 0 ? c : 0;
}

// A cluster shown as an emoji picture: two columns, and an emoji of the planes' pictographs
// and symbols, or any character asked to be one by variation selector 16.
bool IsEmoji(std::string_view bytes, int columns) {
  return columns == 2 &&
         (FirstCharacter(bytes) >= 0x1F000 || bytes.find("\xEF\xB8\x8F") != std::string_view::npos);
}

}  // namespace

ShapedText::ShapedText(PdfFonts& fonts) : library_(fonts.Library()), fonts_(fonts) {}

namespace {

// Whether a byte begins a character that may need this way of drawing: a combining mark,
// a letter of the scripts from Hebrew to Tibetan, of U+1000 to U+1FFF (Myanmar, jamo,
// Ethiopic, Khmer...) or of the Indic extensions at U+A800, a joiner or a directional
// mark, a variation selector, a presentation form of Hebrew or Arabic, an emoji or a
// character of the other planes' scripts. Text without one (Latin, Greek, Cyrillic, CJK,
// Hangul syllables, box drawing) needs no closer look.
bool MayNeed(std::string_view text) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto byte = static_cast<uint8_t>(text[k]);
    if (byte < 0xCC) continue;
    const auto next = k + 1 < text.size() ? static_cast<uint8_t>(text[k + 1]) : 0;
    switch (byte) {
      case 0xCC: return true;
      case 0xCD:
        if (next < 0xB0) return true;
        break;
      case 0xD2:
        if (next >= 0x83 && next <= 0x89) return true;
        break;
      case 0xE0:
      case 0xE1:
      case 0xF3: return true;
      case 0xE2:
        if (next == 0x80 || next == 0x81 || next == 0x83) return true;
        break;
      case 0xEA:
        if (next >= 0xA0 && next <= 0xAB) return true;
        break;
      case 0xEF:
        if (next >= 0xAC && next <= 0xBB) return true;
        break;
      case 0xF0:
        if (next >= 0x90 && next <= 0x9F) return true;
        break;
      default:
        if (byte >= 0xD6 && byte <= 0xDF) return true;
    }
  }
  return false;
}

}  // namespace

bool ShapedText::Needs(std::string_view text) {
  if (!MayNeed(text)) return false;
  if (DisplayOrder::HasRightToLeft(text)) return true;
  const bool color = library_.ColorEmoji() != nullptr;
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<uint8_t>(text[at]) < 0x80 &&
        (at + 1 == text.size() || static_cast<uint8_t>(text[at + 1]) < 0x80)) {
      ++at;
      continue;
    }
    const mivo::Cluster cluster = NextCluster(text, at);
    const std::string_view bytes = text.substr(at, cluster.Bytes);
    if ((Shaper::NeedsShaping(bytes) && !Composes(bytes)) ||
        (color && IsEmoji(bytes, cluster.Columns)))
      return true;
    at += cluster.Bytes;
  }
  return false;
}

// Whether a letter with marks composes to one character that a face draws: the character
// map draws it then.
bool ShapedText::Composes(std::string_view cluster) {
  const std::u32string characters = TextOf(cluster);
  if (characters.size() < 2) return false;
  const char32_t composed = ComposedCharacter(characters);
  if (composed == 0) return false;
  return library_.Face({}).Glyph(composed) || library_.FallbackFor(composed);
}

std::u32string ShapedText::TextOf(std::string_view bytes) const {
  std::u32string text;
  for (std::size_t at = 0; at < bytes.size();) {
    char32_t c = 0;
    const int length = DecodeUtf8(bytes.data() + at, bytes.size() - at, c);
    if (length <= 0) break;
    text += c;
    at += static_cast<std::size_t>(length);
  }
  return text;
}

double ShapedText::Draw(std::string_view text, double x, double cell, double limit, FaceStyle style,
                        const TextAttributes& look, bool rightToLeft, int row, PageCanvas& canvas) {
  text_ = text;
  clusters_.clear();
  starts_.clear();
  plain_.clear();
  // The clusters that fit before the right margin, in logical order: the cut comes first.
  double columns = 0;
  std::size_t kept = 0;
  for (std::size_t at = 0; at < text.size();) {
    const mivo::Cluster cluster = NextCluster(text, at);
    const double end = x + columns + cluster.Columns * cell;
    if (end <= limit + Epsilon && kept == at) {
      clusters_.push_back(
          {at, cluster.Bytes, cluster.Columns, 0, false, false, false, nullptr, false});
      starts_.push_back(at);
      kept = at + cluster.Bytes;
    }
    columns += cluster.Columns * cell;
    at += cluster.Bytes;
  }
  const std::string_view shown = text.substr(0, kept);
  const bool ordered = DisplayOrder::HasRightToLeft(shown);
  if (ordered) order_.Arrange(shown, starts_, rightToLeft);
  double column = x;
  for (std::size_t k = 0; k < clusters_.size(); ++k) {
    Cluster& cluster = clusters_[ordered ? order_.Order()[k] : k];
    cluster.Column = column;
    column += cluster.Columns * cell;
  }
  for (std::size_t k = 0; k < clusters_.size(); ++k) {
    clusters_[k].RightToLeft = ordered && order_.RightToLeft(k);
    clusters_[k].Turned = ordered && order_.Turned(k);
    Classify(clusters_[k], text, style);
  }
  turned_ = false;
  for (std::size_t k = 0; k < clusters_.size();) {
    const Cluster& first = clusters_[k];
    if (first.Turned && !turned_) {
      // A turned stretch reads back through one span of its text.
      std::size_t end = k;
      while (end < clusters_.size() && clusters_[end].Turned) ++end;
      const std::size_t stop = clusters_[end - 1].Offset + clusters_[end - 1].Bytes;
      canvas.BeginActualText(ReadBack(TextOf(text.substr(first.Offset, stop - first.Offset))));
      turned_ = true;
    }
    if (!first.Shaped) {
      plain_.push_back({first.Offset, first.Bytes, first.Columns, first.Column});
      ++k;
    } else if (!first.Face) {
      DrawMissing(first, text, cell, style, look, row, canvas);
      ++k;
    } else {
      std::size_t end = k + 1;
      while (end < clusters_.size() && clusters_[end].Shaped && clusters_[end].Face == first.Face &&
             clusters_[end].RightToLeft == first.RightToLeft)
        ++end;
      // Blanks at an end of a right-to-left run that borders text running left to right (a
      // number) are runs of their own, drawn before and after it: a reader that takes the
      // runs in the order drawn then finds them between the run and the number, where the
      // run's glyphs in display order would put them on the far side.
      std::size_t from = k, to = end;
      auto blank = [&](std::size_t c) {
        return text.substr(clusters_[c].Offset, clusters_[c].Bytes) == " ";
      };
      const bool before = k > 0 && !clusters_[k - 1].RightToLeft;
      const bool after = end < clusters_.size() && !clusters_[end].RightToLeft;
      while (first.RightToLeft && before && from < to && blank(from)) ++from;
      while (first.RightToLeft && after && to > from && blank(to - 1)) --to;
      if (from > k) ShapeRun(text, k, from, cell, style, look, row, canvas);
      if (to > from) ShapeRun(text, from, to, cell, style, look, row, canvas);
      if (end > to) ShapeRun(text, to, end, cell, style, look, row, canvas);
      k = end;
    }
    if (turned_ && (k == clusters_.size() || !clusters_[k].Turned)) {
      canvas.EndActualText();
      turned_ = false;
    }
  }
  return columns;
}

// The text of a turned stretch as readers want it: they take a right-to-left section (from
// a right-to-left letter up to the next left-to-right letter, digit or number sign) for text stored
// in the order shown and turn it round, so each such section is given turned round, the
// blanks and signs at its end after it behind a left-to-right mark, which ends the section
// there.
std::u32string ShapedText::ReadBack(std::u32string_view text) {
  constexpr char32_t LeftToRightMark = 0x200E;
  auto type = [](char32_t c) { return fribidi_get_bidi_type(c); };
  auto ends = [&](char32_t c) {
    const FriBidiCharType t = type(c);
    return t == FRIBIDI_TYPE_LTR || t == FRIBIDI_TYPE_EN || t == FRIBIDI_TYPE_AN ||
           t == FRIBIDI_TYPE_CS || t == FRIBIDI_TYPE_ES || t == FRIBIDI_TYPE_ET;
  };
  auto trails = [&](char32_t c) {
    const FriBidiCharType t = type(c);
    return t == FRIBIDI_TYPE_WS || t == FRIBIDI_TYPE_ON;
  };
  std::u32string out;
  for (std::size_t at = 0; at < text.size();) {
    if (!FRIBIDI_IS_LETTER(type(text[at])) || !FRIBIDI_IS_RTL(type(text[at]))) {
      out += text[at++];
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !ends(text[end])) ++end;
    std::size_t core = end;
    while (core > at && trails(text[core - 1])) --core;
    for (std::size_t k = core; k-- > at;) out += text[k];
    if (core < end || end == text.size()) out += LeftToRightMark;
    out.append(text.substr(core, end - core));
    at = end;
  }
  return out;
}

// Whether the cluster is shaped, and in which face: the colour emoji face for an emoji, else
// the style's face when it has the cluster's first character, else a fallback face.
void ShapedText::Classify(Cluster& cluster, std::string_view text, FaceStyle style) {
  const std::string_view bytes = text.substr(cluster.Offset, cluster.Bytes);
  FontFace* color = library_.ColorEmoji();
  const char32_t c = FirstCharacter(bytes);
  cluster.Color = color && IsEmoji(bytes, cluster.Columns) && color->Glyph(c);
  cluster.Shaped =
      cluster.Turned || cluster.Color || (Shaper::NeedsShaping(bytes) && !Composes(bytes));
  if (!cluster.Shaped) return;
  if (cluster.Color) {
    cluster.Face = color;
  } else {
    FontFace& own = library_.Face(style);
    cluster.Face = own.Glyph(c) ? &own : library_.FallbackFor(c);
  }
}

// Shapes clusters [first, end), of one face and one direction, and draws their glyphs as
// one piece centred in the cells of the clusters, narrowed where wider than them: a word
// keeps the joins and spacing of its face, and the columns around it stay where they are.
void ShapedText::ShapeRun(std::string_view text, std::size_t first, std::size_t end, double cell,
                          FaceStyle style, const TextAttributes& look, int row,
                          PageCanvas& canvas) {
  const Cluster& like = clusters_[first];
  const std::size_t begin = like.Offset;
  const std::size_t stop = clusters_[end - 1].Offset + clusters_[end - 1].Bytes;
  const std::vector<ShapedGlyph>& glyphs =
      shaper_.Shape(*like.Face, text, begin, stop, like.RightToLeft);
  int cells = 0;
  double left = like.Column;
  for (std::size_t k = first; k < end; ++k) {
    cells += clusters_[k].Columns;
    left = std::min(left, clusters_[k].Column);
  }
  if (cells == 0 || glyphs.empty()) return;
  const double room = cells * fonts_.FixedWidth();  // thousandths of the font size
  double width = 0;
  for (const ShapedGlyph& glyph : glyphs) width += std::max(glyph.Advance, 0);
  const double squeeze = width > room ? room / width : 1;
  const double unit = cell / fonts_.FixedWidth();  // grid columns per thousandth
  const double start = left + (room - width * squeeze) / 2 * unit;

  // The run reads back as its text whatever its glyphs (conjuncts, reordered vowels,
  // marks, sequences) through a span of it; a run of one glyph a cluster reads back by its
  // codes alone, and one inside a turned stretch by the stretch's span.
  bool spanned = false;
  for (std::size_t k = 1; k < glyphs.size() && !spanned && !turned_; ++k)
    spanned = glyphs[k].Cluster == glyphs[k - 1].Cluster;
  if (spanned) canvas.BeginActualText(TextOf(text.substr(begin, stop - begin)));
  const std::size_t face = library_.IndexOf(*like.Face);
  const bool syntheticBold = style.Bold && !like.Face->Bold();
  Mean(glyphs, text, stop, like.RightToLeft, like.Color ? nullptr : like.Face);
  const bool setOff = std::any_of(glyphs.begin(), glyphs.end(), [](const ShapedGlyph& glyph) {
    return glyph.XOffset != 0 || glyph.YOffset != 0;
  });
  double pen = 0;  // thousandths, before the squeeze
  for (std::size_t k = 0; k < glyphs.size();) {
    // A piece of glyphs that sit on the pen: every glyph moved off it is a piece of its own,
    // but for one set a little ahead of the pen on the baseline (a mark), which starts the
    // piece of the glyphs after it and advances back to the pen: a reader that orders the
    // pieces of a line by where they start then keeps the mark before the glyphs after it.
    // (A colour glyph advances no less than none: it stays a piece of its own.)
    // A glyph set back over the glyphs before it advances back to the pen too, so that a
    // reader that places it by its code's advance finds no gap after it; what follows is
    // still placed with a move, for a reader that gives a mark no advance.
    std::size_t next = k + 1;
    const bool ahead = !like.Color && glyphs[k].XOffset > 0 && glyphs[k].XOffset < SmallestGap &&
                       glyphs[k].YOffset == 0;
    const bool moved = !ahead && (glyphs[k].XOffset != 0 || glyphs[k].YOffset != 0);
    while (!moved && next < glyphs.size() && glyphs[next].XOffset == 0 && glyphs[next].YOffset == 0)
      ++next;
    const int toPen = moved ? std::max(-glyphs[k].XOffset, 0) : ahead ? -glyphs[k].XOffset : 0;
    codes_.clear();
    GlyphCode code{};
    double advance = 0;
    auto append = [&](GlyphCode added) {
      code = added;
      if (!like.Color) codes_ += static_cast<char>(code.Code >> 8);
      codes_ += static_cast<char>(code.Code & 0xFF);
    };
    for (std::size_t g = k; g < next; ++g) {
      const Meaning& meaning = meanings_[g];
      auto codeOf = [&](uint32_t glyph, int advanceOf, std::u32string_view standing) {
        return like.Color ? fonts_.ColorCode(glyph, advanceOf, standing)
                          : fonts_.CodeFor(face, glyph, advanceOf, standing, syntheticBold);
      };
      append(codeOf(glyphs[g].Glyph, meaning.Width + (g == k ? toPen : 0),
                    meaning.Units == 0 ? std::u32string_view(&Nothing, 1)
                                       : Units(meaning.Unit, meaning.Units)));
      for (uint32_t b = 1; b <= meaning.Blanks; ++b)
        append(codeOf(blank_, BlankWidth, Units(meaning.Unit + meaning.Units - 1 + b, 1)));
      advance += std::max(glyphs[g].Advance, 0);
    }
    const double column = start + (pen + glyphs[k].XOffset) * squeeze * unit;
    GlyphRun run{row,           column, (advance + toPen) * squeeze * unit, code.Font, look,
                 syntheticBold, codes_};
    run.SetBack = toPen > 0;
    run.Placed = setOff && k == 0;
    run.Squeeze = squeeze;
    run.Rise = glyphs[k].YOffset;
    run.SingleByte = like.Color;
    canvas.Draw(run);
    pen += advance;
    k = next;
  }
  if (spanned) canvas.EndActualText();
}

// What each glyph of a shaped run stands for. Shaping keeps the glyphs of a cluster
// together, each group of one cluster value covering the text up to the next larger value.
// The glyphs of a group stand for its characters one each, in order: in reading order, or
// turned round in a right-to-left run, whose glyphs come in display order and which readers
// without the span turn back. A joiner goes with the character after it, since a reader
// may drop a code that stands for a joiner alone. Characters left over when a group has fewer
// glyphs (a conjunct, a ligature, an emoji sequence) follow the group's last glyph with an
// advance, in codes of their own that draw a blank glyph over a thousandth of the font size
// taken off that glyph's advance: every code then stands for one character, which every
// reader reads, and no two codes in a row have no width, which a reader may take for a
// break. A face of colour glyphs (`face` null) has a blank of its own (ColorGlyphs::Blank);
// without a blank glyph, that glyph stands for all of them. Glyphs left over when a group
// has more stand for U+200B.
void ShapedText::Mean(const std::vector<ShapedGlyph>& glyphs, std::string_view text,
                      std::size_t stop, bool rightToLeft, const FontFace* face) {
  std::optional<uint32_t> blank = ColorGlyphs::Blank;
  if (face) blank = face->Glyph(U'\u200B');
  if (face && !blank) blank = face->Glyph(U' ');
  blank_ = blank.value_or(0);
  values_.clear();
  for (const ShapedGlyph& glyph : glyphs) values_.push_back(glyph.Cluster);
  std::sort(values_.begin(), values_.end());
  values_.erase(std::unique(values_.begin(), values_.end()), values_.end());
  meant_.clear();
  units_.clear();
  meanings_.assign(glyphs.size(), {});
  auto joiner = [](char32_t c) { return c == 0x200C || c == 0x200D; };
  for (std::size_t first = 0; first < glyphs.size();) {
    std::size_t end = first + 1;
    while (end < glyphs.size() && glyphs[end].Cluster == glyphs[first].Cluster) ++end;
    const auto value = std::upper_bound(values_.begin(), values_.end(), glyphs[first].Cluster);
    const std::size_t to = value == values_.end() ? stop : *value;
    std::u32string group = TextOf(text.substr(glyphs[first].Cluster, to - glyphs[first].Cluster));
    if (rightToLeft) std::reverse(group.begin(), group.end());
    const auto unit = static_cast<uint32_t>(units_.size());
    for (std::size_t c = 0; c < group.size(); ++c) {
      const bool joined =
          c > 0 &&
          (rightToLeft ? joiner(group[c]) : joiner(group[c - 1]) && units_.back().second == 1);
      if (joined)
        ++units_.back().second;
      else
        units_.push_back({static_cast<uint32_t>(meant_.size() + c), 1});
    }
    meant_ += group;
    const std::size_t count = end - first, characters = units_.size() - unit;
    const std::size_t extra = characters > count ? characters - count : 0;
    const int taken = static_cast<int>(extra) * BlankWidth;
    std::size_t holder = end - 1;  // the glyph the extra characters follow
    for (std::size_t g = end; extra > 0 && blank && g-- > first;)
      if (glyphs[g].Advance >= taken) {
        holder = g;
        break;
      }
    const bool blanks = extra > 0 && blank && glyphs[holder].Advance >= taken;
    std::size_t at = 0;
    for (std::size_t g = first; g < end; ++g) {
      Meaning& meaning = meanings_[g];
      meaning.Width = std::max(glyphs[g].Advance, 0);
      if (at >= characters) continue;
      meaning.Unit = static_cast<uint32_t>(unit + at);
      meaning.Units = g == holder && !blanks ? static_cast<uint32_t>(extra + 1) : 1;
      if (g == holder && blanks) {
        meaning.Blanks = static_cast<uint32_t>(extra);
        meaning.Width -= taken;
      }
      at += meaning.Units + meaning.Blanks;
    }
    first = end;
  }
}

std::u32string_view ShapedText::Units(uint32_t unit, uint32_t count) const {
  const uint32_t from = units_[unit].first;
  const uint32_t to = units_[unit + count - 1].first + units_[unit + count - 1].second;
  return std::u32string_view(meant_).substr(from, to - from);
}

// The box of a missing glyph over the cluster's cells, standing for its characters.
void ShapedText::DrawMissing(const Cluster& cluster, std::string_view text, double cell,
                             FaceStyle style, const TextAttributes& look, int row,
                             PageCanvas& canvas) {
  if (cluster.Columns == 0) return;
  const std::u32string characters = TextOf(text.substr(cluster.Offset, cluster.Bytes));
  const auto [face, glyph] = fonts_.MissingBox(style);
  const GlyphCode code = fonts_.CodeFor(library_.IndexOf(*face), glyph,
                                        cluster.Columns * fonts_.FixedWidth(), characters, false);
  codes_.clear();
  codes_ += static_cast<char>(code.Code >> 8);
  codes_ += static_cast<char>(code.Code & 0xFF);
  canvas.Draw({row, cluster.Column, cluster.Columns * cell, code.Font, look, false, codes_});
}

}  // namespace mivo
