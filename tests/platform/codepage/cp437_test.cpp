#include "platform/codepage/cp437.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

TEST(Cp437, FramesShadesAndControlGlyphs) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB\xBA\xC8\xBC"), "╔═╗║╚╝");
  EXPECT_EQ(Cp437ToUtf8("\xDA\xC4\xBF\xB3\xC0\xD9"), "┌─┐│└┘");
  EXPECT_EQ(Cp437ToUtf8("\xB0\xB2\xBE"), "░▓╛");
  EXPECT_EQ(Cp437ToUtf8("\x18\x19\x1A\x1B"), "↑↓→←");
  EXPECT_EQ(Cp437ToUtf8("a\x82\xE1"), "aéß");
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
}

TEST(Cp437, ConsoleTextKeepsItsControlCodes) {
  EXPECT_EQ(Cp437TextToUtf8(" /EP\xFB\r\n\tx\f"), " /EP√\r\n\tx\f");
  EXPECT_EQ(Cp437TextToUtf8("\x80\xFF"), "Ç\u00A0");
}

TEST(Cp437, BackFromUnicode) {
  for (int code = 1; code < 256; ++code)
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(uint8_t(code))), code) << code;
  EXPECT_EQ(UnicodeToCp437(U'€'), '?');
}

// UTF-8 characters become their cells; what is not valid UTF-8 is taken as code page 437
// already and stays, byte for byte.
TEST(Cp437, FromUtf8) {
  const struct {
    const char* Utf8;
    const char* Cells;
  } cases[] = {
      {"café.txt", "caf\x82.txt"},
      {"Rapport d'été ½ ß", "Rapport d'\x82t\x82 \xAB \xE1"},
      {"€ 😀 ☺", "? ? \x01"},  // no cell: '?'; a glyph of a control code
      {"plain\r\n\t", "plain\r\n\t"},
      {" /EP\xFB\n", " /EP\xFB\n"},                      // a lone code page 437 byte
      {"\xC3", "\xC3"},                                  // cut at the end
      {"\xC3(", "\xC3("},                                // cut by a byte that continues nothing
      {"\xC0\xA9\xE0\x80\xA9", "\xC0\xA9\xE0\x80\xA9"},  // overlong forms
      {"\xED\xA0\x80", "\xED\xA0\x80"},                  // a surrogate
      {"\xF4\x90\x80\x80\xF5\xFF", "\xF4\x90\x80\x80\xF5\xFF"},  // beyond U+10FFFF
      {"\x82\xE9", "\x82\xE9"},                                  // code page 437 text
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp437(c.Utf8), c.Cells) << c.Utf8;
  const std::string text = "Überschrift: naïve café, ½ ñ ¿";
  EXPECT_EQ(Cp437TextToUtf8(Utf8ToCp437(text)), text);
}

}  // namespace
}  // namespace mivo
