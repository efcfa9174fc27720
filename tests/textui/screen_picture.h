// Screen pictures for the toolkit's tests: a block of screen rows compared with a literal
// picture of them, written as the screen shows them (code page 437 in UTF-8). Each line of
// the picture stands for the cells from `column` on of one row, as many as it has
// characters; the first line is row `row`.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage/cp437.h"
#include "platform/terminal/headless_display.h"

namespace mivo {

using Picture = std::initializer_list<std::string_view>;

namespace screen_picture {
inline size_t Characters(std::string_view utf8) {
  size_t count = 0;
  for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

template <typename RowText>
testing::AssertionResult Compare(RowText rowText, int column, int row, Picture picture) {
  std::string expected, shown;
  for (std::string_view line : picture) {
    expected += std::string(line) + "|\n";
    shown += Cp437ToUtf8(rowText(column, row++, Characters(line))) + "|\n";
  }
  if (shown == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the screen shows\n" << shown << "instead of\n" << expected;
}
}  // namespace screen_picture

// Rows of code page 437 text, as a recorded frame keeps them.
inline testing::AssertionResult ShowsPicture(const std::vector<std::string>& rows, int column,
                                             int row, Picture picture) {
  return screen_picture::Compare(
      [&rows](int x, int y, size_t width) {
        return y < int(rows.size()) ? rows[y].substr(size_t(x), width) : std::string();
      },
      column, row, picture);
}

// The page of a headless display as it is now.
inline testing::AssertionResult ShowsPicture(const HeadlessDisplay& display, int column, int row,
                                             Picture picture) {
  return screen_picture::Compare(
      [&display](int x, int y, size_t width) { return display.Text(x, y, int(width)); }, column,
      row, picture);
}

}  // namespace mivo
