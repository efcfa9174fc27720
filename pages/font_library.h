// The faces that pages are drawn with, found through fontconfig: a monospaced family with
// its bold, italic and bold italic faces for fixed spacing, a proportional family for
// proportional spacing, and, for characters that those lack, any installed face that has
// them. Only TrueType faces are taken, since they are embedded as they are.
//
// The fallback asks fontconfig once: at the first character the document's faces lack, it
// sorts every installed TrueType face by how near it comes to a monospaced face and keeps
// that order with each face's coverage and their union. A character then goes to the first
// face in the order that has it; one outside the union has none. What was found for a
// character, and that nothing was, is kept in pages of 256 characters, so that each
// character is looked for once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pages/font_face.h"

struct _FcConfig;
struct _FcFontSet;
struct _FcCharSet;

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
  // The installed face of colour emoji (glyphs that are images), or nullptr.
  FontFace* ColorEmoji();

  FontFace& At(std::size_t index) { return *faces_[index]; }
  std::size_t IndexOf(const FontFace& face) const;

 private:
  // An installed face that the fallback may take, in fontconfig's order.
  struct Candidate {
    const _FcCharSet* Covers;  // owned by `sorted_`
    const char* Path;          // likewise
    unsigned Index;
    bool Bold, Italic;
  };

  FontFace* Find(const char* family, FaceStyle style, char32_t needs);
  FontFace* Load(const std::string& path, unsigned index, bool bold, bool italic);
  void SortCandidates();
  FontFace* Search(char32_t c);

  _FcConfig* config_ = nullptr;
  std::vector<std::unique_ptr<FontFace>> faces_;
  FontFace* styles_[8] = {};
  _FcFontSet* sorted_ = nullptr;
  _FcCharSet* covered_ = nullptr;  // the union of the candidates' coverage
  std::vector<Candidate> candidates_;
  // Per page of 256 characters: 0 not looked for yet, 1 no face has it, else 2 + the index
  // of its face in `faces_`.
  std::vector<std::unique_ptr<uint16_t[]>> fallbackOf_;
  bool colorSought_ = false;
  FontFace* color_ = nullptr;
};

}  // namespace mivo
