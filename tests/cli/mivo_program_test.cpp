// The built mivo program run as a user runs it, in a fresh folder holding the fixtures:
// its standard output, exit code and output bytes compared with golden files.
// MIVO_UPDATE_GOLDEN=1 writes the golden files from the program instead.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Case {
  std::string Name;
  std::vector<std::string> Arguments;
  int Exit;
  bool WritesOutput;  // out.lst (or the named output) exists afterwards and has a golden
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.Name; }

const std::vector<Case> Cases = {
    // Screens and argument errors.
    {"no_arguments", {}, 1, false},
    {"help", {"/?"}, 1, false},
    {"help_after_ignored_option", {"/Z", "/?", "short.txt", "out.lst"}, 1, false},
    {"only_options", {"/L60", "/N+"}, 1, false},
    {"third_file_name", {"short.txt", "out.lst", "extra"}, 1, false},
    {"missing_option_file", {"short.txt", "out.lst", "@missing.opt"}, 1, false},
    {"bad_option_in_file", {"short.txt", "out.lst", "@bad.opt"}, 1, false},
    {"malformed_option", {"short.txt", "out.lst", "/N*"}, 1, false},
    {"escape_without_character", {"short.txt", "out.lst", "/EP"}, 1, false},
    // Documents.
    {"default_report", {"report.txt", "out.lst"}, 0, true},
    {"numbered_without_form_feeds", {"report.txt", "out.lst", "/N+", "/U-"}, 0, true},
    {"header_format_3_no_footer", {"short.txt", "out.lst", "/SH3", "/F-"}, 0, true},
    {"empty_input", {"empty.txt", "out.lst"}, 0, true},
    {"long_lines_wrapped_and_numbered", {"long.txt", "out.lst", "/N+"}, 0, true},
    {"long_lines_cut", {"long.txt", "out.lst", "/W-", "/L20", "/c40"}, 0, true},
    {"page_range", {"report.txt", "out.lst", "/PS2", "/PE2"}, 0, true},
    {"first_page_beyond_reach", {"report.txt", "out.lst", "/PS-1"}, 0, true},
    {"option_file", {"@monthly.opt", "short.txt", "out.lst"}, 0, true},
    {"setup_and_termination_strings",
     {"short.txt", "out.lst", "@strings.opt", "/U-", "/L12"},
     0,
     true},
    {"printer_codes", {"codes.txt", "out.lst", "/AP+", "/EP~"}, 0, true},
    {"printer_codes_off", {"codes.txt", "out.lst", "/EP~"}, 0, true},
    {"default_escape_character", {"codes251.txt", "out.lst", "/AP+"}, 0, true},
    {"printer_file", {"codes.txt", "out.lst", "/AP+", "/EP~", "/PFlaser.prt"}, 0, true},
    {"command_file", {"list.cmd", "out.lst", "/IC", "/SH3", "/N+", "/L30"}, 0, true},
    {"refusal_judged_after_all_options", {"short.txt", "out.lst", "/L9", "/L60"}, 0, true},
    // Failures.
    {"printer_file_missing", {"codes.txt", "out.lst", "/PFmissing.prt"}, 90, false},
    {"printer_file_format_error", {"codes.txt", "out.lst", "/PFbad.prt"}, 91, false},
    {"bad_printer_code", {"badcode.txt", "out.lst", "/AP+", "/EP~", "/TSEND"}, 88, true},
    {"input_missing", {"missing.txt", "out.lst"}, 48, false},
    {"input_name_empty", {"", "out.lst"}, 48, false},
    {"command_file_missing", {"missing.cmd", "out.lst", "/IC"}, 48, false},
    {"too_few_lines", {"short.txt", "out.lst", "/L9"}, 1, false},
    {"too_few_columns_for_numbers", {"short.txt", "out.lst", "/C6", "/N+"}, 1, false},
    {"no_columns_for_wrapping", {"short.txt", "out.lst", "/C0"}, 1, false},
    {"output_is_a_folder", {"short.txt", "folder"}, 49, false},
    // UTF-8 text is measured in characters; code page 437 and broken UTF-8 in bytes.
    {"utf8_wrapped", {"utf8.txt", "out.lst", "/C20", "/L30"}, 0, true},
    {"utf8_cut", {"utf8.txt", "out.lst", "/W-", "/C13", "/L30"}, 0, true},
    {"utf8_numbered", {"utf8.txt", "out.lst", "/N+", "/C17", "/L40", "/U-"}, 0, true},
    {"utf8_centred_header_and_footer",
     {"short.txt", "out.lst", "/H+Größe – 日本語", "/F+Cafe\u0301 ☕", "/C40", "/L12"},
     0,
     true},
    {"cp437_text", {"cp437.txt", "out.lst", "/C20", "/L30"}, 0, true},
    {"invalid_utf8", {"invalid_utf8.txt", "out.lst", "/C15", "/L30"}, 0, true},
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs the program in `dir`; returns its exit code.
int RunProgram(const fs::path& dir, const std::vector<std::string>& arguments) {
  pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    int out = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = ::open("/dev/null", O_RDONLY);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> argv{const_cast<char*>(MIVO_PROGRAM)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::setenv("SOURCE_DATE_EPOCH", "732672000", 1);  // Sunday 21 March 1993
    // The C locale: the messages keep their bytes, the byte 251 of the summary among them.
    ::setenv("LC_ALL", "C", 1);
    ::execv(MIVO_PROGRAM, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class MivoProgramTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("mivo-program-" + std::to_string(::getpid()) + "-" + GetParam().Name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "folder");
    fs::copy(MIVO_FIXTURES, dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Compares `actual` with the golden file, or writes it in update mode.
  void ExpectGolden(const std::string& file, const std::string& actual) {
    fs::path golden = fs::path(MIVO_GOLDEN) / file;
    if (std::getenv("MIVO_UPDATE_GOLDEN")) {
      WriteFile(golden, actual);
      return;
    }
    ASSERT_TRUE(fs::exists(golden)) << golden;
    EXPECT_EQ(actual, ReadFile(golden)) << file;
  }

  fs::path dir_;
};

TEST_P(MivoProgramTest, MatchesGolden) {
  const Case& c = GetParam();
  std::vector<fs::path> before;
  for (const auto& entry : fs::directory_iterator(dir_)) before.push_back(entry.path().filename());

  EXPECT_EQ(RunProgram(dir_, c.Arguments), c.Exit);
  EXPECT_EQ(ReadFile(dir_ / "stderr.txt"), "");  // messages go to standard output only
  ExpectGolden(c.Name + ".stdout", ReadFile(dir_ / "stdout.txt"));
  if (c.WritesOutput) {
    ASSERT_TRUE(fs::exists(dir_ / "out.lst"));
    ExpectGolden(c.Name + ".lst", ReadFile(dir_ / "out.lst"));
  }
  // The program creates no file other than its output.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    fs::path name = entry.path().filename();
    if (name == "stdout.txt" || name == "stderr.txt" || (c.WritesOutput && name == "out.lst"))
      continue;
    EXPECT_NE(std::find(before.begin(), before.end(), name), before.end()) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MivoProgramTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& test) {
                           return test.param.Name;
                         });

// The characters of a UTF-8 file, decoded by iconv; fails when the file is not UTF-8.
std::u32string Utf8File(const fs::path& path) {
  const fs::path decoded = path.string() + ".utf32";
  const std::string command =
      "iconv -f UTF-8 -t UTF-32LE '" + path.string() + "' > '" + decoded.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << path << " is not UTF-8";
  const std::string bytes = ReadFile(decoded);
  std::u32string text(bytes.size() / 4, U'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * 4);
  return text;
}

// Columns of a character of utf8.txt: combining marks none, East Asian wide and
// full-width characters and emoji two, the rest one.
std::size_t Columns(char32_t c) {
  if (c >= 0x300 && c <= 0x36F) return 0;
  const bool wide = (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                    (c >= 0xFF01 && c <= 0xFF60) || (c >= 0x1F300 && c <= 0x1F64F);
  return wide ? 2 : 1;
}

std::vector<std::u32string> Split(const std::u32string& text, const std::u32string& end) {
  std::vector<std::u32string> parts;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t stop = std::min(text.find(end, pos), text.size());
    parts.push_back(text.substr(pos, stop - pos));
    pos = stop + end.size();
  }
  return parts;
}

// utf8.txt on pages of several widths, wrapped and cut: every output line is valid UTF-8,
// made of whole characters of its line, and as wide as the page allows (no wider, and a
// continuation starts with a character that had no room); wrapping loses nothing.
TEST(MivoUtf8Text, EveryLineIsWholeCharactersAndFillsThePage) {
  const std::vector<std::vector<std::string>> runs = {
      {"/C20"},       {"/C1"},         {"/C2"},         {"/C3"},        {"/C80"},
      {"/C7", "/N+"}, {"/C16", "/N+"}, {"/C13", "/W-"}, {"/C2", "/W-"}, {"/C9", "/W-", "/N+"},
  };
  const fs::path dir = fs::temp_directory_path() / ("mivo-utf8-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(fs::path(MIVO_FIXTURES) / "utf8.txt", dir / "utf8.txt");
  std::vector<std::u32string> lines = Split(Utf8File(dir / "utf8.txt"), U"\n");
  for (std::u32string& line : lines)
    if (!line.empty() && line.back() == U'\r') line.pop_back();
  for (const std::vector<std::string>& options : runs) {
    std::vector<std::string> arguments = {"utf8.txt", "out.lst"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    ASSERT_EQ(RunProgram(dir, arguments), 0);
    const std::size_t columns = std::stoul(options[0].substr(2));
    const bool wrap = std::find(options.begin(), options.end(), "/W-") == options.end();
    const bool numbers = std::find(options.begin(), options.end(), "/N+") != options.end();
    std::vector<std::u32string> body;
    for (const std::u32string& page : Split(Utf8File(dir / "out.lst"), U"\f")) {
      std::vector<std::u32string> pageLines = Split(page, U"\r\n");
      for (std::size_t index = 4; index < 61 && index < pageLines.size(); ++index) {
        const std::u32string& line = pageLines[index];
        body.push_back(line.substr(std::min<std::size_t>(numbers ? 6 : 0, line.size())));
      }
    }
    const std::size_t room = numbers ? columns - 6 : columns;
    std::size_t next = 0;
    for (const std::u32string& line : lines) {
      std::size_t taken = 0;
      do {
        ASSERT_LT(next, body.size()) << options[0];
        const std::u32string& out = body[next++];
        ASSERT_EQ(line.compare(taken, out.size(), out), 0) << options[0] << ", line " << next;
        std::size_t width = 0;
        for (char32_t c : out) width += Columns(c);
        EXPECT_TRUE(width <= room || (room == 1 && Columns(out[0]) == 2))
            << options[0] << ", line " << next;
        taken += out.size();
        if (taken < line.size()) {
          EXPECT_GT(width + Columns(line[taken]), room) << options[0] << ", line " << next;
        }
      } while (wrap && taken < line.size());
    }
    for (; next < body.size(); ++next) EXPECT_EQ(body[next], U"") << options[0];
  }
  fs::remove_all(dir);
}

}  // namespace
