// Lines of mixed direction in the order they are shown: right-to-left stretches turned
// round whole clusters at a time, numbers and left-to-right words inside them kept left to
// right, and the base direction taken from the first strong character.
#include "pages/display_order.h"

#include <gtest/gtest.h>

#include <string>

namespace mivo {
namespace {

// The starts of the text's clusters: a character with the combining marks after it (the
// marks of these tests: U+0300 to U+036F and the Hebrew points U+05B0 to U+05C7).
std::vector<std::size_t> ClusterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<uint8_t>(text[at]);
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = c << 6 | (text[at + k] & 0x3F);
    const bool mark = (c >= 0x300 && c <= 0x36F) || (c >= 0x5B0 && c <= 0x5C7);
    if (!mark || starts.empty()) starts.push_back(at);
    at += length;
  }
  return starts;
}

std::string Shown(std::string_view text, bool rightToLeft) {
  const std::vector<std::size_t> starts = ClusterStarts(text);
  DisplayOrder order;
  order.Arrange(text, starts, rightToLeft);
  std::string shown;
  for (uint32_t k : order.Order()) {
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
    shown += text.substr(starts[k], end - starts[k]);
  }
  return shown;
}

TEST(DisplayOrderTest, RightToLeftStretchesAreTurnedRoundWholeClustersAtATime) {
  const struct {
    const char* text;
    bool rightToLeft;
    const char* shown;
  } cases[] = {
      {"abc def", false, "abc def"},
      {"שלום", true, "םולש"},
      {"abc שלום def", false, "abc םולש def"},
      {"שלום abc", true, "abc םולש"},
      {"مرحبا 123 عالم", true, "ملاع 123 ابحرم"},  // numbers inside Arabic
      {"السعر 12.50 دولار", true, "رالود 12.50 رعسلا"},
      {"see מחיר 12 today", false, "see 12 ריחמ today"},  // a number inside Hebrew
      {"ab שלום 12", false, "ab 12 םולש"},
      {"(שלום) x", false, "(םולש) x"},
      {"שָׁלוֹם", true, "םוֹלשָׁ"},  // points stay on their letters
      {"עברית english עברית", true, "תירבע english תירבע"},
      {"", false, ""},
  };
  for (const auto& k : cases) EXPECT_EQ(Shown(k.text, k.rightToLeft), k.shown) << k.text;
}

TEST(DisplayOrderTest, TheClustersOfRightToLeftStretchesAreMarkedSo) {
  const std::string text = "ab שלום 12";
  const std::vector<std::size_t> starts = ClusterStarts(text);
  DisplayOrder order;
  order.Arrange(text, starts, false);
  std::string marks;
  for (std::size_t k = 0; k < starts.size(); ++k) marks += order.RightToLeft(k) ? 'R' : 'L';
  EXPECT_EQ(marks, "LLLRRRRRLL");  // the space before the number joins the Hebrew
}

TEST(DisplayOrderTest, TheBaseDirectionIsThatOfTheFirstStrongCharacter) {
  const struct {
    const char* text;
    bool has;
    std::optional<bool> first;
  } cases[] = {
      {"plain ascii", false, false},
      {"café ─┼─ 東京 Ελλάδα", false, false},
      {"123 שלום abc", true, true},
      {"abc שלום", true, false},
      {"  مرحبا", true, true},
      {"x\u200Fy", true, false},
      {"\u200F123", true, true},
      {"2024", false, std::nullopt},
      {"─┼─ 12.50 ₪", false, std::nullopt},
      {"", false, std::nullopt},
      {"12 東京", false, false},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(DisplayOrder::HasRightToLeft(k.text), k.has) << k.text;
    EXPECT_EQ(DisplayOrder::FirstStrong(k.text), k.first) << k.text;
  }
}

}  // namespace
}  // namespace mivo
