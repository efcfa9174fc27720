// The quick measure of plain text, in each of its readings, against the character model:
// a table of texts, and random texts of pieces that fall across the blocks' edges, with and
// without slack after them, whose fit is also sought as that of texts known to be plain.
#include "platform/codepage/plain_text.h"

#include "platform/codepage/clusters.h"
#include "platform/codepage/utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace mivo {
namespace {

// Both tests run every text through all of these, since the readings may differ in how they work
// but not in their answer.
const PlainTextReading Readings[] = {PlainTextReading::Fastest, PlainTextReading::Avx2,
                                     PlainTextReading::Sse2, PlainTextReading::Characters};

// What the character model says of `text`: plain when it is valid UTF-8 of plain characters
// only, then its columns and the bytes of its longest start within `columns`.
PlainTextFit Expected(std::string_view text, std::size_t columns) {
  if (!IsValidUtf8(text)) return {false, false, 0, 0, 0};
  // Bytes starts as the whole length, which stands if no character goes beyond `columns`; the loop
  // lowers it at the first one that does.
  PlainTextFit fit{true, false, 0, text.size(), 0};
  bool fitFound = false;
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    const int length = DecodeUtf8(text.data() + at, text.size() - at, c);
    // The range is tested first because the table is indexed by the character: one of four bytes,
    // such as an emoji, never reaches the lookup and makes the text not plain.
    if (c >= 0x10000 || PlainColumns()[c] == NotPlain) return {false, false, 0, 0, 0};
    const uint8_t own = PlainColumns()[c];
    // The first character that does not fit fixes the cut, and the flag keeps a later, narrower
    // one from moving it. For "a日" in 2 columns, 日 would make 3, so Bytes is 1 and FitColumns 1,
    // while the loop goes on and Columns ends at 3.
    if (!fitFound && fit.Columns + own > columns) {
      fit.Bytes = at;
      fit.FitColumns = fit.Columns;
      fitFound = true;
    }
    fit.Columns += own;
    fit.Utf8 = fit.Utf8 || length > 1;
    at += static_cast<std::size_t>(length);
  }
  // Nothing was cut, so the part that fits is the whole text and has all its columns.
  if (!fitFound) fit.FitColumns = fit.Columns;
  return fit;
}

// When the text is not plain, only Plain is compared: the zeros in the expected values of such
// texts are not checked against the result. The ASSERT leaves this helper alone, so the caller's
// loop goes on to its next text or reading.
void ExpectSame(const PlainTextFit& got, const PlainTextFit& expected, const std::string& what) {
  ASSERT_EQ(got.Plain, expected.Plain) << what;
  if (!expected.Plain) return;
  EXPECT_EQ(got.Utf8, expected.Utf8) << what;
  EXPECT_EQ(got.Columns, expected.Columns) << what;
  EXPECT_EQ(got.Bytes, expected.Bytes) << what;
  EXPECT_EQ(got.FitColumns, expected.FitColumns) << what;
}

TEST(PlainText, Table) {
  struct Case {
    std::string name, text;
    std::size_t columns;
    PlainTextFit fit;
  };
  // 40 letters of two bytes and one column each, 80 bytes in all, longer than a 32-byte AVX2
  // register. A width of 33 columns cuts it after 33 × 2 = 66 bytes.
  const std::string cyrillic40 = [] {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "Ж";
    return s;
  }();
  // The expected values are Plain, Utf8, Columns, Bytes and FitColumns. Columns covers the whole
  // text, the last two only the start that fits: four ideographs take 8 columns, and in 5 only two
  // fit, 6 bytes in 4 columns, since a wide character is not split.
  const std::vector<Case> cases = {
      {"empty", "", 10, {true, false, 0, 0, 0}},
      {"ASCII", "plain words", 5, {true, false, 11, 5, 5}},
      {"Latin letters", "Größe café", 80, {true, true, 10, 13, 10}},
      {"Cyrillic cut", cyrillic40, 33, {true, true, 40, 66, 33}},
      {"ideographs, two columns each", "価格在庫", 5, {true, true, 8, 6, 4}},
      {"kana and a dash, looked up", "の–の", 3, {true, true, 5, 6, 3}},
      {"a wide character that does not fit", "a日", 2, {true, true, 3, 1, 1}},
      {"ideographs and a hexagram symbol of one column", "上䷀中", 3, {true, true, 5, 6, 3}},
      {"no columns", "abc", 0, {true, false, 3, 0, 0}},
      {"a tab", "a\tb", 80, {false, false, 0, 0, 0}},
      {"DEL", "a\x7F", 80, {false, false, 0, 0, 0}},
      {"a combining accent", "e\u0301", 80, {false, false, 0, 0, 0}},
      {"a zero-width space", "a\u200Bb", 80, {false, false, 0, 0, 0}},
      {"a Hangul syllable", "한", 80, {false, false, 0, 0, 0}},
      {"an emoji", "a😀", 80, {false, false, 0, 0, 0}},
      {"a C1 control", "a\xC2\x85", 80, {false, false, 0, 0, 0}},
      {"a stray continuation byte", "ab\x80", 80, {false, false, 0, 0, 0}},
      {"a sequence cut short", "abc\xD0", 80, {false, false, 0, 0, 0}},
      {"an overlong form", "\xE0\x80\xAF", 80, {false, false, 0, 0, 0}},
      {"an overlong lead", "\xC1\xBF", 80, {false, false, 0, 0, 0}},
      {"a surrogate", "\xED\xA0\x80", 80, {false, false, 0, 0, 0}},
      {"a Latin-1 byte", "caf\xE9", 80, {false, false, 0, 0, 0}},
  };
  // The model is held to the same table as the readings, which is what lets the random test below
  // take its answers as the expected ones.
  for (const Case& c : cases)
    for (PlainTextReading reading : Readings) {
      const std::string what = c.name + ", reading " + std::to_string(static_cast<int>(reading));
      ExpectSame(FitPlainText(c.text, c.columns, reading), c.fit, what);
      ExpectSame(Expected(c.text, c.columns), c.fit, what + " (the model)");
    }
}

TEST(PlainText, RandomTextsAcrossBlocks) {
  // Characters of each length and kind, and bytes that break UTF-8's form.
  const std::vector<std::string> pieces = {"a",
                                           " ",
                                           "word ",
                                           "é",
                                           "Ж",
                                           "Ω",
                                           "ա",
                                           "ڪ",
                                           "\uE000",
                                           "中",
                                           "価",
                                           "の",
                                           "–",
                                           "\u4DC0",
                                           "\u3040",
                                           "\xC2\xA0",
                                           "\u00AD",
                                           "\u0301",
                                           "\t",
                                           "한",
                                           "😀",
                                           "\x80",
                                           "\xD0",
                                           "\xE5\x83",
                                           "\xE0\x9F\xBF",
                                           "\xED\xBF\xBF",
                                           "\xF4\x90\x80\x80"};
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(2026);
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    // Mostly plain pieces, now and then one of the others, so that both kinds are met.
    const bool plainOnly = round % 3 != 0;
    for (int n = static_cast<int>(random() % 60); n > 0; --n)
      text += pieces[random() % (plainOnly ? 15 : pieces.size())];
    const std::size_t columns = random() % 120;
    // The model judges the joined text, not its pieces, because neighbours can combine: \xD0
    // followed by \x80 is broken as two pieces but valid as one two-byte character.
    const PlainTextFit expected = Expected(text, columns);
    // The text again, followed by slack of random bytes: what they hold makes no difference.
    std::string buffer = text;
    for (std::size_t n = 0; n < PlainTextSlack; ++n) buffer += static_cast<char>(random());
    // The view is taken once the slack is in place, since appending may move the buffer. It ends
    // at the text's own length, so the random bytes lie just past it.
    const std::string_view inBuffer(buffer.data(), text.size());
    for (PlainTextReading reading : Readings) {
      const std::string what = "«" + text + "» in " + std::to_string(columns) + ", reading " +
                               std::to_string(static_cast<int>(reading));
      ExpectSame(FitPlainText(text, columns, reading), expected, what);
      ExpectSame(FitPlainText(inBuffer, columns, reading, AfterText::Slack), expected,
                 what + ", with slack");
      // FitKnownPlainText is for texts already known to be plain, so the others are not given to
      // it.
      if (!expected.Plain) continue;
      for (AfterText after : {AfterText::Nothing, AfterText::Slack}) {
        // Only the cut is compared here, not Columns or Utf8. The slack is there in both rounds,
        // but under AfterText::Nothing the function is not told of it.
        const PlainTextFit start = FitKnownPlainText(inBuffer, columns, reading, after);
        EXPECT_EQ(start.Bytes, expected.Bytes) << what;
        EXPECT_EQ(start.FitColumns, expected.FitColumns) << what;
      }
    }
  }
}

}  // namespace
}  // namespace mivo
