/*
 * Finds installed fonts through fontconfig and hands out loaded faces: by style, for single
 * characters that need a fallback, and for colour emoji. Loaded faces are owned by faces_, and the
 * caches hold pointers to them or positions in that list, so a face must keep its place once
 * added. Style lookups sort the fonts anew for each style, while fallback lookups share one
 * candidate list sorted on first need. The constructor's check for a monospaced face is what lets
 * Face() always end with an answer.
 */
#include "pages/font_library.h"

#include <fontconfig/fontconfig.h>

#include <string_view>

#include "pages/color_glyphs.h"
#include "platform/output/output.h"

namespace mivo {

FontLibrary::FontLibrary() : config_(FcInitLoadConfigAndFonts()) {
  // The face found stays in faces_, so a later Face({}) gets it from Load() without opening the
  // file again.
  if (config_ && Find("monospace", {}, U'A')) return;
  if (config_) FcConfigDestroy(config_);  // no destructor runs for an object not made
  throw OutputError{
      OutputFailure::Drawn, "",
      std::string("no usable font is installed (install the package ") + FontPackage + ")"};
}

FontLibrary::~FontLibrary() {
  if (covered_) FcCharSetDestroy(covered_);
  if (sorted_) FcFontSetDestroy(sorted_);
  if (config_) FcConfigDestroy(config_);
}

FontFace& FontLibrary::Face(FaceStyle style) {
  // Held by reference, so whichever face the steps below settle on is remembered for this style.
  FontFace*& face = styles_[style.Index()];
  if (!face) face = Find(style.Proportional ? "sans-serif" : "monospace", style, U'A');
  // Bold sans-serif falls back to bold monospace; that call isn't proportional, so it can only go
  // on to the regular face.
  if (!face && style.Proportional) face = &Face({false, style.Bold, style.Italic});
  if (!face) face = &Face({});  // the regular monospaced face, found at construction
  return *face;
}

FontFace* FontLibrary::FallbackFor(char32_t c) {
  constexpr char32_t PageSize = 256;
  if (c > 0x10FFFF) return nullptr;
  // 4352 pages of 256 characters, each allocated when one of its characters is first asked for:
  // U+05D0 is entry 0xD0 of page 5.
  if (fallbackOf_.empty()) fallbackOf_.resize((0x10FFFF + 1) / PageSize);
  auto& page = fallbackOf_[c / PageSize];
  if (!page) page = std::make_unique<uint16_t[]>(PageSize);
  uint16_t& known = page[c % PageSize];
  // 0 means not sought yet (new pages are zeroed), 1 sought without success, and from 2 on a
  // position in faces_: the face at position 3 is stored as 5. Misses are thus remembered too.
  if (known == 0) {
    FontFace* found = Search(c);
    known = found ? static_cast<uint16_t>(2 + IndexOf(*found)) : 1;
  }
  return known == 1 ? nullptr : faces_[known - 2].get();
}

// The first candidate in fontconfig's order that draws the character.
FontFace* FontLibrary::Search(char32_t c) {
  if (!sorted_) SortCandidates();
  // The union of all candidates' coverage turns away a hopeless character before any font file is
  // opened.
  if (!FcCharSetHasChar(covered_, c)) return nullptr;
  for (const Candidate& candidate : candidates_) {
    if (!FcCharSetHasChar(candidate.Covers, c)) continue;
    FontFace* face = Load(candidate.Path, candidate.Index, candidate.Bold, candidate.Italic);
    // Coverage so far was fontconfig's word; the face must also be usable and map the character
    // itself, or the next candidate is tried.
    if (face && face->Glyph(c)) return face;
  }
  return nullptr;
}

// Sorts the installed TrueType faces once, nearest to a regular monospaced face first.
void FontLibrary::SortCandidates() {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
  FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
  FcConfigSubstitute(config_, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // FcFalse keeps the faces that add no new characters, so a character still has later candidates
  // when an earlier face fails.
  sorted_ = FcFontSort(config_, pattern, FcFalse, nullptr, &result);
  FcPatternDestroy(pattern);
  // A null sorted_ means not sorted yet, so a failed sort leaves an empty set and isn't repeated
  // for each character.
  if (!sorted_) sorted_ = FcFontSetCreate();
  covered_ = FcCharSetCreate();
  for (int i = 0; i < sorted_->nfont; ++i) {
    FcPattern* font = sorted_->fonts[i];
    FcChar8* file = nullptr;
    FcChar8* format = nullptr;
    FcCharSet* has = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    // The pattern states preferences and filters nothing, so other formats are weeded out here.
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
        std::string_view(reinterpret_cast<const char*>(format)) != "TrueType" ||
        FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch)
      continue;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    // The character set belongs to the pattern in sorted_, which must therefore outlive the
    // candidates' use.
    candidates_.push_back({has, reinterpret_cast<const char*>(file), static_cast<unsigned>(index),
                           weight >= FC_WEIGHT_DEMIBOLD, slant != FC_SLANT_ROMAN});
    FcCharSetMerge(covered_, has, nullptr);
  }
}

FontFace* FontLibrary::ColorEmoji() {
  // The flag, not the pointer, marks the search as done, so a miss isn't sought again.
  if (colorSought_) return color_;
  colorSought_ = true;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("emoji"));
  FcPatternAddBool(pattern, FC_COLOR, FcTrue);
  FcCharSet* chars = FcCharSetCreate();
  FcCharSetAddChar(chars, U'\U0001F600');
  FcPatternAddCharSet(pattern, FC_CHARSET, chars);
  // The pattern holds its own reference to the set.
  FcCharSetDestroy(chars);
  FcConfigSubstitute(config_, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(config_, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* file = nullptr;
  FcBool color = FcFalse;
  int index = 0;
  // FcFontMatch answers the nearest font, even one without colour or the character, so both are
  // tested before the face is kept.
  if (font && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetBool(font, FC_COLOR, 0, &color) == FcResultMatch && color) {
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    // Made here and not through Load(), which refuses faces without `glyf` outlines.
    auto face = std::make_unique<FontFace>(reinterpret_cast<const char*>(file),
                                           static_cast<unsigned>(index), false, false);
    if (ColorGlyphs::Draws(*face) && face->Glyph(U'\U0001F600')) {
      faces_.push_back(std::move(face));
      color_ = faces_.back().get();
    }
  }
  if (font) FcPatternDestroy(font);
  return color_;
}

std::size_t FontLibrary::IndexOf(const FontFace& face) const {
  for (std::size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i].get() == &face) return i;
  // The same answer as for the first face, so pass only faces that faces_ owns.
  return 0;
}

// The best TrueType face of the family in the style that has the character, in
// fontconfig's order of preference.
FontFace* FontLibrary::Find(const char* family, FaceStyle style, char32_t needs) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, style.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, style.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
  FcCharSet* chars = FcCharSetCreate();
  FcCharSetAddChar(chars, needs);
  FcPatternAddCharSet(pattern, FC_CHARSET, chars);
  FcCharSetDestroy(chars);
  FcConfigSubstitute(config_, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* candidates = FcFontSort(config_, pattern, FcFalse, nullptr, &result);
  FcPatternDestroy(pattern);
  FontFace* found = nullptr;
  for (int i = 0; candidates && i < candidates->nfont && !found; ++i) {
    FcPattern* font = candidates->fonts[i];
    FcChar8* file = nullptr;
    FcChar8* format = nullptr;
    FcCharSet* has = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
        std::string_view(reinterpret_cast<const char*>(format)) != "TrueType")
      continue;
    // Asking for the character in the pattern only ranks the fonts, so its presence is tested.
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch ||
        !FcCharSetHasChar(has, needs))
      continue;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    // Weight and slant are the font's own, not those asked for: a regular face found for a bold
    // style has Bold() false.
    found = Load(reinterpret_cast<const char*>(file), static_cast<unsigned>(index),
                 weight >= FC_WEIGHT_DEMIBOLD, slant != FC_SLANT_ROMAN);
  }
  if (candidates) FcFontSetDestroy(candidates);
  return found;
}

FontFace* FontLibrary::Load(const std::string& path, unsigned index, bool bold, bool italic) {
  // Path and index identify a face. An unusable one stays in the list too, so its file isn't
  // opened again.
  for (auto& face : faces_)
    if (face->Path() == path && face->Index() == index)
      return face->Usable() ? face.get() : nullptr;
  faces_.push_back(std::make_unique<FontFace>(path, index, bold, italic));
  return faces_.back()->Usable() ? faces_.back().get() : nullptr;
}

}  // namespace mivo
