#include "pages/pdf_fonts.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "pages/deflate.h"
#include "pages/pdf_writer.h"
#include "pages/wide_character.h"

namespace mivo {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Codes that a PDF string would have to escape are never handed out, so that a page's
// strings are its codes as they stand.
constexpr bool IsPlainInString(int c) {
  return c != '(' && c != ')' && c != '\\' && c != '\r' && c != '\n';
}
constexpr int CodeCount = 251;

// The order in which codes are handed out to characters that cannot keep their own.
constexpr std::array<uint8_t, CodeCount> CodeOrder = [] {
  std::array<uint8_t, CodeCount> order{};
  int n = 0;
  for (int c = 128; c < 256; ++c) order[n++] = static_cast<uint8_t>(c);
  for (int c = 0; c < 128; ++c)
    if (IsPlainInString(c)) order[n++] = static_cast<uint8_t>(c);
  return order;
}();

const char* const SystemInfo = "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>";

// Maps every one-byte code to the CID of the same number.
const char* const OneByteCMap =
    "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
    "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>def\n"
    "/CMapName/OneByte-Identity def\n/CMapType 1 def\n"
    "1 begincodespacerange\n<00><FF>\nendcodespacerange\n"
    "1 begincidrange\n<00><FF>0\nendcidrange\n"
    "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";

void AppendHex(std::string& out, unsigned value, int digits) {
  static const char hex[] = "0123456789ABCDEF";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += hex[(value >> shift) & 15];
}

void AppendUtf16(std::string& out, char32_t c) {
  if (c >= 0x10000) {
    c -= 0x10000;
    AppendHex(out, 0xD800 + (c >> 10), 4);
    AppendHex(out, 0xDC00 + (c & 0x3FF), 4);
  } else {
    AppendHex(out, c, 4);
  }
}

std::string ToUnicodeCMap(const std::array<bool, 256>& taken,
                          const std::array<char32_t, 256>& unicode) {
  std::string map =
      "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
      "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<00><FF>\nendcodespacerange\n";
  std::vector<int> codes;
  for (int c = 0; c < 256; ++c)
    if (taken[c]) codes.push_back(c);
  for (std::size_t start = 0; start < codes.size(); start += 100) {
    std::size_t end = std::min(codes.size(), start + 100);
    map += std::to_string(end - start) + " beginbfchar\n";
    for (std::size_t k = start; k < end; ++k) {
      map += '<';
      AppendHex(map, static_cast<unsigned>(codes[k]), 2);
      map += "><";
      AppendUtf16(map, unicode[codes[k]]);
      map += ">\n";
    }
    map += "endbfchar\n";
  }
  map += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
  return map;
}

// A subset's name starts with six capital letters that differ from subset to subset.
std::string SubsetTag(const std::string& path, const std::vector<uint32_t>& glyphs) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  auto mix = [&](uint64_t value) { hash = (hash ^ value) * 0x100000001b3ULL; };
  for (char c : path) mix(static_cast<unsigned char>(c));
  for (uint32_t glyph : glyphs) mix(glyph);
  std::string tag;
  for (int k = 0; k < 6; ++k, hash /= 26) tag += static_cast<char>('A' + hash % 26);
  return tag + "+";
}

}  // namespace

PdfFonts::PdfFonts(FontLibrary& library, int fixedWidth)
    : library_(library), fixedWidth_(fixedWidth) {}

GlyphCode PdfFonts::Lookup(char32_t c, FaceStyle style) {
  const int s = style.Index();
  uint32_t* slot = nullptr;
  if (c < PlaneSize) {
    if (!plane_[s]) plane_[s] = std::make_unique<uint32_t[]>(PlaneSize);
    slot = &plane_[s][c];
  } else {
    slot = &beyond_[s][c];
  }
  if (*slot == 0) {
    FontFace* face = &library_.Face(style);
    std::optional<uint32_t> glyph = face->Glyph(c);
    if (!glyph) {
      if (FontFace* fallback = library_.FallbackFor(c)) {
        face = fallback;
        glyph = face->Glyph(c);
      }
    }
    GlyphCode code{};
    if (glyph) {
      const bool fixed = !style.Proportional;
      const int width = fixed ? fixedWidth_ * (IsWideCharacter(c) ? 2 : 1) : face->Advance(*glyph);
      code.Font = Assign(c, library_.IndexOf(*face), fixed, *glyph, width);
      code.Code = static_cast<uint8_t>(code.Font & 0xFF);
      code.Font >>= 8;
      code.SyntheticBold = style.Bold && !face->Bold();
    } else if (c != Replacement && c != U'?') {
      code = Code(Replacement, style);
    } else if (c == Replacement) {
      code = Code(U'?', style);
    } else {
      // Not even a question mark: glyph 0, the face's own sign for a missing glyph.
      const std::size_t regular = library_.IndexOf(library_.Face(style));
      uint32_t assigned = Assign(c, regular, !style.Proportional, 0, fixedWidth_);
      code = {assigned >> 8, static_cast<uint8_t>(assigned & 0xFF), false};
    }
    // The cache may have moved when the recursion added to `beyond_`.
    slot = c < PlaneSize ? &plane_[s][c] : &beyond_[s][c];
    *slot = Encode(code);
  }
  return Decode(*slot);
}

// Gives the character a code in the open resource of its face; returns resource << 8 | code.
uint32_t PdfFonts::Assign(char32_t c, std::size_t face, bool fixed, uint32_t glyph, int width) {
  const std::size_t key = face * 2 + fixed;
  auto open = open_.find(key);
  if (open == open_.end() || fonts_[open->second].Used == CodeCount) {
    fonts_.push_back({face, fixed});
    open = open_.insert_or_assign(key, static_cast<uint32_t>(fonts_.size() - 1)).first;
  }
  Resource& font = fonts_[open->second];
  int code = c >= 32 && c < 127 && IsPlainInString(static_cast<int>(c)) && !font.Taken[c]
                 ? static_cast<int>(c)
                 : -1;
  for (int k = 0; code < 0; ++k)
    if (!font.Taken[CodeOrder[k]]) code = CodeOrder[k];
  font.Taken[code] = true;
  font.Glyph[code] = static_cast<uint16_t>(glyph);
  font.Unicode[code] = c;
  font.Width[code] = static_cast<uint16_t>(std::clamp(width, 0, 65535));
  ++font.Used;
  return open->second << 8 | static_cast<uint32_t>(code);
}

std::string PdfFonts::Write(PdfWriter& writer) {
  std::string entries;
  if (fonts_.empty()) return entries;
  const uint32_t cmap = writer.Reserve();
  writer.Stream(cmap, "/Type/CMap/CMapName/OneByte-Identity" + std::string(SystemInfo),
                OneByteCMap);
  std::set<std::size_t> faces;
  for (const Resource& font : fonts_) faces.insert(font.Face);
  for (std::size_t face : faces) entries += WriteFace(writer, face, cmap);
  return entries;
}

// Embeds the face once and writes each of its resources; returns their dictionary entries.
std::string PdfFonts::WriteFace(PdfWriter& writer, std::size_t faceIndex, uint32_t cmap) {
  FontFace& face = library_.At(faceIndex);
  std::vector<uint32_t> glyphs;
  for (const Resource& font : fonts_)
    if (font.Face == faceIndex)
      for (int c = 0; c < 256; ++c)
        if (font.Taken[c]) glyphs.push_back(font.Glyph[c]);
  std::sort(glyphs.begin(), glyphs.end());
  glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());

  const std::string name = SubsetTag(face.Path(), glyphs) + face.PostScriptName();
  const std::string subset = face.Subset(glyphs);
  std::string fileEntry;
  if (!subset.empty()) {
    const uint32_t file = writer.Reserve();
    Deflater deflater(6);
    writer.DeflatedStream(file, "/Length1 " + std::to_string(subset.size()),
                          deflater.Compress(subset));
    fileEntry = "/FontFile2 " + std::to_string(file) + " 0 R";
  }
  const FontFace::Metrics metrics = face.Measure();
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
    const uint32_t toUnicode = writer.Reserve();
    writer.DeflatedStream(toUnicode, "",
                          deflater.Compress(ToUnicodeCMap(font.Taken, font.Unicode)));
    std::string map(512, '\0');
    for (int c = 0; c < 256; ++c) {
      map[2 * c] = static_cast<char>(font.Glyph[c] >> 8);
      map[2 * c + 1] = static_cast<char>(font.Glyph[c] & 0xFF);
    }
    const uint32_t glyphMap = writer.Reserve();
    writer.DeflatedStream(glyphMap, "", deflater.Compress(map));

    std::string widths = "[";
    for (int c = 0; c < 256; ++c) {
      if (!font.Taken[c]) continue;
      if (c == 0 || !font.Taken[c - 1]) widths += std::to_string(c) + "[";
      widths += std::to_string(font.Width[c]);
      widths += c == 255 || !font.Taken[c + 1] ? "]" : " ";
    }
    widths += "]";
    const uint32_t cidFont = writer.Reserve();
    writer.Begin(cidFont);
    writer.Append("<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name + SystemInfo +
                  "/FontDescriptor " + std::to_string(descriptor) + " 0 R/DW 1000/W" + widths +
                  "/CIDToGIDMap " + std::to_string(glyphMap) + " 0 R>>");
    writer.End();
    const uint32_t type0 = writer.Reserve();
    writer.Begin(type0);
    writer.Append("<</Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding " +
                  std::to_string(cmap) + " 0 R/DescendantFonts[" + std::to_string(cidFont) +
                  " 0 R]/ToUnicode " + std::to_string(toUnicode) + " 0 R>>");
    writer.End();
    entries += "/F" + std::to_string(index + 1) + " " + std::to_string(type0) + " 0 R";
  }
  return entries;
}

}  // namespace mivo
