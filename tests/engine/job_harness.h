// Runs engine jobs in a private temporary folder and collects what they produce: the
// exit code, the console text and the bytes of the output.
#pragma once

#include "engine/job_settings.h"
#include "engine/printer_code_table.h"
#include "engine/reporter.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace mivo::testing {

class CapturingReporter : public ConsoleReporter {
 public:
  using ConsoleReporter::Console;
  void Console(const Message& text) override { Text += text.Bytes(); }
  std::string Text;
};

struct Outcome {
  int Exit = 0;
  std::string Console;
  std::string Output;
  bool OutputExists = false;
};

// Each test runs in a folder of its own, made its working folder, with the run date fixed
// to Sunday 21 March 1993.
class JobTest : public ScratchFolderTest {
 protected:
  JobTest() : ScratchFolderTest(Enter::Yes) {}
  void SetUp() override;

  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;

  // Settings for a plain page: header H and footer F, not centred, input in.txt, output
  // out.lst; everything else at its default.
  static JobSettings Plain();
  // Writes `input` to in.txt and runs the job with `codes`.
  Outcome Run(const JobSettings& settings, const std::string& input);
  // `optionFiles`: the files the settings were read from, which the output must not be.
  Outcome Run(const JobSettings& settings, const std::vector<std::string>& optionFiles = {});

  PrinterCodeTable codes;
};

// `count` lines "line 1", "line 2", ... each ended by CR LF.
std::string NumberedLines(int count);

// One page as the writer lays it out: the header line (blank when empty), three blank
// lines, the body, blank lines up to the footer line, the footer (blank when empty), then
// a form feed or a last blank line.
std::string Page(const std::string& header, const std::vector<std::string>& body,
                 const std::string& footer, int linesPerPage = 66, bool formFeed = true);

// The body lines line `first` to line `last`.
std::vector<std::string> BodyLines(int first, int last);

// The result line of a run of `lines` lines on `pages` pages.
std::string Result(uint64_t lines, uint64_t pages);

}  // namespace mivo::testing
