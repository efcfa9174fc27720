// The command line of mivo with an option file: random arguments (options, file names,
// the option file, a missing one) and random option-file contents, then every line of
// the option file once more as a single option. Parsing either ends with the usage or
// help screen (exit code 1) or the answer to --help or --version (exit code 0), or
// leaves settings that the record can hold, and names the option files it read.
#include "base/program_exit.h"
#include "cli/command_line.h"
#include "engine/job_settings.h"
#include "tests/fuzz/quiet_reporter.h"
#include "tests/fuzz/scratch_dir.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(const mivo::JobSettings& s) {
  // The setup and termination strings keep at most 255 characters; header and footer
  // texts and file names are kept whole.
  for (const std::string* text : {&s.SetupString, &s.TerminationString}) {
    if (text->size() > mivo::MaxTextLength) {
      std::fprintf(stderr, "a text of %zu characters\n", text->size());
      std::abort();
    }
  }
  if (s.HeaderFormat < 1 || s.HeaderFormat > 3 || s.FooterFormat < 1 || s.FooterFormat > 3 ||
      (s.InputKind != 'F' && s.InputKind != 'C')) {
    std::fprintf(stderr, "a setting outside what the options can give\n");
    std::abort();
  }
}

// Parses and checks; the usage and help screens and the answers to --help and --version
// end the parse, as they end the program.
template <typename Parse>
void Apply(mivo::JobSettings& settings, Parse parse) {
  try {
    parse();
  } catch (const mivo::ProgramExit& exit) {
    if (exit.Code != mivo::ExitCode::Usage && exit.Code != mivo::ExitCode::Normal) {
      std::fprintf(stderr, "unexpected exit code %d\n", exit.Code);
      std::abort();
    }
  }
  Check(settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const std::string optionPath = mivo::fuzz::ScratchPath("opt");
  FuzzedDataProvider data(bytes, size);
  std::vector<std::string> arguments;
  int count = data.ConsumeIntegralInRange(0, 8);
  for (int i = 0; i < count; ++i) {
    switch (data.ConsumeIntegralInRange(0, 7)) {
      case 0: arguments.push_back("@" + optionPath); break;
      case 1: arguments.push_back("@" + mivo::fuzz::ScratchPath("missing")); break;
      case 2: arguments.push_back("@"); break;
      default: {
        // Options and file names; an '@' would name any file of the machine.
        std::string argument = data.ConsumeRandomLengthString(40);
        if (!argument.empty() && argument[0] == '@') argument[0] = '/';
        arguments.push_back(argument);
        break;
      }
    }
  }
  std::string optionFile = data.ConsumeRemainingBytesAsString();
  if (std::find(arguments.begin(), arguments.end(), "@" + optionPath) != arguments.end())
    mivo::fuzz::WriteFile(optionPath, optionFile);

  mivo::fuzz::QuietReporter reporter;
  mivo::JobSettings settings;
  Apply(settings, [&] {
    std::vector<std::string> read = mivo::ParseCommandLine(arguments, settings, reporter);
    // A parse that ends normally has read every option file it was given, in order.
    std::vector<std::string> given;
    for (const std::string& argument : arguments)
      if (argument.starts_with('@')) given.push_back(argument.substr(1));
    if (read != given) {
      std::fprintf(stderr, "the option files read are not those given\n");
      std::abort();
    }
  });

  mivo::JobSettings single;
  for (std::size_t start = 0; start < optionFile.size();) {
    std::size_t end = std::min(optionFile.find('\n', start), optionFile.size());
    std::string_view line = std::string_view(optionFile).substr(start, end - start);
    if (!line.empty()) Apply(single, [&] { mivo::ParseOption(line, single, reporter); });
    start = end + 1;
  }
  return 0;
}
