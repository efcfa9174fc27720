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

}  // namespace
}  // namespace mivo
