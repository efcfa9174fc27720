// Shaping in the installed faces: Arabic joined (and lam with alef as one glyph), an Indic
// conjunct as one glyph, a mark on its letter, and which clusters need shaping at all.
#include "pages/shaper.h"

#include <gtest/gtest.h>

#include <string>

#include "pages/font_library.h"

namespace mivo {
namespace {

// Characters count here, not what is seen: é as one character needs no shaping, but e followed by
// U+0301 does, as do a skin tone pair, a flag and conjoining jamo. A lone Arabic, Hebrew,
// Devanagari or Thai letter needs it for its script.
TEST(ShaperTest, OnlyClustersOfMoreCharactersOrOfJoiningAndReorderingScriptsNeedShaping) {
  const struct {
    const char* cluster;
    bool needs;
  } cases[] = {{"a", false},       {"é", false},  {"ж", false},          {"─", false},
               {"東", false},      {"한", false}, {"😀", false},          {"e\u0301", true},
               {"م", true},        {"א", true},   {"क", true},           {"ก", true},
               {"👍🏽", true}, {"🇫🇷", true},  {"\u1100\u1161", true}};
  for (const auto& k : cases) EXPECT_EQ(Shaper::NeedsShaping(k.cluster), k.needs) << k.cluster;
}

TEST(ShaperTest, ArabicIsJoinedAndComesRightToLeft) {
  FontLibrary library;
  FontFace* arabic = library.FallbackFor(U'\u0645');
  ASSERT_NE(arabic, nullptr);
  Shaper shaper;
  const std::string word = "مرحبا";  // five letters of two bytes
  const auto& glyphs = shaper.Shape(*arabic, word, 0, word.size(), true);
  ASSERT_EQ(glyphs.size(), 5u);
  // Cluster is a byte offset into the word while the glyphs run from left to right, so the offsets
  // fall: glyph 0 is the last letter at byte 8, glyph 4 the first at byte 0.
  for (std::size_t k = 0; k < glyphs.size(); ++k) {
    EXPECT_EQ(glyphs[k].Cluster, 2 * (4 - k)) << "glyph " << k << " is shown k-th from the left";
    EXPECT_NE(glyphs[k].Glyph, 0u);
  }
  EXPECT_NE(glyphs[4].Glyph, *arabic->Glyph(U'\u0645'))
      << "the first letter takes its initial form";
  const std::string lamAlef = "لا";
  const auto& ligature = shaper.Shape(*arabic, lamAlef, 0, lamAlef.size(), true);
  ASSERT_EQ(ligature.size(), 1u) << "lam with alef is one glyph";
  EXPECT_EQ(ligature[0].Cluster, 0u);
}

TEST(ShaperTest, AConjunctIsOneGlyphAndAMarkSitsOnItsLetter) {
  FontLibrary library;
  Shaper shaper;
  FontFace* devanagari = library.FallbackFor(U'\u0915');
  ASSERT_NE(devanagari, nullptr);
  const std::string conjunct = "क्ष";
  const auto& glyphs = shaper.Shape(*devanagari, conjunct, 0, conjunct.size(), false);
  // Three characters go in, so fewer than three glyphs means that some were merged; each glyph
  // left must name byte 0, where the cluster starts.
  EXPECT_LT(glyphs.size(), 3u);
  for (const ShapedGlyph& glyph : glyphs) EXPECT_EQ(glyph.Cluster, 0u);

  FontFace& mono = library.Face({});
  // Unicode has no single character for this combination, so both marks stay glyphs of their own.
  const std::string marked = "x\u0323\u0301";  // x with a dot below and an acute accent
  const auto& placed = shaper.Shape(mono, marked, 0, marked.size(), false);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_GT(placed[0].Advance, 0);
  for (std::size_t k = 1; k < 3; ++k) {
    EXPECT_EQ(placed[k].Cluster, 0u);
    EXPECT_EQ(placed[k].Advance, 0) << "a mark takes no room of its own";
  }
}

TEST(ShaperTest, TheContextAroundTheStretchJoinsItsLetters) {
  FontLibrary library;
  FontFace* arabic = library.FallbackFor(U'\u0628');
  ASSERT_NE(arabic, nullptr);
  Shaper shaper;
  const std::string word = "ببب";
  // Bytes 2 to 4 are the middle one of three two-byte letters, shaped with a neighbour on each
  // side; the next call shapes the same letter with no text around it, so only the context
  // differs.
  const uint32_t alone = shaper.Shape(*arabic, word, 2, 4, true).at(0).Glyph;
  const uint32_t joined = shaper.Shape(*arabic, "ب", 0, 2, true).at(0).Glyph;
  EXPECT_NE(alone, joined) << "the middle letter takes its medial form from its neighbours";
}

}  // namespace
}  // namespace mivo
