#include "platform/codepage/shown_text.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

constexpr MessageSink Utf8File{.Utf8 = true, .Display = false};
constexpr MessageSink Utf8Terminal{.Utf8 = true, .Display = true};
constexpr MessageSink PlainFile{.Utf8 = false, .Display = false};
constexpr MessageSink PlainTerminal{.Utf8 = false, .Display = true};

TEST(ShownText, FollowsTheLocaleAndShowsControlCharactersOnADisplay) {
  const struct {
    const char* Text;
    MessageSink Sink;
    const char* Shown;
  } cases[] = {
      // A UTF-8 name stays; code page 437 bytes become UTF-8 in a UTF-8 locale alone.
      {"caf\xc3\xa9.txt", Utf8File, "caf\xc3\xa9.txt"},
      {"caf\xc3\xa9.txt", Utf8Terminal, "caf\xc3\xa9.txt"},
      {"caf\xc3\xa9.txt", PlainTerminal, "caf\xc3\xa9.txt"},
      {"\xfb", Utf8File, "√"},
      {"\xfb", PlainFile, "\xfb"},
      {"caf\x82.txt", Utf8Terminal, "café.txt"},
      // A text is judged whole: one byte that is no UTF-8 makes all of it code page 437.
      {"\xc3\xa9\x82", Utf8File, "├⌐é"},
      // Control characters act in a file or a pipe, and show on a display.
      {"\x1b]2;OWNED\a", Utf8File, "\x1b]2;OWNED\a"},
      {"\x1b]2;OWNED\a", PlainFile, "\x1b]2;OWNED\a"},
      {"\x1b]2;OWNED\a", Utf8Terminal, "←]2;OWNED•"},
      {"\x1b]2;OWNED\a\x82", Utf8Terminal, "←]2;OWNED•é"},
      {"a\tb\nc\rd\x7f", Utf8Terminal, "a○b◙c♪d⌂"},
      {"\x1b]2;OWNED\a", PlainTerminal, "?]2;OWNED?"},
      // The codes 128 to 159 act as controls too: in UTF-8, and as bytes outside it.
      {"a\xc2\x9b"
       "31m",
       Utf8Terminal, "a?31m"},
      {"a\xc2\x9b"
       "31m",
       Utf8File,
       "a\xc2\x9b"
       "31m"},
      {"a\x9b"
       "31m",
       PlainTerminal, "a?31m"},
      {"a\x9b"
       "31m",
       Utf8Terminal, "a¢31m"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShownText(c.Text, c.Sink), c.Shown)
        << c.Text << " utf8 " << c.Sink.Utf8 << " display " << c.Sink.Display;
}

TEST(ShownCells, AreTheCharactersOfUtf8OrTheBytesOfCodePage437) {
  EXPECT_EQ(ShownCells("caf\xc3\xa9"), "caf\x82");
  EXPECT_EQ(ShownCells("caf\x82"), "caf\x82");
  EXPECT_EQ(ShownCells("\x1b\a\n"), "\x1b\a\n");  // cells like any other
  EXPECT_EQ(ShownCells("\xe2\x82\xac"), "?");     // the euro sign has no cell
}

}  // namespace
}  // namespace mivo
