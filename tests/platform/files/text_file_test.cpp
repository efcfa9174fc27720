#include "platform/files/text_file.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace mivo {
namespace {

class TextFileTest : public ScratchFolderTest {
 protected:
  std::string Write(const std::string& content) {
    std::string path = (dir_ / "file.txt").string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // The lines of `content`, each put together from its pieces.
  std::vector<std::string> Lines(const std::string& content) {
    TextFile file;
    EXPECT_TRUE(file.Open(Write(content)));
    std::vector<std::string> lines;
    while (!file.AtEnd()) {
      std::string& line = lines.emplace_back(file.ReadLine());
      while (file.LineGoesOn()) line.append(file.MoreOfLine(0));
    }
    return lines;
  }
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
      {"a\nb", {"a", "b"}},        // a last line without a line end is a line
      {"a\rb\r\r\n", {"a\rb\r"}},  // only the CR right before LF is dropped
      {"x\r", {"x\r"}},
      {"\n\n", {"", ""}},
      {std::string("a\0b\x1a\n", 5), {std::string("a\0b\x1a", 4)}},  // any byte is text
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.content), c.lines) << c.content;
}

TEST_F(TextFileTest, ReadsALineLongerThanItsBufferInPieces) {
  std::string longLine(5 << 20, 'x');
  longLine[12345] = '\r';
  EXPECT_EQ(Lines("head\r\n" + longLine + "\r\ntail\n" + longLine),
            (std::vector<std::string>{"head", longLine, "tail", longLine}));
}

TEST_F(TextFileTest, ReadsALongLineInPiecesThatLoseNothing) {
  // Lines of up to several pieces, CRs anywhere (also just before a piece ends), the CR LF
  // or LF line ends and a last line without one; each read takes back a random tail.
  std::mt19937 random(2024);
  for (int round = 0; round < 30; ++round) {
    std::string content;
    std::vector<std::string> expected;
    for (int i = 0, lines = 1 + static_cast<int>(random() % 12); i < lines; ++i) {
      std::string line(random() % 6000, 'x');
      for (char& c : line)
        if (random() % 50 == 0) c = '\r';
      expected.push_back(line);
      bool last = i + 1 == lines, crEnds = !line.empty() && line.back() == '\r';
      content += line + (last && random() % 2 ? "" : crEnds || random() % 2 ? "\r\n" : "\n");
    }
    TextFile file(TextFile::MinReadSize);
    ASSERT_TRUE(file.Open(Write(content)));
    std::vector<std::string> lines;
    while (!file.AtEnd()) {
      std::string line;
      std::string_view piece = file.ReadLine();
      while (file.LineGoesOn()) {
        ASSERT_LE(piece.size(), 2 * TextFile::MinReadSize);
        std::size_t unread = std::min<std::size_t>(piece.size(), random() % 300);
        line.append(piece.substr(0, piece.size() - unread));
        std::string tail(piece.substr(piece.size() - unread));
        piece = file.MoreOfLine(unread);
        ASSERT_EQ(piece.substr(0, unread), tail);
        ASSERT_TRUE(file.LineGoesOn() || piece.size() >= unread);
      }
      lines.push_back(line.append(piece));
    }
    EXPECT_EQ(lines, expected) << "round " << round;
  }
}

TEST_F(TextFileTest, SkipsTheRestOfALongLine) {
  // Explicitly, or when the next line is asked for: a reader that wants only the start of
  // each line gets it.
  std::string longLine(5 * TextFile::MinReadSize, 'x');
  TextFile file(TextFile::MinReadSize);
  ASSERT_TRUE(
      file.Open(Write("head\n" + longLine + "\r\nnext\n" + longLine + "\nlast\n" + longLine)));
  EXPECT_EQ(file.ReadLine(), "head");
  EXPECT_FALSE(file.LineGoesOn());
  EXPECT_EQ(file.ReadLine().substr(0, 4), "xxxx");
  EXPECT_TRUE(file.LineGoesOn());
  file.SkipRestOfLine();
  EXPECT_FALSE(file.LineGoesOn());
  EXPECT_EQ(file.ReadLine(), "next");
  EXPECT_EQ(file.ReadLine().substr(0, 4), "xxxx");
  EXPECT_FALSE(file.AtEnd());
  EXPECT_EQ(file.ReadLine(), "last");
  EXPECT_EQ(file.ReadLine().substr(0, 4), "xxxx");
  EXPECT_TRUE(file.AtEnd());
}

struct GaveUp {};

TEST_F(TextFileTest, AStalledPipeCallsTheWaitHookUntilItGivesUp) {
  // The writer's end stays open with nothing written: a read would wait for ever.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "one\n", 4), 4);
  int saved = ::dup(STDIN_FILENO);
  ::dup2(ends[0], STDIN_FILENO);
  TextFile file;
  ASSERT_TRUE(file.OpenStandardInput());
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  ::close(ends[0]);
  int waits = 0;
  file.SetWaitHook([&] {
    if (++waits == 3) throw GaveUp{};
  });
  EXPECT_EQ(file.ReadLine(), "one");
  EXPECT_THROW(file.AtEnd(), GaveUp);
  EXPECT_EQ(waits, 3);
  ::close(ends[1]);
}

TEST_F(TextFileTest, DroppingAnEndlessLineCallsTheWaitHookForEachPiece) {
  TextFile file(TextFile::MinReadSize);
  ASSERT_TRUE(file.Open("/dev/zero"));
  int pieces = 0;
  file.SetWaitHook([&] {
    if (++pieces == 10) throw GaveUp{};
  });
  EXPECT_GE(file.ReadLine().size(), TextFile::MinReadSize);
  EXPECT_TRUE(file.LineGoesOn());
  EXPECT_THROW(file.SkipRestOfLine(), GaveUp);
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

// Every line read whole knows whether it is plain: lines of every length across blocks
// and refills, with a byte above 127 or a control byte up to the form feed at any place,
// or none (the control bytes from CR on leave a line plain).
TEST_F(TextFileTest, KnowsPlainLines) {
  std::mt19937 random(18);
  const std::string marks = std::string("\x80\xFF\b\t\v\f\x07", 7) + '\0';
  const std::string others = "\r\x0E\x1B\x7F~ a";
  std::string content;
  std::vector<bool> plain;
  for (int i = 0; i < 20000; ++i) {
    std::string line(random() % 300, 'x');
    const bool marked = !line.empty() && random() % 3 == 0;
    if (!line.empty()) line[random() % line.size()] = others[random() % others.size()];
    if (marked) line[random() % line.size()] = marks[random() % marks.size()];
    content += line + (random() % 2 ? "\r\n" : "\n");
    plain.push_back(!marked);
  }
  TextFile file(TextFile::MinReadSize);
  ASSERT_TRUE(file.Open(Write(content + "last\n")));
  std::string_view line;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (i % 2 == 0 || !file.TakeWholeLine(line)) file.ReadLine();
    ASSERT_EQ(file.LineIsPlain(), plain[i]) << i;
  }
  file.ReadLine();
  EXPECT_TRUE(file.LineIsPlain());
  ASSERT_TRUE(file.Open(Write("no line end\x80")));
  file.ReadLine();
  EXPECT_FALSE(file.LineIsPlain());  // not known
}

TEST_F(TextFileTest, TakesOnlyLinesReadWhole) {
  TextFile file;
  ASSERT_TRUE(file.Open(Write("abc\r\nabcd\nab\r\r\nxyz")));
  ASSERT_FALSE(file.AtEnd());
  std::string_view line;
  ASSERT_TRUE(file.TakeWholeLine(line));
  EXPECT_EQ(line, "abc");
  EXPECT_EQ(file.ReadLine(), "abcd");
  ASSERT_TRUE(file.TakeWholeLine(line));
  EXPECT_EQ(line, "ab\r");
  EXPECT_FALSE(file.TakeWholeLine(line));  // no line end yet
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
