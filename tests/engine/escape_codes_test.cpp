// Escape codes in body lines replaced by printer control strings.
#include "engine/escape_codes.h"

#include "base/program_exit.h"
#include "tests/engine/job_harness.h"

namespace mivo::testing {
namespace {

// What one call leaves behind; Exit stays 0 unless the call ends in a ProgramExit.
struct Replaced {
  std::string Text;
  int Exit = 0;
  std::string Console;
};

// Turns the exception that would end the program into a value the tests can compare. The console
// text is copied after the catch, so what was reported before the throw is kept.
Replaced Replace(const std::string& line, char escape, const PrinterCodeTable& codes) {
  CapturingReporter reporter;
  Replaced result;
  try {
    ReplaceEscapeCodes(line, escape, codes, reporter, result.Text);
  } catch (const ProgramExit& exit) {
    result.Exit = exit.Code;
  }
  result.Console = reporter.Text;
  return result;
}

// Compared character by character, so a change to a keyword, its letter, the order or the padding
// of the listing has to be made here as well.
const std::string Listing =
    "Allowed printer codes are :\n"
    " underLineStart : U underLineEnd   : u\n"
    " boldStart      : B boldEnd        : b\n"
    " user1          : 1 user2          : 2\n"
    " user3          : 3 user4          : 4\n"
    " user5          : 5 user6          : 6\n"
    " user7          : 7 user8          : 8\n"
    " user9          : 9 user0          : 0\n"
    " resetPrinter   : @ uprightStart   : G\n"
    " proportional   : P fixedSpacing   : p\n"
    " italicStart    : I italicEnd      : i\n"
    " condensedStart : C condensedEnd   : c\n"
    " expandedStart  : E expandedEnd    : e\n"
    " outlineStart   : O inlineStart    : N\n"
    " shadowedStart  : S outlineShadowed: o\n";

TEST(EscapeCodesTest, ReplacesCodesByTheirStrings) {
  struct Case {
    std::string line;
    std::string expected;
  };
  // Letters are case-sensitive: B starts bold and b ends it. The literal is split between \x1b and
  // E because a C++ hex escape would otherwise take the E as another digit.
  const std::vector<Case> cases = {
      {"This is ~Bbold~b text", "This is \x1b(s3Bbold\x1b(s0B text"},
      {"~U~Iboth~i~u", "\x1b&dD\x1b(s1Sboth\x1b(s0S\x1b&d@"},
      {"a~1b", "ab"},  // an empty user code leaves no trace
      {"~@~P~p~G~C~c~E~e~O~N~S~o",
       "\x1b"
       "E\x1b(s1P\x1b(s0P\x1b(s0S\x1b(s4S\x1b(s0S\x1b(s24S\x1b(s0S\x1b(s32S\x1b(s64S"
       "\x1b(s128S\x1b(s160S"},
      {"no codes", "no codes"},
      {"", ""},
  };
  PrinterCodeTable codes;
  for (const Case& c : cases) {
    Replaced result = Replace(c.line, '~', codes);
    EXPECT_EQ(result.Exit, 0) << c.line;
    EXPECT_EQ(result.Text, c.expected) << c.line;
  }
}

TEST(EscapeCodesTest, ABadLetterEndsTheProgramWithTheListing) {
  struct Case {
    std::string line;
    char escape;
    std::string letter;
  };
  // In the ESC case the B is valid and gives ESC (s3B. That string is read again, its own ESC
  // counts as an escape character, and the ( after it is the letter reported.
  const std::vector<Case> cases = {
      {"~x", '~', "x"},
      {"~~B", '~', "~"},  // the second ~ is the letter of the first
      {"end~", '~', ""},  // an escape character that ends the line has no letter
      {"\x1b"
       "B",
       '\x1b', "("},  // the bold string starts with ESC (
      {"\xfb"
       "Z",
       '\xfb', "Z"},
  };
  PrinterCodeTable codes;
  for (const Case& c : cases) {
    Replaced result = Replace(c.line, c.escape, codes);
    EXPECT_EQ(result.Exit, 88) << c.line;
    // The whole console text is compared, so the message and the listing must appear once, with
    // nothing before or after.
    EXPECT_EQ(result.Console, "\nMIVO printer code error found : " + c.letter + "\n" + Listing)
        << c.line;
  }
}

TEST(EscapeCodesTest, AControlStringIsReadOnceMoreButNeverEndlessly) {
  PrinterCodeTable codes;
  // ~1 becomes [~2], and the second reading turns that into [two].
  codes.ByKeyword("user1")->Value = "[~2]";
  codes.ByKeyword("user2")->Value = "two";
  codes.ByKeyword("user3")->Value = "~3~3";  // refers to itself
  EXPECT_EQ(Replace("a~1b", '~', codes).Text, "a[two]b");
  // The first reading gives ~3~3, the second replaces both and gives four codes. These stay in the
  // text as they are, with no third reading and no error.
  EXPECT_EQ(Replace("~3", '~', codes).Text, "~3~3~3~3");
}

}  // namespace
}  // namespace mivo::testing
