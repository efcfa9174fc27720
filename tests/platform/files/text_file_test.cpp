#include "platform/files/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

namespace mivo {
namespace {

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("mivo-text-file-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& content) {
    std::string path = (dir_ / "file.txt").string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  std::vector<std::string> Lines(const std::string& content) {
    TextFile file;
    EXPECT_TRUE(file.Open(Write(content)));
    std::vector<std::string> lines;
    while (!file.AtEnd()) lines.emplace_back(file.ReadLine());
    return lines;
  }

  std::filesystem::path dir_;
};

TEST_F(TextFileTest, SplitsLinesAtLineFeeds) {
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"\n", {""}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},              // a last line without a line end is a line
      {"a\rb\r\r\n", {"a\rb\r"}},        // only the CR right before LF is dropped
      {"x\r", {"x\r"}},
      {"\n\n", {"", ""}},
      {std::string("a\0b\x1a\n", 5), {std::string("a\0b\x1a", 4)}},  // any byte is text
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.content), c.lines) << c.content;
}

TEST_F(TextFileTest, ReadsALineLongerThanItsBufferWhole) {
  std::string longLine(1 << 20, 'x');
  longLine[12345] = '\r';
  EXPECT_EQ(Lines("head\r\n" + longLine + "\r\ntail"),
            (std::vector<std::string>{"head", longLine, "tail"}));
}

TEST_F(TextFileTest, KeepsTheStartOfALineLongerThanTheLimit) {
  // Without the limit a file with no line ends (a device, a huge binary) took all memory.
  std::string start(TextFile::MaxLineLength, 'x');
  std::string rest(3 * TextFile::MaxLineLength + 7, 'y');
  EXPECT_EQ(Lines("head\n" + start + rest + "\r\nnext\n" + start + rest),
            (std::vector<std::string>{"head", start, "next", start}));
}

TEST_F(TextFileTest, ManyLinesAcrossBufferBoundaries) {
  std::string content;
  std::vector<std::string> expected;
  for (int i = 0; i < 50000; ++i) {
    expected.push_back(std::string(static_cast<std::size_t>(i % 97), 'a' + i % 26));
    content += expected.back() + "\r\n";
  }
  EXPECT_EQ(Lines(content), expected);
}

TEST_F(TextFileTest, TakesOnlyLinesThatFitAndAreReadWhole) {
  TextFile file;
  ASSERT_TRUE(file.Open(Write("abc\r\nabcd\nab\r\r\nxyz")));
  ASSERT_FALSE(file.AtEnd());
  std::string_view line;
  ASSERT_TRUE(file.TakeLineWithin(3, line));
  EXPECT_EQ(line, "abc");
  EXPECT_FALSE(file.TakeLineWithin(3, line));  // four characters: left for ReadLine
  EXPECT_EQ(file.ReadLine(), "abcd");
  ASSERT_TRUE(file.TakeLineWithin(3, line));
  EXPECT_EQ(line, "ab\r");
  EXPECT_FALSE(file.TakeLineWithin(3, line));  // no line end yet
  EXPECT_EQ(file.ReadLine(), "xyz");
  EXPECT_TRUE(file.AtEnd());
}

TEST_F(TextFileTest, ReadingAtTheEndGivesAnEmptyLine) {
  TextFile file;
  ASSERT_TRUE(file.Open(Write("")));
  EXPECT_TRUE(file.AtEnd());
  EXPECT_EQ(file.ReadLine(), "");
}

TEST_F(TextFileTest, RefusesWhatIsNoReadableFile) {
  TextFile file;
  EXPECT_FALSE(file.Open(""));
  EXPECT_FALSE(file.Open((dir_ / "missing.txt").string()));
  EXPECT_FALSE(file.Open(dir_.string()));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(file.AtEnd());
}

TEST_F(TextFileTest, ReopeningStartsTheNewFile) {
  TextFile file;
  ASSERT_TRUE(file.Open(Write("one\ntwo\n")));
  EXPECT_EQ(file.ReadLine(), "one");
  ASSERT_TRUE(file.Open(Write("three\n")));
  EXPECT_EQ(file.ReadLine(), "three");
  EXPECT_TRUE(file.AtEnd());
}

}  // namespace
}  // namespace mivo
