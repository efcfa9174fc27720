// Strict UTF-8: which sequences are characters, which are not, and which are cut short;
// each character written back as the bytes it was read from.
#include "platform/codepage/utf8.h"

#include "platform/codepage/clusters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mivo {
namespace {

TEST(Utf8, DecodesStrictlyAndEncodesBack) {
  struct Case {
    std::string name, bytes;
    int length;
    char32_t c;
  };
  const std::vector<Case> cases = {
      {"ASCII", "A", 1, U'A'},
      {"two bytes", "\xC3\xBC", 2, U'ü'},
      {"three bytes", "\xE6\x97\xA5", 3, U'日'},
      {"four bytes", "\xF0\x9F\x98\x80", 4, U'😀'},
      {"highest", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      {"last before the surrogates", "\xED\x9F\xBF", 3, 0xD7FF},
      {"first after the surrogates", "\xEE\x80\x80", 3, 0xE000},
      {"last of two bytes", "\xDF\xBF", 2, 0x7FF},
      {"first of four bytes", "\xF0\x90\x80\x80", 4, 0x10000},
      {"stray continuation", "\x80", 0, 0},
      {"overlong two", "\xC0\xAF", 0, 0},
      {"overlong two, C1", "\xC1\xBF", 0, 0},
      {"overlong three", "\xE0\x80\xAF", 0, 0},
      {"overlong four", "\xF0\x80\x80\xAF", 0, 0},
      {"surrogate", "\xED\xA0\x80", 0, 0},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
      {"lead F5", "\xF5\x80\x80\x80", 0, 0},
      {"byte FF", "\xFF", 0, 0},
      {"a lead before ASCII", "\xC3x", 0, 0},
      {"cut after two of three", "\xE6\x97", Utf8CutShort, 0},
      {"cut after the lead", "\xF0", Utf8CutShort, 0},
      {"invalid before the cut", "\xE0\x80", 0, 0},
  };
  for (const Case& c : cases) {
    char32_t decoded = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes.data(), c.bytes.size(), decoded), c.length) << c.name;
    if (c.length > 0) {
      EXPECT_EQ(decoded, c.c) << c.name;
      std::string encoded;
      AppendUtf8(encoded, c.c);
      EXPECT_EQ(encoded, c.bytes) << c.name;
    }
  }
}

TEST(Utf8, WholeTexts) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", true},
      {"plain ASCII text, longer than a block of eight", true},
      {"grüße, Жизнь, 日本語, 😀", true},
      {"a long ASCII run before a stray byte at the end \xFF", false},
      {"caf\xE9", false},
      {"cut at the end \xE6\x97", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(IsValidUtf8(text), valid) << text;
}

// The whole-text test agrees with the decoder on every sequence of the table at every
// place of texts of every length, blocks and their edges included.
TEST(Utf8, WholeTextsAgreeWithTheDecoderEverywhere) {
  const std::vector<std::string> pieces = {
      "\xC3\xBC",     "\xE6\x97\xA5",     "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF",
      "\xED\x9F\xBF", "\xE0\xA0\x80",     "\xEF\xBF\xBF",     "\x80",
      "\xC0\xAF",     "\xC1\xBF",         "\xE0\x80\xAF",     "\xF0\x80\x80\xAF",
      "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF",
      "\xC3",         "\xE6\x97",         "\xF0\x9F\x98",     "\xC3x",
      "\xE6x\xA5"};
  const auto decoded = [](const std::string& text) {
    for (std::size_t pos = 0; pos < text.size();) {
      char32_t c;
      const int length = DecodeUtf8(text.data() + pos, text.size() - pos, c);
      if (length <= 0) return false;
      pos += static_cast<std::size_t>(length);
    }
    return true;
  };
  for (std::size_t size = 0; size < 40; ++size)
    for (std::size_t at = 0; at <= size; ++at)
      for (const std::string& piece : pieces) {
        const std::string text = std::string(at, 'a') + piece + std::string(size - at, 'b');
        EXPECT_EQ(IsValidUtf8(text), decoded(text)) << size << " at " << at << ": " << text;
      }
}

TEST(Utf8, HighByteAnywhereInABlock) {
  // Every length across the block sizes, the byte above 127 at every place.
  for (std::size_t size = 0; size < 70; ++size) {
    std::string text(size, 'a');
    EXPECT_FALSE(HasHighByte(text)) << size;
    for (std::size_t at = 0; at < size; ++at) {
      text[at] = '\x80';
      EXPECT_TRUE(HasHighByte(text)) << size << " at " << at;
      text[at] = 'a';
    }
  }
}

// The bound counts one column for a character of one or two bytes and two for a longer
// one, at every place of texts across the block sizes, and no cluster of the table takes
// more.
TEST(Utf8, MostColumnsBoundTheClusters) {
  struct Case {
    std::string bytes;
    std::size_t most;
  };
  const std::vector<Case> cases = {
      {"\xC3\xBC", 1},                          // ü
      {"e\xCC\x81", 2},                         // e and a combining acute accent
      {"\xE6\x97\xA5", 2},                      // 日, wide
      {"\xE3\x81\xAE", 2},                      // の, wide
      {"\xF0\x9F\x98\x80", 2},                  // 😀
      {"#\xEF\xB8\x8F\xE2\x83\xA3", 5},         // a keycap: #, VS16, enclosing keycap
      {"\xE2\x9D\xA4\xEF\xB8\x8F", 4},          // ❤ with VS16
      {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 4},  // a flag of two regional indicators
      {"\xC2\xAD", 1},                          // soft hyphen
  };
  for (std::size_t size = 0; size < 40; ++size)
    for (std::size_t at = 0; at <= size; ++at)
      for (const Case& c : cases) {
        const std::string text = std::string(at, 'a') + c.bytes + std::string(size - at, 'b');
        EXPECT_EQ(MostColumnsOfUtf8(text), size + c.most) << size << " at " << at;
      }
  for (const Case& c : cases) {
    std::size_t columns = 0;
    for (std::size_t at = 0; at < c.bytes.size();) {
      const Cluster cluster = NextCluster(c.bytes, at);
      columns += cluster.Columns;
      at += cluster.Bytes;
    }
    EXPECT_LE(columns, c.most) << c.bytes;
  }
}

}  // namespace
}  // namespace mivo
