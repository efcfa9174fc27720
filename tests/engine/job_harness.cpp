/*
 * Gives a test one call that runs a job and returns its exit code, console text and output bytes
 * as an Outcome, along with builders for the input and the expected bytes. Run writes the input,
 * clears out.lst, calls RunJob and turns a ProgramExit into a code. NumberedLines and BodyLines
 * number their lines alike, so a test can feed one to the job and expect the other through Page.
 */
#include "tests/engine/job_harness.h"

#include "base/program_exit.h"
#include "engine/run_job.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace mivo::testing {

void JobTest::SetUp() {
  ScratchFolderTest::SetUp();
  ::setenv("SOURCE_DATE_EPOCH", "732672000", 1);
}

void JobTest::Write(const std::string& name, const std::string& content) const {
  std::ofstream(dir_ / name, std::ios::binary) << content;
}

std::string JobTest::Read(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

JobSettings JobTest::Plain() {
  JobSettings s;
  s.InputName = "in.txt";
  s.OutputName = "out.lst";
  s.StandardHeader = s.StandardFooter = false;
  s.HeaderText = "H";
  s.FooterText = "F";
  s.CenterHeader = s.CenterFooter = false;
  return s;
}

Outcome JobTest::Run(const JobSettings& settings, const std::string& input) {
  Write("in.txt", input);
  return Run(settings);
}

Outcome JobTest::Run(const JobSettings& settings, const std::vector<std::string>& optionFiles) {
  // A run earlier in the same test may have left out.lst; removing it makes OutputExists speak of
  // this run alone. The flag also tells a missing output from an empty one, since Read gives an
  // empty string for both.
  std::filesystem::remove(dir_ / "out.lst");
  CapturingReporter reporter;
  Outcome outcome;
  try {
    RunJob(settings, codes, reporter, optionFiles);
  } catch (const ProgramExit& exit) {
    outcome.Exit = exit.Code;
  }
  outcome.Console = reporter.Text;
  outcome.OutputExists = std::filesystem::exists(dir_ / "out.lst");
  if (outcome.OutputExists) outcome.Output = Read("out.lst");
  return outcome;
}

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

std::string Result(uint64_t lines, uint64_t pages) {
  return " processed " + std::to_string(lines) + " lines, and " + std::to_string(pages) +
         " pages.\n";
}

std::string Page(const std::string& header, const std::vector<std::string>& body,
                 const std::string& footer, int linesPerPage, bool formFeed) {
  std::string page = header + "\r\n\r\n\r\n\r\n";
  for (const std::string& line : body) page += line + "\r\n";
  // Rows 0 to 3 are the header and its blanks. With 66 lines and 10 body lines, i runs from 14 to
  // 63: 50 blank rows, then the footer and the page end.
  for (int i = 4 + static_cast<int>(body.size()); i < linesPerPage - 2; ++i) page += "\r\n";
  page += footer + "\r\n";
  page += formFeed ? "\f" : "\r\n";
  return page;
}

std::vector<std::string> BodyLines(int first, int last) {
  std::vector<std::string> lines;
  for (int i = first; i <= last; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

}  // namespace mivo::testing
