// Colour emoji as Type 3 fonts of images: a page of them renders in colour with poppler,
// copies back as the characters (a joined family as its whole sequence), and passes qpdf.
#include "pages/color_glyphs.h"

#include <string>

#include "pages/font_library.h"
#include "pages/pdf_writer.h"
#include "pages/shaper.h"
#include "tests/pages/pdf_tools.h"

namespace mivo {
namespace {

using namespace test;

// Gathers the PDF in memory, so that the test can write it to disk once the writer has finished.
class StringOutput : public Output {
 public:
  void Write(std::string_view bytes) override { bytes_ += bytes; }
  void Finish() override {}
  std::string bytes_;
};

class ColorGlyphsTest : public Folder {};

TEST_F(ColorGlyphsTest, OnlyAFaceOfImagesDrawsColourGlyphs) {
  FontLibrary library;
  FontFace* color = library.ColorEmoji();
  ASSERT_NE(color, nullptr) << "no colour emoji face (package fonts-noto-color-emoji)";
  EXPECT_TRUE(ColorGlyphs::Draws(*color));
  EXPECT_FALSE(ColorGlyphs::Draws(library.Face({})));
  ColorGlyphs glyphs(*color);
  ColorGlyphs::Image image;
  ASSERT_TRUE(glyphs.Decode(*color->Glyph(U'\U0001F600'), image));
  EXPECT_GT(image.Width, 16u);
  // Colour and opacity are separate planes: three bytes a pixel here, one byte a pixel in Alpha.
  EXPECT_EQ(image.Rgb.size(), 3u * image.Width * image.Height);
  EXPECT_EQ(image.Alpha.size(), std::size_t{image.Width} * image.Height);
}

TEST_F(ColorGlyphsTest, AGlyphKeepsItsCodeAtAnAdvanceForATextAndEvery255CodesStartAResource) {
  FontLibrary library;
  FontFace* color = library.ColorEmoji();
  ASSERT_NE(color, nullptr);
  ColorGlyphs glyphs(*color);
  // Glyphs 10 to 264 take the bytes 1 to 255 of font 0, which fills it; byte 0 is not given out.
  for (uint32_t glyph = 10; glyph < 10 + 255; ++glyph) glyphs.CodeOf(glyph, 1000, U"x");
  EXPECT_EQ(glyphs.CodeOf(10, 1000, U"x").Font, 0u);
  EXPECT_EQ(glyphs.CodeOf(10, 1000, U"x").Byte, 1);
  EXPECT_EQ(glyphs.CodeOf(264, 1000, U"x").Byte, 255);
  // The same glyph for another text is a new code, the 256th, so it opens font 1 at byte 1.
  const ColorGlyphs::Code other = glyphs.CodeOf(10, 1000, U"y");
  EXPECT_EQ(other.Font, 1u);
  EXPECT_EQ(other.Byte, 1);
  // Another advance is a new code too, the second of font 1. The repeated lookups above added
  // none, so two fonts are enough.
  EXPECT_EQ(glyphs.CodeOf(10, 999, U"x").Byte, 2);
  EXPECT_EQ(glyphs.TextOf(other), U"y");
  EXPECT_EQ(glyphs.Fonts(), 2u);
}

TEST_F(ColorGlyphsTest, APageOfColourEmojiRendersInColourAndCopiesBackAsItsCharacters) {
  FontLibrary library;
  FontFace* color = library.ColorEmoji();
  ASSERT_NE(color, nullptr);
  ColorGlyphs glyphs(*color);
  Shaper shaper;
  const std::string family = "👨\u200D👩\u200D👧";
  const auto& shaped = shaper.Shape(*color, family, 0, family.size(), false);
  ASSERT_EQ(shaped.size(), 1u) << "the joined family is one glyph";
  const ColorGlyphs::Code joined =
      glyphs.CodeOf(shaped[0].Glyph, shaped[0].Advance, U"👨\u200D👩\u200D👧");
  const ColorGlyphs::Code smile = glyphs.CodeOf(*color->Glyph(U'\U0001F600'),
                                                color->Advance(*color->Glyph(U'\U0001F600')), U"😀");

  StringOutput out;
  PdfWriter writer(out);
  // The page names the tree as its parent and the tree lists the page, so their numbers must be
  // known before either is written.
  const uint32_t catalog = writer.Reserve(), tree = writer.Reserve(), page = writer.Reserve(),
                 content = writer.Reserve();
  char text[64];
  // One Tf serves both codes, which works only while they share a font; the check of fonts.size()
  // below holds that.
  std::snprintf(text, sizeof text, "BT /E1 40 Tf 72 700 Td <%02X%02X> Tj ET", smile.Byte,
                joined.Byte);
  writer.Stream(content, "", text);
  // Written before the page, whose resources need the font's object number.
  const std::vector<uint32_t> fonts = glyphs.Write(writer);
  ASSERT_EQ(fonts.size(), 1u);
  writer.Begin(page);
  writer.Append("<</Type/Page/Parent " + std::to_string(tree) +
                " 0 R/MediaBox[0 0 300 800]/Contents " + std::to_string(content) +
                " 0 R/Resources<</Font<</E1 " + std::to_string(fonts[0]) + " 0 R>>>>>>");
  writer.End();
  writer.Begin(tree);
  writer.Append("<</Type/Pages/Kids[" + std::to_string(page) + " 0 R]/Count 1>>");
  writer.End();
  writer.Begin(catalog);
  writer.Append("<</Type/Catalog/Pages " + std::to_string(tree) + " 0 R>>");
  writer.End();
  const uint32_t info = writer.Reserve();
  writer.Begin(info);
  writer.Append("<<>>");
  writer.End();
  writer.Finish(catalog, info);
  WriteFile("emoji.pdf", out.bytes_);

  ExpectWellFormed("emoji.pdf", "colour emoji");
  // The smile takes 4 bytes and the family 18 (three emoji of 4, two joiners of 3), so 22 bytes
  // are compared and whatever pdftotext adds after them is left out.
  EXPECT_EQ(Shell("pdftotext emoji.pdf -").Output.substr(0, 4 + family.size()), "😀" + family);
  // The smiling face's yellow: some pixel far from grey.
  const Ran rendered = Shell("pdftoppm -r 36 emoji.pdf face");
  ASSERT_EQ(rendered.Status, 0) << rendered.Output;
  const std::string ppm = ReadFile("face-1.ppm");
  bool yellow = false;
  // The pixels are the end of the file and a multiple of three bytes long, so starting at size % 3
  // lines the triples up with them whatever the header's length. The header is scanned as well,
  // but its ASCII bytes stay below 128 and cannot pass for a red above 200.
  for (std::size_t k = ppm.size() % 3; k + 2 < ppm.size() && !yellow; k += 3) {
    const int r = static_cast<uint8_t>(ppm[k]), g = static_cast<uint8_t>(ppm[k + 1]),
              b = static_cast<uint8_t>(ppm[k + 2]);
    // White paper fails on blue and black on red; a grey has equal channels, so it cannot pass
    // both ends.
    yellow = r > 200 && g > 150 && b < 100;
  }
  EXPECT_TRUE(yellow) << "no colour on the page";
}

}  // namespace
}  // namespace mivo
