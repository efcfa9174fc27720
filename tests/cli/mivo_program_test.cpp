// The built mivo program run as a user runs it, in a fresh folder holding the fixtures:
// its standard output, exit code and output bytes compared with golden files.
// MIVO_UPDATE_GOLDEN=1 writes the golden files from the program instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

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
    {"setup_and_termination_strings", {"short.txt", "out.lst", "@strings.opt", "/U-", "/L12"}, 0, true},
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
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::setenv("SOURCE_DATE_EPOCH", "732672000", 1);  // Sunday 21 March 1993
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
    dir_ = fs::temp_directory_path() / ("mivo-program-" + std::to_string(::getpid()) + "-" + GetParam().Name);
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
    if (name == "stdout.txt" || name == "stderr.txt" || (c.WritesOutput && name == "out.lst")) continue;
    EXPECT_NE(std::find(before.begin(), before.end(), name), before.end()) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MivoProgramTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& test) { return test.param.Name; });

}  // namespace
