// Reading the printer definition file into the printer code table.
#include "engine/printer_file.h"

#include "base/program_exit.h"
#include "tests/engine/job_harness.h"

namespace mivo::testing {
namespace {

// Reads definition files into the inherited `codes` and keeps the console text in `reporter`.
// ReadNamed clears the text before each read but not the table, so values add up over several
// reads until a test assigns a new table.
class PrinterFileTest : public JobTest {
 protected:
  // Reads `content` as the file mivo.prt; returns the exit code (0 when it returned).
  int ReadFile(const std::string& content) {
    Write("mivo.prt", content);
    return ReadNamed("mivo.prt");
  }
  int ReadNamed(const std::string& name) {
    reporter.Text.clear();
    try {
      ReadPrinterFile(name, codes, reporter);
    } catch (const ProgramExit& exit) {
      return exit.Code;
    }
    return 0;
  }
  // The keyword must be one the table knows: the result of the lookup is dereferenced unchecked.
  std::string Value(const char* keyword) { return codes.ByKeyword(keyword)->Value; }

  CapturingReporter reporter;
};

// A definition line: the keyword, spaces up to column 20, the value.
std::string Line(const std::string& keyword, const std::string& value) {
  // The keyword may have at most 19 characters, as the unsigned subtraction would wrap beyond
  // that. For boldStart, 9 characters and 10 spaces put the value at index 19, which is column 20.
  return keyword + std::string(19 - keyword.size(), ' ') + value + "\r\n";
}

TEST_F(PrinterFileTest, SetsTheEntriesItNames) {
  const PrinterCodeTable builtIn;
  ASSERT_EQ(ReadFile("underLineStart     \x1b-1\r\n"), 0);
  EXPECT_EQ(Value("underLineStart"), "\x1b-1");
  // Entry 0 is left out as the one the file sets, so this relies on underLineStart being first in
  // the table.
  for (std::size_t i = 1; i < PrinterCodeTable::Size; ++i)
    EXPECT_EQ(codes.Entries()[i].Value, builtIn.Entries()[i].Value);
}

TEST_F(PrinterFileTest, ValuesStandFromColumnTwenty) {
  struct Case {
    std::string content;
    const char* keyword;
    std::string value;
  };
  // A value is cut at 30 characters, and its trailing spaces are kept. In the user3 line the text
  // up to column 19 is skipped, whatever it says.
  const std::vector<Case> cases = {
      {Line("boldStart", "\x1b(s7B"), "boldStart", "\x1b(s7B"},
      {Line("boldEnd", std::string(40, 'v')), "boldEnd", std::string(30, 'v')},
      {"user1\r\n", "user1", ""},      // no space, no value
      {"user2 short\n", "user2", ""},  // shorter than 20 characters
      {"user3 ignored here x value with spaces \n", "user3", "x value with spaces "},
      {Line("user4", "one") + Line("user4", "two"), "user4", "two"},  // the later line wins
      {Line("italicEnd", "A") + Line("condensedEnd", "B"), "italicEnd", "A"},
  };
  for (const Case& c : cases) {
    // A fresh table for each case keeps a value set by an earlier one from passing for this one's.
    codes = PrinterCodeTable();
    ASSERT_EQ(ReadFile(c.content), 0) << c.content;
    EXPECT_EQ(Value(c.keyword), c.value) << c.content;
  }
  // The table still holds the last case, so this checks its second line; uprightStart, which that
  // file does not name, has its built-in value.
  EXPECT_EQ(Value("condensedEnd"), "B");
  EXPECT_EQ(Value("uprightStart"), "\x1b(s0S");
}

TEST_F(PrinterFileTest, AnEmptyFileChangesNothing) {
  ASSERT_EQ(ReadFile(""), 0);
  EXPECT_EQ(Value("boldStart"), "\x1b(s3B");
}

TEST_F(PrinterFileTest, AnUnknownKeywordIsAFormatError) {
  struct Case {
    std::string content;
    std::string keyword;
  };
  const std::vector<Case> cases = {
      {Line("boldstart", "x"), "boldstart"},
      {Line("user1", "kept") + "\r\n" + Line("user2", "x"), ""},  // an empty line
      {"# comment\n", "#"},
  };
  // The table is not reset here, because the check after the loop looks for the user1 value stored
  // by the second case.
  for (const Case& c : cases) {
    EXPECT_EQ(ReadFile(c.content), 91);
    EXPECT_EQ(reporter.Text,
              "MIVO Error - printer definition file format error\n"
              "           - unrecognized option - " +
                  c.keyword +
                  "\n"
                  "           - in printer file     - mivo.prt\n");
  }
  EXPECT_EQ(Value("user1"), "kept");  // stored before the bad line
}

TEST_F(PrinterFileTest, AFileThatCannotBeOpened) {
  EXPECT_EQ(ReadNamed("missing.prt"), 90);
  EXPECT_EQ(reporter.Text, "MIVO Error - Can not open printer definition file\n");
  EXPECT_EQ(ReadNamed(""), 90);
}

}  // namespace
}  // namespace mivo::testing
