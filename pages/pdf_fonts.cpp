/*
 * Hands out the codes that stand for glyphs on the pages and writes the fonts that explain them.
 * Code finds a face and glyph for the text and works out its advance; CodeFor then reuses the code
 * of an equal combination or has Assign pick a free one. Colour glyphs take their codes from
 * ColorGlyphs but share the numbering of fonts_. Write comes after the last code is handed out,
 * since WriteFace builds each subset, width list and text map from the entries collected until
 * then.
 */
#include "pages/pdf_fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "pages/composition.h"
#include "pages/deflate.h"
#include "pages/pdf_writer.h"
#include "pages/to_unicode_map.h"

namespace mivo {

namespace {

constexpr uint32_t CodeLimit = 0x10000;

// Bytes that a PDF string would have to escape (or that a reader would turn into another
// line end) are in no code, so that a page's strings are its codes as they stand.
constexpr bool IsPlainInString(unsigned byte) {
  return byte != '(' && byte != ')' && byte != '\\' && byte != '\r' && byte != '\n';
}
constexpr bool IsPlainCode(uint32_t code) {
  // Both bytes count, since a code goes into a string as two: 0x0128 is ruled out because its low
  // byte is '('.
  return IsPlainInString(code >> 8) && IsPlainInString(code & 0xFF);
}

const char* const SystemInfo = "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>";

// A subset's name starts with six capital letters that differ from subset to subset.
std::string SubsetTag(const std::string& path, const std::vector<FontFace::GlyphAdvance>& glyphs) {
  // The tag depends only on the path and the glyphs with their advances, so the same use of a face
  // gives the same name in each run. The advance fills the low 16 bits, clear of the glyph's
  // number.
  uint64_t hash = 0xcbf29ce484222325ULL;
  auto mix = [&](uint64_t value) { hash = (hash ^ value) * 0x100000001b3ULL; };
  for (char c : path) mix(static_cast<unsigned char>(c));
  for (const FontFace::GlyphAdvance& glyph : glyphs) mix(uint64_t{glyph.Id} << 16 | glyph.Advance);
  std::string tag;
  for (int k = 0; k < 6; ++k, hash /= 26) tag += static_cast<char>('A' + hash % 26);
  return tag + "+";
}

template <typename T>
void AppendBytes(std::string& out, T value) {
  // The bytes are in the machine's own order, which is enough for keys that are compared only
  // within one run.
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  out.append(bytes, sizeof value);
}

}  // namespace

PdfFonts::PdfFonts(FontLibrary& library, int fixedWidth)
    : library_(library), fixedWidth_(fixedWidth) {}

std::pair<FontFace*, uint32_t> PdfFonts::GlyphOf(char32_t c, FaceStyle style) {
  // The style's own face has precedence; the fallback is asked only when that face lacks the
  // character, and may itself be null.
  FontFace* face = &library_.Face(style);
  std::optional<uint32_t> glyph = face->Glyph(c);
  if (!glyph) {
    face = library_.FallbackFor(c);
    if (face) glyph = face->Glyph(c);
  }
  if (!glyph) return {nullptr, 0};
  return {face, *glyph};
}

GlyphCode PdfFonts::Lookup(char32_t c, FaceStyle style, int cells) {
  const int s = style.Index();
  // The style's table of 65536 codes is made whole at the first request, so a style that is not
  // used costs nothing. The inline Code and Known() read the same table.
  if (cells == 1 && c < PlaneSize) {
    if (!single_[s]) single_[s] = std::make_unique<GlyphCode[]>(PlaneSize);
    return single_[s][c] = Code(std::u32string_view(&c, 1), style, cells);
  }
  // The cell count sits below the character, so one character over different cells has separate
  // entries: U+4E00 over two cells has the key 0x4E0002.
  const uint64_t key = uint64_t{c} << 8 | static_cast<uint8_t>(cells);
  if (auto known = other_[s].find(key); known != other_[s].end()) return known->second;
  return other_[s][key] = Code(std::u32string_view(&c, 1), style, cells);
}

GlyphCode PdfFonts::Code(std::u32string_view text, FaceStyle style, int cells) {
  std::pair<FontFace*, uint32_t> found{nullptr, 0};
  // A letter with marks drawn as the one character they compose to stands for that
  // character: the text a reader copies is the same in Unicode's eyes, and a map entry of
  // one unit is one that every reader reads right.
  char32_t composed = 0;
  if (text.size() > 1) {
    // The letter e with U+0301 becomes U+00E9 if a face has it. Otherwise the text stays the whole
    // cluster, drawn with its first character's glyph. The new view points at the local variable,
    // which is enough because CodeFor copies the text.
    composed = ComposedCharacter(text);
    if (composed != 0) found = GlyphOf(composed, style);
    if (found.first) text = std::u32string_view(&composed, 1);
  }
  if (!found.first) found = GlyphOf(text[0], style);
  // A character that no face has shows a missing-glyph box, which still stands for it.
  if (!found.first) found = MissingBox(style);
  FontFace* face = found.first;
  const uint32_t glyph = found.second;
  // Fixed spacing ignores the face's own advance: with a column of 600, a character over two cells
  // gets 1200 even from a fallback face.
  const int advance = !style.Proportional ? fixedWidth_ * cells
                      : cells == 0        ? 0
                                          : face->Advance(glyph);
  // Boldness is asked of the face actually found, so a regular fallback face in a bold style is
  // marked for synthetic bold.
  return CodeFor(library_.IndexOf(*face), glyph, advance, text, style.Bold && !face->Bold());
}

std::pair<FontFace*, uint32_t> PdfFonts::MissingBox(FaceStyle style) {
  FontFace& face = library_.Face(style);
  return {&face, face.Glyph(U'\u25A1').value_or(0)};
}

int PdfFonts::NaturalAdvance(char32_t c, FaceStyle style) {
  const std::pair<FontFace*, uint32_t> found = GlyphOf(c, style);
  // A character that no face has measures 0 here, although Code would draw it as the missing-glyph
  // box.
  return found.first ? found.first->Advance(found.second) : 0;
}

GlyphCode PdfFonts::CodeFor(std::size_t face, uint32_t glyph, int advance, std::u32string_view text,
                            bool syntheticBold) {
  // Clamped before it enters the key, so the key and the stored entry agree on the width.
  const auto width = static_cast<int16_t>(std::clamp(advance, -32768, 32767));
  // The parts of fixed size come first and the text last, so two different combinations cannot
  // give the same bytes.
  std::string key;
  AppendBytes(key, static_cast<uint32_t>(face));
  AppendBytes(key, glyph);
  AppendBytes(key, width);
  for (char32_t c : text) AppendBytes(key, c);
  // One search both finds and inserts. A new entry holds no valid code until known->second is set
  // below.
  auto [known, added] = codes_.try_emplace(std::move(key));
  if (added) {
    // Each face has one resource taking codes. Once its Next reaches 0x10000, a new resource takes
    // over, while codes in the old one stay valid. Indexes are kept rather than pointers because
    // fonts_ may move as it grows.
    auto open = open_.find(face);
    if (open == open_.end() || fonts_[open->second].Next >= CodeLimit) {
      fonts_.push_back({face, {}});
      open = open_.insert_or_assign(face, static_cast<uint32_t>(fonts_.size() - 1)).first;
    }
    Resource& font = fonts_[open->second];
    const uint16_t code = Assign(font, text);
    Entry& entry = font.Entries[code];
    entry.Glyph = glyph;
    entry.Width = width;
    entry.Text = static_cast<uint32_t>(texts_.size());
    entry.TextLength = static_cast<uint16_t>(std::min<std::size_t>(text.size(), 0xFFFF));
    texts_.append(text.substr(0, entry.TextLength));
    known->second = {open->second, code};
  }
  // The caller gets a negative advance as 0; the entry keeps the true value for the widths and
  // AdvanceOf.
  return {known->second.first, known->second.second,
          static_cast<uint16_t>(std::max<int16_t>(width, 0)), syntheticBold};
}

// A free code of the resource: an ASCII character's own where it can, else the next one
// in order. The text is never empty.
uint16_t PdfFonts::Assign(Resource& font, std::u32string_view text) {
  const char32_t c = text[0];
  uint32_t code = 0;
  // The letter A gets 0x0041 the first time. At another advance or with another glyph it finds
  // that entry taken and goes on to the codes from 0x0100.
  if (text.size() == 1 && c >= 0x20 && c < 0x7F && IsPlainInString(c) &&
      (font.Entries.size() <= c || font.Entries[c].TextLength == 0)) {
    code = c;
  } else {
    // Next is left on a plain code or at the limit, so it can be taken without a test: after
    // 0x0127 it skips 0x0128 and 0x0129 and rests on 0x012A. CodeFor has made sure that it is
    // below the limit.
    code = font.Next++;
    while (font.Next < CodeLimit && !IsPlainCode(font.Next)) ++font.Next;
  }
  // Entries skipped by the resize keep TextLength 0, which marks them as not handed out.
  if (font.Entries.size() <= code) font.Entries.resize(code + 1);
  return static_cast<uint16_t>(code);
}

GlyphCode PdfFonts::ColorCode(uint32_t glyph, int advance, std::u32string_view text) {
  // The library must have a colour emoji face, as the pointer is used at once.
  FontFace& face = *library_.ColorEmoji();
  if (!color_) color_ = std::make_unique<ColorGlyphs>(face);
  const auto width = static_cast<uint16_t>(std::clamp(advance, 0, 65535));
  const ColorGlyphs::Code code = color_->CodeOf(glyph, width, text);
  // Colour fonts get their places in fonts_ as they appear, between the others. If fonts_ holds
  // five resources when colour font 0 is first needed, colorFonts_[0] becomes 5.
  while (colorFonts_.size() <= code.Font) {
    fonts_.push_back({library_.IndexOf(face), {}, 0, true});
    colorFonts_.push_back(static_cast<uint32_t>(fonts_.size() - 1));
  }
  return {colorFonts_[code.Font], code.Byte, width, false};
}

std::u32string_view PdfFonts::TextOf(uint32_t font, uint16_t code) const {
  if (font < fonts_.size() && fonts_[font].Color) {
    // Goes back from the place in fonts_ to the number that ColorGlyphs knows the font by.
    const auto index =
        std::find(colorFonts_.begin(), colorFonts_.end(), font) - colorFonts_.begin();
    return color_->TextOf({static_cast<uint32_t>(index), static_cast<uint8_t>(code)});
  }
  if (font >= fonts_.size() || code >= fonts_[font].Entries.size()) return {};
  const Entry& entry = fonts_[font].Entries[code];
  // The view points into texts_, so it holds only until a new code appends text there.
  return std::u32string_view(texts_).substr(entry.Text, entry.TextLength);
}

std::string PdfFonts::Write(PdfWriter& writer) {
  std::string entries;
  // A face with several resources is in the set once, so its subset is embedded once.
  std::set<std::size_t> faces;
  for (const Resource& font : fonts_)
    if (!font.Color) faces.insert(font.Face);
  for (std::size_t face : faces) entries += WriteFace(writer, face);
  if (color_) {
    // A font's name is its index in fonts_ plus one, as in WriteFace, so the two kinds cannot
    // clash.
    const std::vector<uint32_t> written = color_->Write(writer);
    for (std::size_t k = 0; k < written.size(); ++k)
      entries +=
          "/F" + std::to_string(colorFonts_[k] + 1) + " " + std::to_string(written[k]) + " 0 R";
  }
  return entries;
}

namespace {

// The widths of the codes in order: a stretch of codes in a row with one width as
// `first last width`, other stretches as `first [widths]`.
std::string Widths(const std::vector<uint16_t>& codes, const std::vector<int16_t>& widths) {
  // Codes must ascend, with widths in step. Codes 65 to 67 all at 600 give [65 67 600]; codes 65
  // and 66 at 600 and 500 give [65[600 500]].
  std::string out = "[";
  for (std::size_t start = 0; start < codes.size();) {
    std::size_t end = start + 1;
    while (end < codes.size() && codes[end] == codes[end - 1] + 1) ++end;
    const bool same = std::all_of(widths.begin() + static_cast<std::ptrdiff_t>(start),
                                  widths.begin() + static_cast<std::ptrdiff_t>(end),
                                  [&](int16_t w) { return w == widths[start]; });
    out += std::to_string(codes[start]);
    if (same && end - start > 1) {
      out += ' ' + std::to_string(codes[end - 1]) + ' ' + std::to_string(widths[start]) + ' ';
    } else {
      out += '[';
      for (std::size_t k = start; k < end; ++k) {
        if (k > start) out += ' ';
        out += std::to_string(widths[k]);
      }
      out += ']';
    }
    start = end;
  }
  if (out.back() == ' ') out.pop_back();
  return out + "]";
}

}  // namespace

// Embeds the face once and writes each of its resources; returns their dictionary entries.
std::string PdfFonts::WriteFace(PdfWriter& writer, std::size_t faceIndex) {
  FontFace& face = library_.At(faceIndex);
  // Each glyph with the widest advance it is drawn at: the subset's own metrics give it that
  // advance, so that a reader that measures glyphs by the font program rather than by the
  // widths finds each one filling its place (a wide glyph its two cells), with no gap.
  std::vector<FontFace::GlyphAdvance> glyphs;
  for (const Resource& font : fonts_)
    if (font.Face == faceIndex)
      for (const Entry& entry : font.Entries)
        if (entry.TextLength > 0)
          glyphs.push_back({entry.Glyph, static_cast<uint16_t>(std::max<int16_t>(entry.Width, 0))});
  using Glyph = FontFace::GlyphAdvance;
  // The widest advance of a glyph sorts first and unique keeps the first: glyph 36 at 600 and at
  // 1200 stays at 1200.
  std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) {
    return a.Id != b.Id ? a.Id < b.Id : a.Advance > b.Advance;
  });
  glyphs.erase(std::unique(glyphs.begin(), glyphs.end(),
                           [](const Glyph& a, const Glyph& b) { return a.Id == b.Id; }),
               glyphs.end());

  const std::string name = SubsetTag(face.Path(), glyphs) + face.PostScriptName();
  const std::string subset = face.Subset(glyphs);
  std::string fileEntry;
  // Without a subset the descriptor simply names no font file.
  if (!subset.empty()) {
    const uint32_t file = writer.Reserve();
    Deflater deflater(6);
    writer.DeflatedStream(file, "/Length1 " + std::to_string(subset.size()),
                          deflater.Compress(subset));
    fileEntry = "/FontFile2 " + std::to_string(file) + " 0 R";
  }
  const FontFace::Metrics metrics = face.Measure();
  // 4 marks the font as symbolic, 1 as fixed pitch and 64 as italic, so a fixed italic face has
  // 69.
  const int flags = 4 | (metrics.FixedPitch ? 1 : 0) | (face.Italic() ? 64 : 0);
  const uint32_t descriptor = writer.Reserve();
  char numbers[160];
  std::snprintf(
      numbers, sizeof numbers,
      "/Flags %d/FontBBox[%d %d %d %d]/ItalicAngle %.2f/Ascent %d/Descent %d/CapHeight %d", flags,
      metrics.Box[0], metrics.Box[1], metrics.Box[2], metrics.Box[3], metrics.ItalicAngle,
      metrics.Ascent, metrics.Descent, metrics.CapHeight);
  writer.Begin(descriptor);
  writer.Append("<</Type/FontDescriptor/FontName/" + name + numbers + "/StemV 80" + fileEntry +
                ">>");
  writer.End();

  Deflater deflater(6);
  std::string entries;
  for (std::size_t index = 0; index < fonts_.size(); ++index) {
    const Resource& font = fonts_[index];
    if (font.Face != faceIndex) continue;
    std::vector<uint16_t> codes;
    std::vector<int16_t> widths;
    std::vector<std::u32string_view> texts;
    // Two bytes per code, the glyph's high byte first: glyph 36 at code 0x0041 puts 00 24 at
    // offset 130. Codes not handed out stay at glyph 0.
    std::string map(2 * font.Entries.size(), '\0');
    for (std::size_t code = 0; code < font.Entries.size(); ++code) {
      const Entry& entry = font.Entries[code];
      if (entry.TextLength == 0) continue;
      codes.push_back(static_cast<uint16_t>(code));
      widths.push_back(entry.Width);
      texts.push_back(std::u32string_view(texts_).substr(entry.Text, entry.TextLength));
      map[2 * code] = static_cast<char>(entry.Glyph >> 8);
      map[2 * code + 1] = static_cast<char>(entry.Glyph & 0xFF);
    }
    const uint32_t toUnicode = writer.Reserve();
    writer.DeflatedStream(toUnicode, "", deflater.Compress(ToUnicodeMap(2, codes, texts)));
    const uint32_t glyphMap = writer.Reserve();
    writer.DeflatedStream(glyphMap, "", deflater.Compress(map));

    const uint32_t cidFont = writer.Reserve();
    writer.Begin(cidFont);
    writer.Append("<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name + SystemInfo +
                  "/FontDescriptor " + std::to_string(descriptor) + " 0 R/DW 1000/W" +
                  Widths(codes, widths) + "/CIDToGIDMap " + std::to_string(glyphMap) + " 0 R>>");
    writer.End();
    const uint32_t type0 = writer.Reserve();
    writer.Begin(type0);
    writer.Append("<</Type/Font/Subtype/Type0/BaseFont/" + name +
                  "/Encoding/Identity-H/DescendantFonts[" + std::to_string(cidFont) +
                  " 0 R]/ToUnicode " + std::to_string(toUnicode) + " 0 R>>");
    writer.End();
    entries += "/F" + std::to_string(index + 1) + " " + std::to_string(type0) + " 0 R";
  }
  return entries;
}

}  // namespace mivo
