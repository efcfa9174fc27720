// A whole run: the option summary, refused settings, input and output failures, the setup
// and termination strings, and the output kept when a run is ended early.
#include "engine/run_job.h"

#include "tests/engine/job_harness.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

namespace mivo::testing {
namespace {

using RunJobTest = JobTest;

// A page of 66 lines takes 57 body lines, so 120 lines fill two pages and leave 6 for the third.
TEST_F(RunJobTest, SummaryAndResultWithTheDefaults) {
  JobSettings s;
  s.InputName = "report.txt";
  s.OutputName = "out.lst";
  Write("report.txt", NumberedLines(120));
  Outcome outcome = Run(s);
  EXPECT_EQ(outcome.Exit, 0);
  EXPECT_EQ(outcome.Console,
            "\nMIVO V4.0, Tarvenco, Lines - 66, cols - 80 /SH2 /SF1 /XH+ /XF+\n"
            " /N- /U+ /W+ /IF /AP- /EP\xfb\n"
            "Input : report.txt Output : out.lst Print-def : mivo.prt\n"
            " processed 120 lines, and 3 pages.\n");
}

// Sets values that show up in the summary and compares the whole text up to the result line. The
// second run covers the forms the first cannot show: /H+ instead of /SH3 once the standard header
// is off, and /F+ instead of /F-.
TEST_F(RunJobTest, SummaryShowsTheSettingsInForce) {
  JobSettings s = Plain();
  s.StandardHeader = true;
  s.HeaderFormat = 3;
  s.FooterOn = false;
  s.CenterHeader = true;
  s.LinesPerPage = 60;
  s.Columns = 132;
  s.LineNumbers = true;
  s.FormFeed = false;
  s.WrapLines = false;
  s.InputKind = 'C';
  s.AllowPrinterCodes = true;
  s.EscapeChar = '~';
  s.SetupString =
      "\x1b"
      "E";
  s.TerminationString =
      "\x1b"
      "E!";
  s.PrinterFileName = "laser.prt";
  Outcome outcome = Run(s, "");
  EXPECT_EQ(outcome.Console.substr(0, outcome.Console.find(" processed")),
            "\nMIVO V4.0, Tarvenco, Lines - 60, cols - 132 /SH3 /F- /XH+ /XF-\n"
            " /N+ /U- /W- /IC /AP+ /EP~ /SU\x1b"
            "E /TS\x1b"
            "E!\n"
            "Input : in.txt Output : out.lst Print-def : laser.prt\n");
  s.StandardHeader = false;
  s.FooterOn = true;
  outcome = Run(s, "");
  EXPECT_NE(outcome.Console.find(" /H+ /F+ "), std::string::npos);
}

TEST_F(RunJobTest, RefusesSettingsThatCannotMakePages) {
  struct Case {
    uint8_t lines, columns;
    bool numbers, wrap;
    std::string message;  // empty: the run goes ahead
  };
  // Each limit is tried from both sides. Ten lines pass and nine do not; the column limits count
  // only when wrapping, so 0 columns, or 6 with line numbers, pass without it. Wrapping needs 1
  // column, or 7 when lines are numbered.
  const std::vector<Case> cases = {
      {9, 80, false, true,
       "MIVO Error - 9 lines per page are too few: a page needs at least 10 lines (/L)\n"},
      {0, 80, false, true,
       "MIVO Error - 0 lines per page are too few: a page needs at least 10 lines (/L)\n"},
      {66, 0, false, true, "MIVO Error - wrapping lines needs at least 1 column (/C, /W)\n"},
      {66, 6, true, true,
       "MIVO Error - 6 columns are too few for wrapping numbered lines: at least 7 are needed (/C, "
       "/W, /N)\n"},
      {10, 80, false, true, ""},
      {66, 0, false, false, ""},
      {66, 6, true, false, ""},
      {66, 7, true, true, ""},
      {66, 1, false, true, ""},
  };
  for (const Case& c : cases) {
    JobSettings s = Plain();
    s.LinesPerPage = c.lines;
    s.Columns = c.columns;
    s.LineNumbers = c.numbers;
    s.WrapLines = c.wrap;
    Outcome outcome = Run(s, "text\n");
    if (c.message.empty()) {
      // The casts make the failure text show numbers; a uint8_t would be streamed as a character.
      EXPECT_EQ(outcome.Exit, 0) << int(c.lines) << " " << int(c.columns);
      EXPECT_TRUE(outcome.OutputExists);
    } else {
      EXPECT_EQ(outcome.Exit, 1) << c.message;
      // The message is the entire console text: the settings are refused before the summary is
      // printed.
      EXPECT_EQ(outcome.Console, c.message);
      EXPECT_FALSE(outcome.OutputExists);
    }
  }
}

TEST_F(RunJobTest, AnInputThatCannotBeOpenedEndsTheRunBeforeAnyOutput) {
  // The three names stand for a file that does not exist, an empty name and a directory. The
  // relative path works because the fixture makes the scratch folder the working folder.
  for (const char* name : {"missing.txt", "", "folder"}) {
    std::filesystem::create_directories("folder");
    JobSettings s = Plain();
    s.InputName = name;
    Outcome outcome = Run(s);
    EXPECT_EQ(outcome.Exit, 48) << name;
    EXPECT_FALSE(outcome.OutputExists) << name;
    const std::string message = std::string("Error opening ") + name + " .. Aborting\n";
    // Without this the subtraction below could wrap on a short text and make substr throw. Only
    // the end is compared, as other text may come before the message.
    ASSERT_GE(outcome.Console.size(), message.size());
    EXPECT_EQ(outcome.Console.substr(outcome.Console.size() - message.size()), message);
  }
}

TEST_F(RunJobTest, AnOutputThatCannotBeCreatedIsAnError) {
  std::filesystem::create_directories("folder");
  // The first name is an existing directory, the second lies in a folder that does not exist. The
  // input is good in both cases, so exit code 49 comes from the output.
  for (const char* name : {"folder", "no/such/dir/out.lst"}) {
    JobSettings s = Plain();
    s.OutputName = name;
    Outcome outcome = Run(s, "text\n");
    EXPECT_EQ(outcome.Exit, 49) << name;
    EXPECT_NE(
        outcome.Console.find(std::string("MIVO Error - output ") + name + " cannot be created"),
        std::string::npos)
        << outcome.Console;
    EXPECT_EQ(outcome.Console.find(" processed"), std::string::npos);
  }
}

TEST_F(RunJobTest, AnOutputThatCannotBeWrittenIsAnError) {
  JobSettings s = Plain();
  // On Linux this device opens normally but fails each write with a full-disk error, so the run
  // gets past creating the output and fails while writing it.
  s.OutputName = "/dev/full";
  Outcome outcome = Run(s, NumberedLines(5000));
  EXPECT_EQ(outcome.Exit, 49);
  EXPECT_NE(outcome.Console.find("MIVO Error - output /dev/full cannot be written"),
            std::string::npos)
      << outcome.Console;
  EXPECT_EQ(outcome.Console.find(" processed"), std::string::npos);
}

TEST_F(RunJobTest, SetupAndTerminationStringsBracketThePages) {
  JobSettings s = Plain();
  s.SetupString =
      "\x1b"
      "E";
  s.TerminationString =
      "\x1b"
      "E";
  Outcome outcome = Run(s, "x\n");
  // The setup string comes before the first header and the termination string after the last form
  // feed, so neither takes up a line of the page.
  EXPECT_EQ(outcome.Output,
            "\x1b"
            "E" +
                Page("H", {"x"}, "F") +
                "\x1b"
                "E");
}

TEST_F(RunJobTest, ABadCodeKeepsTheOutputWrittenBeforeIt) {
  JobSettings s = Plain();
  s.AllowPrinterCodes = true;
  s.EscapeChar = '~';
  s.TerminationString = "END";
  // The first line is good, the second has the unknown code x, the third must never be reached.
  // The output stops after the first line: no part of the bad line, no footer and no END, although
  // a termination string is set.
  Outcome outcome = Run(s, "~Bfine~b\nbad ~x here\nnever\n");
  EXPECT_EQ(outcome.Exit, 88);
  EXPECT_EQ(outcome.Output, "H\r\n\r\n\r\n\r\n\x1b(s3Bfine\x1b(s0B\r\n");
  EXPECT_NE(outcome.Console.find("\nMIVO printer code error found : x\n"), std::string::npos);
  EXPECT_EQ(outcome.Console.find(" processed"), std::string::npos);
}

// The cut counts the characters as typed, two for each code, and the replacement comes later. In
// abcd~Befgh with 5 columns the cut would fall between ~ and B, so the first part takes the whole
// code and the next starts at e. Without wrapping the rest is dropped. In abc~Bdefgh the code ends
// exactly at column 5 and nothing has to move.
TEST_F(RunJobTest, CodesAreReplacedAfterTheCutAndStayWhole) {
  struct Case {
    std::string line;
    uint8_t columns;
    bool wrap;
    std::vector<std::string> body;
  };
  const std::string bold = "\x1b(s3B", boldEnd = "\x1b(s0B";
  const std::vector<Case> cases = {
      // Four codes in 12 columns: 12 - 8 visible characters.
      {"~Ba~bb~Bc~bd", 12, true, {bold + "a" + boldEnd + "b" + bold + "c" + boldEnd + "d"}},
      // A code across the cut goes whole to the first part.
      {"abcd~Befgh", 5, true, {"abcd" + bold, "efgh"}},
      {"abcd~Befgh", 5, false, {"abcd" + bold}},
      {"abc~Bdefgh", 5, true, {"abc" + bold, "defgh"}},
      {"a~~", 2, true, {}},  // ~~ is the code of letter ~: an error
  };
  for (const Case& c : cases) {
    JobSettings s = Plain();
    s.AllowPrinterCodes = true;
    s.EscapeChar = '~';
    s.Columns = c.columns;
    s.WrapLines = c.wrap;
    s.HeaderOn = false;
    Outcome outcome = Run(s, c.line + "\n");
    // An empty body marks a case that must end with the printer code error.
    if (c.body.empty()) {
      EXPECT_EQ(outcome.Exit, 88) << c.line;
      continue;
    }
    // With the header off, its line and the three after it are blank. Only the start of the output
    // is compared, which leaves out the filler lines and the footer.
    std::string expected = "\r\n\r\n\r\n\r\n";
    for (const std::string& line : c.body) expected += line + "\r\n";
    EXPECT_EQ(outcome.Output.substr(0, expected.size()), expected) << c.line;
  }
}

TEST_F(RunJobTest, WithoutSubstitutionTheEscapeCharacterIsText) {
  JobSettings s = Plain();
  s.EscapeChar = '~';
  // With substitution on, ~x would end the run as an unknown code; here it is printed as it
  // stands.
  Outcome outcome = Run(s, "~Bnot bold~x\n");
  EXPECT_EQ(outcome.Output, Page("H", {"~Bnot bold~x"}, "F"));
}

TEST_F(RunJobTest, APrinterFileIsReadBeforeTheSummary) {
  JobSettings s = Plain();
  s.UsePrinterFile = true;
  s.PrinterFileName = "my.prt";
  s.AllowPrinterCodes = true;
  s.EscapeChar = '~';
  // Only boldStart is redefined, so ~B gives the new value while ~b still gives the built-in one.
  Write("my.prt", "boldStart          <b>\r\n");
  Outcome outcome = Run(s, "~Bx~b\n");
  EXPECT_EQ(outcome.Output, Page("H", {"<b>x\x1b(s0B"}, "F"));

  s.PrinterFileName = "missing.prt";
  outcome = Run(s, "x\n");
  EXPECT_EQ(outcome.Exit, 90);
  // The error is all the console shows, which proves that the file is read before the summary is
  // printed.
  EXPECT_EQ(outcome.Console, "MIVO Error - Can not open printer definition file\n");
  EXPECT_FALSE(outcome.OutputExists);
}

TEST_F(RunJobTest, AnOutputThatIsAFileTheRunReadsIsRefusedBeforeItIsCreated) {
  Write("my.prt", "boldStart          <b>\r\n");
  Write("my.opt", "/L60\r\n");
  // Together with ./my.opt below, the links give the same files other names, so comparing names as
  // text would not find the clash.
  std::filesystem::create_symlink("my.prt", "link.prt");
  std::filesystem::create_hard_link("my.opt", "hard.opt");
  struct Case {
    std::string output;
    bool usePrinterFile;
    std::string message;
  };
  const Case cases[] = {
      {"my.prt", true, "MIVO Error - output my.prt is the printer definition file"},
      {"link.prt", true, "MIVO Error - output link.prt is the printer definition file"},
      {"./my.opt", false, "MIVO Error - output ./my.opt is the option file my.opt"},
      {"hard.opt", false, "MIVO Error - output hard.opt is the option file my.opt"},
  };
  for (const Case& c : cases) {
    JobSettings s = Plain();
    s.OutputName = c.output;
    s.UsePrinterFile = c.usePrinterFile;
    s.PrinterFileName = "my.prt";
    Write("in.txt", "text\n");
    // The vector is spelled out because a bare list of two literals could also build a
    // std::string, making the call ambiguous. my.opt stands second, after a file that does not
    // exist, so the search must go on past the first entry.
    Outcome outcome = Run(s, std::vector<std::string>{"other.opt", "my.opt"});
    EXPECT_EQ(outcome.Exit, 49) << c.output;
    EXPECT_NE(outcome.Console.find(c.message), std::string::npos) << outcome.Console;
    // Unchanged contents show that the refusal comes before the output is opened, which would have
    // emptied the file.
    EXPECT_EQ(Read("my.prt"), "boldStart          <b>\r\n");
    EXPECT_EQ(Read("my.opt"), "/L60\r\n");
  }
  // A printer definition file that is not read may be overwritten like any file.
  JobSettings s = Plain();
  s.OutputName = "my.prt";
  s.PrinterFileName = "my.prt";
  EXPECT_EQ(Run(s, "text\n").Exit, 0);
}

TEST_F(RunJobTest, ASourceDateEpochThatIsNoDateEndsTheRunBeforeAnything) {
  ::setenv("SOURCE_DATE_EPOCH", "1993-03-21", 1);
  // The changed variable stays set for the process until SetUp of the next test on this fixture
  // puts the fixed date back.
  Outcome outcome = Run(Plain(), "text\n");
  EXPECT_EQ(outcome.Exit, 1);
  EXPECT_EQ(
      outcome.Console,
      "MIVO Error - SOURCE_DATE_EPOCH=1993-03-21 is not a whole number of seconds that can be "
      "made a date\n");
  EXPECT_FALSE(outcome.OutputExists);
}

// A TCP connection on the loopback that delivers `data` and is then reset by its peer:
// reading it gives the data, then fails with ECONNRESET.
int ResetConnection(const std::string& data) {
  // Both ends are set up in one thread: the listen backlog lets connect finish before accept is
  // called. The port is left at 0 for the system to choose, and getsockname reads it back for
  // connect. The caller owns the returned descriptor.
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  auto* any = reinterpret_cast<sockaddr*>(&address);
  // EXPECT is used because the ASSERT macros return without a value, which a function returning
  // int does not allow. A failed step is therefore reported, but the function goes on.
  EXPECT_EQ(::bind(listener, any, length), 0);
  EXPECT_EQ(::listen(listener, 1), 0);
  EXPECT_EQ(::getsockname(listener, any, &length), 0);
  int client = ::socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_EQ(::connect(client, any, length), 0);
  int server = ::accept(listener, nullptr, nullptr);
  EXPECT_EQ(::write(server, data.data(), data.size()), static_cast<ssize_t>(data.size()));
  // Lingering switched on with a time of zero makes close send a reset instead of the normal end
  // of the connection, which the reader would take for end of input.
  linger reset{1, 0};
  ::setsockopt(server, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  ::close(server);
  ::close(listener);
  return client;
}

TEST_F(RunJobTest, AnInputThatBreaksOffIsReportedNotTakenForItsEnd) {
  // The job reads standard input when the input name is -, so the connection takes its place for
  // the run. The saved copy is put back before the checks.
  int saved = ::dup(STDIN_FILENO);
  int connection = ResetConnection("first\r\nsecond\r\n");
  ::dup2(connection, STDIN_FILENO);
  ::close(connection);
  JobSettings s = Plain();
  s.InputName = "-";
  Outcome outcome = Run(s);
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  EXPECT_EQ(outcome.Exit, 48);
  EXPECT_NE(outcome.Console.find("MIVO Error - input - cannot be read to its end: "
                                 "Connection reset by peer\n"),
            std::string::npos)
      << outcome.Console;
  EXPECT_EQ(outcome.Console.find(" processed"), std::string::npos);
  // The page breaks off after the lines received: no filler, footer or form feed follows.
  EXPECT_EQ(outcome.Output, "H\r\n\r\n\r\n\r\nfirst\r\nsecond\r\n");  // what came is kept
}

// Sixty lines make two pages, so a page count carried over from the first run would show in the
// second one's header. The last check fixes the starting number at 1.
TEST_F(RunJobTest, EachRunStartsAfresh) {
  JobSettings s = Plain();
  s.StandardHeader = true;
  Outcome first = Run(s, NumberedLines(60));
  Outcome second = Run(s, NumberedLines(60));
  EXPECT_EQ(first.Output, second.Output);
  EXPECT_EQ(first.Output.substr(0, first.Output.find("\r\n")), "-    1 -");
}

}  // namespace
}  // namespace mivo::testing
