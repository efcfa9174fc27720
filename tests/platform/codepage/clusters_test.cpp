// Grapheme clusters and their columns, from utf8proc's Unicode tables.
#include "platform/codepage/clusters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mivo {
namespace {

TEST(Clusters, CharacterColumns) {
  // Zero columns go to marks, joiners, variation selectors and the byte-order mark; a tab, a C1
  // control, an unassigned character and a private-use one still count as one.
  const std::vector<std::pair<char32_t, int>> cases = {
      {U'A', 1},      {U'é', 1},      {U'Ж', 1},      {U'\u0301', 0},     {U'\u200B', 0},
      {U'\uFEFF', 0}, {U'\u200D', 0}, {U'\uFE0F', 0}, {U'中', 2},         {U'あ', 2},
      {U'한', 2},     {U'Ａ', 2},     {U'😀', 2},      {U'\U00020000', 2}, {U'\t', 1},
      {U'\u0085', 1}, {U'\u0378', 1}, {U'\uE000', 1},
  };
  for (auto [c, columns] : cases)
    EXPECT_EQ(CharacterColumns(c), columns) << std::hex << uint32_t(c);
}

TEST(Clusters, NextCluster) {
  struct Case {
    std::string name, text;
    std::size_t bytes;
    int columns;
  };
  // Most texts end in a character that must stay outside the cluster, which shows where it stops.
  // Bytes add up but columns do not: the family is 4 + 3 + 4 + 3 + 4 = 18 bytes, yet its three
  // wide emoji share 2 columns. Regional indicators pair off, so two flags in a row give 8 bytes,
  // not 16. Broken UTF-8 still yields at least one byte and one column.
  const std::vector<Case> cases = {
      {"ASCII letter", "ab", 1, 1},
      {"ASCII at the end", "a", 1, 1},
      {"a letter and its accent", "e\u0301x", 3, 1},
      {"two marks", "a\u0301\u0323b", 5, 1},
      {"a precomposed letter", "éx", 2, 1},
      {"Cyrillic", "Жи", 2, 1},
      {"wide", "日本", 3, 2},
      {"emoji", "😀😀", 4, 2},
      {"emoji and skin tone", "\U0001F44D\U0001F3FDx", 8, 2},
      {"family joined by ZWJ", "\U0001F468\u200D\U0001F469\u200D\U0001F467x", 18, 2},
      {"heart as text", "\u2764x", 3, 1},
      {"heart as emoji", "\u2764\uFE0Fx", 6, 2},
      {"a letter with VS16 stays narrow", "A\uFE0F", 4, 1},
      {"keycap", "1\uFE0F\u20E3x", 7, 2},
      {"flag", "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", 8, 2},
      {"a lone regional indicator", "\U0001F1E9x", 4, 1},
      {"Hangul jamo L V T", "\u1100\u1161\u11A8x", 9, 2},
      {"Hangul syllable and T", "\uAC00\u11A8", 6, 2},
      {"zero-width space", "\u200Bx", 3, 0},
      {"byte-order mark", "\uFEFFx", 3, 0},
      {"a lone joiner", "\u200D", 3, 0},
      {"a lone mark", "\u0301x", 2, 0},
      {"a letter and a zero-width space part", "A\u200B", 1, 1},
      {"a tab takes no mark", "\t\u0301", 1, 1},
      {"CR takes no mark", "\r\u0301", 1, 1},
      {"a C1 control", "\u0085\u0301", 2, 1},
      {"a mark does not join a tab after it", "a\u0301\t", 3, 1},
      {"an invalid byte", "\xFF", 1, 1},
      {"a sequence cut short", "\xF0\x9F\x98", 3, 1},
  };
  for (const Case& c : cases) {
    const Cluster cluster = NextCluster(c.text, 0);
    EXPECT_EQ(cluster.Bytes, c.bytes) << c.name;
    EXPECT_EQ(cluster.Columns, c.columns) << c.name;
  }
}

TEST(Clusters, FromTheMiddleOfAText) {
  // The x is byte 0, e with its accent bytes 1 to 3, and the flag bytes 4 to 11, so each call
  // starts on a cluster's first byte and the last cluster ends exactly with the text.
  const std::string text = "xe\u0301\U0001F1E9\U0001F1EA";
  EXPECT_EQ(NextCluster(text, 1).Bytes, 3u);
  EXPECT_EQ(NextCluster(text, 4).Bytes, 8u);
  EXPECT_EQ(NextCluster(text, 4).Columns, 2);
}

}  // namespace
}  // namespace mivo
