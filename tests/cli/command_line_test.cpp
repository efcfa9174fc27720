// The command line and option files applied to the settings.
#include "cli/command_line.h"

#include "base/program_exit.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>

namespace mivo {
namespace {

// Keeps the console output as one string for the tests to search. The using declaration is needed
// because the override below would otherwise hide the base's other overloads of Console.
class Collecting : public ConsoleReporter {
 public:
  using ConsoleReporter::Console;
  void Console(const Message& text) override { Text += text.Bytes(); }
  std::string Text;
};

// What one parse left behind. Settings starts from the record's defaults and also holds the
// options applied before an early exit.
struct Parsed {
  JobSettings Settings;
  int Exit = 0;  // 0 when the parser returned
  std::string Console;
};

// Runs the parser on fresh settings and turns a ProgramExit into a plain exit code. The settings
// go in by reference and live outside the try block, so what was applied before the exception
// stays visible.
Parsed Parse(const std::vector<std::string>& arguments) {
  Parsed parsed;
  Collecting reporter;
  try {
    ParseCommandLine(arguments, parsed.Settings, reporter);
  } catch (const ProgramExit& exit) {
    parsed.Exit = exit.Code;
  }
  parsed.Console = reporter.Text;
  return parsed;
}

// The exit code alone does not tell the usage screen: the help screen also ends with 1, so the
// text is looked for as well.
bool IsUsage(const Parsed& parsed) {
  return parsed.Exit == 1 && parsed.Console.find("\nusage: MIVO") != std::string::npos;
}

TEST(CommandLineTest, FileNamesAndDefaults) {
  Parsed p = Parse({"report.txt"});
  EXPECT_EQ(p.Exit, 0);
  EXPECT_EQ(p.Settings.InputName, "report.txt");
  EXPECT_EQ(p.Settings.OutputName, "PRN");
  EXPECT_EQ(p.Settings.LinesPerPage, 66);

  // Both '/' and '-' start an option, and the letter may be in either case.
  p = Parse({"/L60", "-c132", "report.txt", "out.lst"});
  EXPECT_EQ(p.Exit, 0);
  EXPECT_EQ(p.Settings.LinesPerPage, 60);
  EXPECT_EQ(p.Settings.Columns, 132);
  EXPECT_EQ(p.Settings.OutputName, "out.lst");
}

// Each row is parsed on its own from the defaults, with its options applied from left to right.
TEST(CommandLineTest, OptionsChangeTheSettings) {
  struct Case {
    std::vector<std::string> options;
    std::function<bool(const JobSettings&)> holds;
    const char* what;
  };
  using S = const JobSettings&;
  // Numbers are cut to the width of their field rather than refused: 300 is 256 + 44, so 44 lines
  // remain, and 65537 leaves page 1. A malformed page number becomes 0, while a malformed /L or /C
  // shows the usage screen. A header format outside the known ones, such as 0 or 4, falls back to
  // 1.
  const std::vector<Case> cases = {
      {{"/L300"}, [](S s) { return s.LinesPerPage == 44; }, "300 keeps its low 8 bits"},
      {{"/L256"}, [](S s) { return s.LinesPerPage == 0; }, "256 is 0"},
      {{"/L 60"}, [](S s) { return s.LinesPerPage == 60; }, "leading blanks"},
      {{"/L+61"}, [](S s) { return s.LinesPerPage == 61; }, "a sign"},
      {{"/C-1"}, [](S s) { return s.Columns == 255; }, "a negative number wraps"},
      {{"/SH"}, [](S s) { return s.HeaderFormat == 1 && s.HeaderOn && s.StandardHeader; }, "/SH"},
      {{"/SH0"}, [](S s) { return s.HeaderFormat == 1; }, "/SH0"},
      {{"/SH4"}, [](S s) { return s.HeaderFormat == 1; }, "/SH4"},
      {{"/sh3"}, [](S s) { return s.HeaderFormat == 3; }, "lower case"},
      {{"/SF2"}, [](S s) { return s.FooterFormat == 2 && s.FooterOn && s.StandardFooter; }, "/SF2"},
      {{"/SH2", "/H+Title"},
       [](S s) {
         // /H+ turns the standard header off but leaves the format number from /SH2 alone; a later
         // plain /SH sets it back to 1.
         return s.HeaderOn && !s.StandardHeader && s.HeaderText == "Title" && s.HeaderFormat == 2;
       },
       "a user header keeps the format"},
      {{"/SH2", "/H+Title", "/SH"},
       [](S s) { return s.StandardHeader && s.HeaderFormat == 1; },
       "/SH again"},
      {{"/H-", "/SH"}, [](S s) { return s.HeaderOn && s.StandardHeader; }, "/H- then /SH"},
      {{"/H+x", "/H-"},
       [](S s) { return !s.HeaderOn && !s.StandardHeader && s.HeaderText == "x"; },
       "/H-"},
      {{"/H+"}, [](S s) { return s.HeaderOn && s.HeaderText.empty(); }, "an empty header"},
      {{"/F+Foot", "/F-"}, [](S s) { return !s.FooterOn && s.FooterText == "Foot"; }, "/F"},
      {{"/XH-", "/xf-"}, [](S s) { return !s.CenterHeader && !s.CenterFooter; }, "/X"},
      {{"/PS3", "/PE5"}, [](S s) { return s.FirstPage == 3 && s.LastPage == 5; }, "range"},
      {{"/PSabc"}, [](S s) { return s.FirstPage == 0; }, "a malformed page is 0"},
      {{"/PE"}, [](S s) { return s.LastPage == 0; }, "a missing page is 0"},
      {{"/PS-1"}, [](S s) { return s.FirstPage == 65535; }, "low 16 bits"},
      {{"/PS65537"}, [](S s) { return s.FirstPage == 1; }, "low 16 bits"},
      {{"/PFlaser.prt"},
       [](S s) { return s.UsePrinterFile && s.PrinterFileName == "laser.prt"; },
       "/PF"},
      {{"/N+", "/U-", "/W-"},
       [](S s) { return s.LineNumbers && !s.FormFeed && !s.WrapLines; },
       "flags"},
      {{"/ic"}, [](S s) { return s.InputKind == 'C'; }, "/ic"},
      {{"/IC", "/IF"}, [](S s) { return s.InputKind == 'F'; }, "/IF"},
      {{"/ap+"}, [](S s) { return s.AllowPrinterCodes; }, "/AP+"},
      {{"/EP~"}, [](S s) { return s.EscapeChar == '~'; }, "/EP"},
      {{"/SU\x1b"
        "E",
        "/TS\x1b"
        "E"},
       [](S s) {
         // The literal is split because E is a hexadecimal digit: written together, it would be
         // read as part of the \x escape.
         return s.SetupString ==
                    "\x1b"
                    "E" &&
                s.TerminationString ==
                    "\x1b"
                    "E";
       },
       "strings"},
      {{"/SU"}, [](S s) { return s.SetupString.empty(); }, "an empty setup string"},
      {{"/H+" + std::string(300, 'h'), "/F+" + std::string(400, 'f')},
       [](S s) { return s.HeaderText.size() == 300 && s.FooterText.size() == 400; },
       "headers and footers are whole"},
      {{"/SU" + std::string(300, 's')},
       [](S s) { return s.SetupString.size() == 255; },
       "strings keep 255"},
      {{"/PF" + std::string(300, 'p')},
       [](S s) { return s.PrinterFileName.size() == 300; },
       "names are whole"},
      {{"/Z", "/K+", "/"},
       [](S s) { return s.LinesPerPage == 66 && s.HeaderOn; },
       "ignored letters"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.options;
    // Without an input name even correct options would end in the usage screen.
    arguments.push_back("in.txt");
    Parsed p = Parse(arguments);
    EXPECT_EQ(p.Exit, 0) << c.what;
    EXPECT_TRUE(c.holds(p.Settings)) << c.what;
  }
}

// These letters are known, but what follows them is missing or wrong; unknown letters such as /Z
// are ignored instead. A blank is accepted before a number but not after it, and /EP needs its
// character where /SU may be empty.
TEST(CommandLineTest, MalformedOptionsShowTheUsageScreen) {
  for (const char* option :
       {"/L",  "/L6x", "/L60 ", "/Lx", "/C",   "/C-",  "/N", "/N*", "/U",   "/U1", "/W",   "/Wx",
        "/IX", "/I",   "/S",    "/SX", "/H",   "/Hx",  "/F", "/F*", "/X",   "/XH", "/XHx", "/XZ+",
        "/P",  "/PX",  "/A",    "/AP", "/APx", "/AX+", "/E", "/EP", "/EX~", "/T",  "/TX"}) {
    // The file name is valid, so only the option can cause the usage screen.
    Parsed p = Parse({option, "in.txt"});
    EXPECT_TRUE(IsUsage(p)) << option;
  }
}

// In turn: no arguments, options without a file name, a third file name, and option files that
// cannot be read, the last with an empty name.
TEST(CommandLineTest, ArgumentErrorsShowTheUsageScreen) {
  EXPECT_TRUE(IsUsage(Parse({})));
  EXPECT_TRUE(IsUsage(Parse({"/L60", "/N+"})));
  EXPECT_TRUE(IsUsage(Parse({"a", "b", "c"})));
  EXPECT_TRUE(IsUsage(Parse({"in.txt", "@no-such-file.opt"})));
  EXPECT_TRUE(IsUsage(Parse({"in.txt", "@"})));
}

// The malformed /L6x would show the usage screen if it were reached; /? exits before it, and the
// unknown /Q ahead of it is ignored.
TEST(CommandLineTest, HelpStopsTheParser) {
  Parsed p = Parse({"/Q", "/?", "/L6x"});
  EXPECT_EQ(p.Exit, 1);
  EXPECT_NE(p.Console.find("MIVO is a text file formatter"), std::string::npos);
  EXPECT_EQ(p.Console.find("usage:"), std::string::npos);
}

// The limit of 255 bytes on setup strings does not apply to file names.
TEST(CommandLineTest, FileNamesAreNotCut) {
  const std::string input(300, 'i'), output(400, 'o');
  Parsed p = Parse({input, output});
  EXPECT_EQ(p.Settings.InputName, input);
  EXPECT_EQ(p.Settings.OutputName, output);
}

// The empty argument takes the place of the input name, so "out" becomes the output name and not
// the input.
TEST(CommandLineTest, AnEmptyArgumentIsAFileName) {
  Parsed p = Parse({"", "out"});
  EXPECT_EQ(p.Exit, 0);
  EXPECT_EQ(p.Settings.InputName, "");
  EXPECT_EQ(p.Settings.OutputName, "out");
}

// A second slash turns even "/n+/" into a path, though it begins like /N+. The options that take a
// text (/PF, /H+, /F+, /SU, /TS) keep their slashes. An argument led by '-' stays an option with a
// slash in it, but a lone '-' is a file name.
TEST(CommandLineTest, ASlashAfterTheFirstMakesAPathUnlessTheOptionTakesAText) {
  struct Case {
    std::string argument;
    bool fileName;  // else an option
  };
  const Case cases[] = {
      {"/home/me/report.txt", true},
      {"/srv/out/report.lst", true},
      {"/n+/", true},
      {"/rest/notes.txt", true},
      {"/hx/y", true},
      {"-", true},
      {"/PFprinters/hp.prt", false},
      {"/pfa/b", false},
      {"/H+a/b", false},
      {"/h+/", false},
      {"/F+1/2", false},
      {"/SUa/b", false},
      {"/tsx/y", false},
      {"/N+", false},
      {"-d/x", false},
      {"/", false},
      {"--", false},
  };
  for (const Case& c : cases) {
    Parsed p = Parse({"in.txt", c.argument});
    EXPECT_EQ(p.Exit, 0) << c.argument;
    // As the second file name the argument becomes the output; taken as an option it leaves the
    // default PRN.
    EXPECT_EQ(p.Settings.OutputName, c.fileName ? c.argument : "PRN") << c.argument;
  }
  Parsed p = Parse({"/rest/notes.txt", "other.lst", "NUL"});
  EXPECT_TRUE(IsUsage(p));  // three file names, not a path ignored as an option
}

// OutputNameIn picks the second file name by the same rule for paths, without judging options: the
// malformed /L6x does not stop it and a third name does not matter. With fewer than two names the
// result is empty.
TEST(CommandLineTest, TheOutputNameIsKnownBeforeTheParse) {
  const struct {
    std::vector<std::string> arguments;
    std::string output;
  } cases[] = {
      {{"in.txt", "/L6x", "-"}, "-"},
      {{"/N+", "@a.opt", "in.txt", "/PFa/b", "/srv/out.lst", "third"}, "/srv/out.lst"},
      {{"-", "CON"}, "CON"},
      {{"in.txt", "/H+a/b"}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OutputNameIn(c.arguments), c.output) << c.output;
}

// Gives each test one option file. The process id and the test's name are in the file name, so
// tests running side by side do not overwrite each other's file.
class OptionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::filesystem::temp_directory_path() /
            ("mivo-options-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".opt");
  }
  void TearDown() override { std::filesystem::remove(path_); }
  // The temporary stream closes at the end of its statement, so the bytes are in the file before
  // the parser opens it. Binary mode keeps CR LF as written; a second call in a test replaces the
  // content.
  std::string Write(const std::string& content) {
    std::ofstream(path_, std::ios::binary) << content;
    return "@" + path_.string();
  }
  std::filesystem::path path_;
};

// Lines may end in CR LF or LF alone, and an empty line is skipped.
TEST_F(OptionFileTest, EveryLineIsAnOption) {
  Parsed p = Parse({"in.txt", Write("/H+Monthly report\r\n\r\n/XH-\n-L60\n")});
  EXPECT_EQ(p.Exit, 0);
  EXPECT_EQ(p.Settings.HeaderText, "Monthly report");
  EXPECT_FALSE(p.Settings.CenterHeader);
  EXPECT_EQ(p.Settings.LinesPerPage, 60);
}

// In an option file the first character of a line is passed over whatever it is here: 'r', 'o' and
// 'x' serve as well as '/'. So a file name on a line is taken for an option, never for a file.
TEST_F(OptionFileTest, ALineIsReadByTheTableAsItStands) {
  Parsed p = Parse({"in.txt", Write("report.txt\n")});  // /E with P and o
  EXPECT_EQ(p.Exit, 0);
  EXPECT_EQ(p.Settings.InputName, "in.txt");
  EXPECT_EQ(p.Settings.EscapeChar, 'o');
  EXPECT_TRUE(IsUsage(Parse({"in.txt", Write("out.txt\n")})));  // a malformed /U
  // The blank before the line end belongs to the setup string and must not be trimmed.
  p = Parse({"in.txt", Write("xSU\x1b"
                             "E with blanks \n")});
  EXPECT_EQ(p.Settings.SetupString,
            "\x1b"
            "E with blanks ");
}

// The paths come back without the '@', in reading order, and a file given twice is listed twice.
TEST_F(OptionFileTest, TheParserNamesTheOptionFilesItRead) {
  std::string file = Write("/L50\n");
  JobSettings settings;
  Collecting reporter;
  EXPECT_EQ(ParseCommandLine({file, "in.txt", file, "out"}, settings, reporter),
            (std::vector<std::string>{path_.string(), path_.string()}));
  EXPECT_TRUE(ParseCommandLine({"in.txt"}, settings, reporter).empty());
}

// A file's lines take effect at its place among the arguments: /L40 before the file loses to its
// /L50, and /L40 after it wins.
TEST_F(OptionFileTest, OptionsApplyFromLeftToRight) {
  std::string file = Write("/L50\n/N+\n");
  Parsed p = Parse({"/L40", file, "in.txt", "/N-"});
  EXPECT_EQ(p.Settings.LinesPerPage, 50);
  EXPECT_FALSE(p.Settings.LineNumbers);
  p = Parse({file, "/L40", "in.txt"});
  EXPECT_EQ(p.Settings.LinesPerPage, 40);
}

// Nothing is rolled back: /L55 stays applied, and /L44 after the bad line is not reached.
TEST_F(OptionFileTest, AnErrorInTheFileShowsTheUsageScreen) {
  Parsed p = Parse({"in.txt", Write("/L55\n/N*\n/L44\n")});
  EXPECT_TRUE(IsUsage(p));
  EXPECT_EQ(p.Settings.LinesPerPage, 55);  // applied up to the bad line
}

}  // namespace
}  // namespace mivo
