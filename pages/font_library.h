// The faces that pages are drawn with, found through fontconfig: a monospaced family with
// its bold, italic and bold italic faces for fixed spacing, a proportional family for
// proportional spacing, and, for characters that those lack, any installed face that has
// them. Only TrueType faces are taken, since they are embedded as they are.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "pages/font_face.h"

struct _FcConfig;

namespace mivo {

struct FaceStyle {
  bool Proportional = false;
  bool Bold = false;
  bool Italic = false;
  int Index() const { return Proportional * 4 + Bold * 2 + Italic; }
};

class FontLibrary {
 public:
  static constexpr const char* FontPackage = "fonts-dejavu-core";

  // Throws OutputError when no usable monospaced face is installed.
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face of a style: its family's own, or the nearest one the family has.
  FontFace& Face(FaceStyle style);
  // Another face that has the character, or nullptr.
  FontFace* FallbackFor(char32_t c);

  FontFace& At(std::size_t index) { return *faces_[index]; }
  std::size_t IndexOf(const FontFace& face) const;

 private:
  FontFace* Find(const char* family, FaceStyle style, char32_t needs);
  FontFace* Load(const std::string& path, unsigned index, bool bold, bool italic);

  _FcConfig* config_ = nullptr;
  std::vector<std::unique_ptr<FontFace>> faces_;
  FontFace* styles_[8] = {};
  std::vector<FontFace*> fallbacks_;
  std::unordered_map<char32_t, FontFace*> fallbackOf_;
};

}  // namespace mivo
