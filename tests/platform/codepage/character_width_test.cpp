/*
 * Checks the columns CharacterWidth gives to single characters, 0 for a combining mark and 2 for
 * wide East Asian ones and emoji, and that a call leaves the locale as it was.
 */
#include "platform/codepage/character_width.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <clocale>
#include <string>
#include <vector>

namespace mivo {
namespace {

TEST(CharacterWidth, FromTheUtf8Tables) {
  const std::vector<std::pair<char32_t, int>> cases = {
      {U'A', 1},      {U'é', 1},      {U'Ж', 1},      {U'\u0301', 0}, {U'\u200B', 0},
      {U'中', 2},     {U'あ', 2},     {U'한', 2},     {U'Ａ', 2},     {U'\U0001F600', 2},
      {U'\u0085', 1}, {U'\u0378', 1}, {U'\uE000', 1},
  };
  for (auto [c, width] : cases) EXPECT_EQ(CharacterWidth(c), width) << std::hex << uint32_t(c);
}

TEST(CharacterWidth, LeavesTheLocaleAlone) {
  // Copied into a string because a later setlocale call may overwrite the text returned here.
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  CharacterWidth(U'中');
  EXPECT_EQ(::uselocale(locale_t{}), LC_GLOBAL_LOCALE);  // the thread follows the program again
  EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), before);
}

}  // namespace
}  // namespace mivo
