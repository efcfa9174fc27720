#include "pages/font_library.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string_view>

#include "platform/output/output.h"

namespace mivo {

FontLibrary::FontLibrary() : config_(FcInitLoadConfigAndFonts()) {
  if (config_ && Find("monospace", {}, U'A')) return;
  if (config_) FcConfigDestroy(config_);  // no destructor runs for an object not made
  throw OutputError{
      OutputFailure::Drawn, "",
      std::string("no usable font is installed (install the package ") + FontPackage + ")"};
}

FontLibrary::~FontLibrary() {
  if (config_) FcConfigDestroy(config_);
}

FontFace& FontLibrary::Face(FaceStyle style) {
  FontFace*& face = styles_[style.Index()];
  if (!face) face = Find(style.Proportional ? "sans-serif" : "monospace", style, U'A');
  if (!face && style.Proportional) face = &Face({false, style.Bold, style.Italic});
  if (!face) face = &Face({});  // the regular monospaced face, found at construction
  return *face;
}

FontFace* FontLibrary::FallbackFor(char32_t c) {
  if (auto known = fallbackOf_.find(c); known != fallbackOf_.end()) return known->second;
  FontFace* found = nullptr;
  for (FontFace* face : fallbacks_) {
    if (face->Glyph(c)) {
      found = face;
      break;
    }
  }
  if (!found) found = Find("monospace", {}, c);
  if (found && !found->Glyph(c)) found = nullptr;
  if (found && std::find(fallbacks_.begin(), fallbacks_.end(), found) == fallbacks_.end())
    fallbacks_.push_back(found);
  fallbackOf_.emplace(c, found);
  return found;
}

std::size_t FontLibrary::IndexOf(const FontFace& face) const {
  for (std::size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i].get() == &face) return i;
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
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch ||
        !FcCharSetHasChar(has, needs))
      continue;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    found = Load(reinterpret_cast<const char*>(file), static_cast<unsigned>(index),
                 weight >= FC_WEIGHT_DEMIBOLD, slant != FC_SLANT_ROMAN);
  }
  if (candidates) FcFontSetDestroy(candidates);
  return found;
}

FontFace* FontLibrary::Load(const std::string& path, unsigned index, bool bold, bool italic) {
  for (auto& face : faces_)
    if (face->Path() == path && face->Index() == index)
      return face->Usable() ? face.get() : nullptr;
  faces_.push_back(std::make_unique<FontFace>(path, index, bold, italic));
  return faces_.back()->Usable() ? faces_.back().get() : nullptr;
}

}  // namespace mivo
