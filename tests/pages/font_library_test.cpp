// The faces that characters fall back to: any installed face that has the character, the
// same face each time it is asked, and none for a character that no face has.
#include "pages/font_library.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

TEST(FontLibraryTest, ACharacterFallsBackToAnInstalledFaceThatDrawsIt) {
  FontLibrary library;
  const struct {
    char32_t c;
    const char* script;
  } cases[] = {{U'\u4E2D', "CJK"},       {U'\u0627', "Arabic"},     {U'\u05D0', "Hebrew"},
               {U'\u0E01', "Thai"},      {U'\u0915', "Devanagari"}, {U'\u10A0', "Georgian"},
               {U'\U0001F600', "emoji"}, {U'\u1200', "Ethiopic"},   {U'\u0D15', "Malayalam"}};
  for (const auto& k : cases) {
    FontFace* face = library.FallbackFor(k.c);
    ASSERT_NE(face, nullptr) << k.script;
    EXPECT_TRUE(face->Usable()) << k.script;
    EXPECT_TRUE(face->Glyph(k.c).has_value()) << k.script << " in " << face->Path();
    EXPECT_EQ(library.FallbackFor(k.c), face) << k.script << " asked again";
  }
}

TEST(FontLibraryTest, ACharacterNoFaceHasHasNoFallbackEachTimeItIsAsked) {
  FontLibrary library;
  for (char32_t c : {U'\U00020000', U'\U0002A6D6', U'\U0010FFFD', char32_t{0x110000}})
    for (int round = 0; round < 2; ++round)
      EXPECT_EQ(library.FallbackFor(c), nullptr) << std::hex << static_cast<uint32_t>(c);
}

}  // namespace
}  // namespace mivo
