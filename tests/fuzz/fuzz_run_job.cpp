// A whole job run: random settings (any values the record can hold; the engine refuses
// those that cannot make pages) over random input, command, option and printer
// definition files in the target's scratch folder, with a random SOURCE_DATE_EPOCH. The
// run must end normally or with one of the programs' exit codes; a normal end leaves the
// setup string at the start of the output and the termination string at its end. An
// output that is the printer definition file or the option file is refused and leaves
// them as they were.
#include "base/program_exit.h"
#include "engine/job_settings.h"
#include "engine/printer_code_table.h"
#include "engine/run_job.h"
#include "tests/fuzz/quiet_reporter.h"
#include "tests/fuzz/scratch_dir.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

// Names the job can meet, all inside the scratch folder: texts, a missing file, a folder,
// the input itself. Device names other than NUL are left out (PRN would print).
const std::array<const char*, 8> InputNames = {"in", "t0", "t1", "t2", "missing", "dir", "", "cmd"};
const std::array<const char*, 8> OutputNames = {"out", "out", "out", "NUL",
                                                "dir", "",    "prt", "opt"};

// Values of SOURCE_DATE_EPOCH: none, dates, the ends of the years 1 to 9999, and beyond.
const std::array<const char*, 10> Epochs = {nullptr,
                                            "732672000",
                                            "-1",
                                            "-62135596800",
                                            "253402300799",
                                            "253402300800",
                                            "67768036191676800",
                                            "9223372036854775807",
                                            "99999999999999999999",
                                            "1.5"};

// A name as the job is given it: files by their path in the scratch folder (the fuzzer
// keeps the current folder for its corpus), the empty name and NUL as they are.
std::string Path(std::string_view name) {
  return name.empty() || name == "NUL" ? std::string(name) : mivo::fuzz::ScratchPath(name);
}

std::string Text(FuzzedDataProvider& data) { return data.ConsumeRandomLengthString(300); }

// A command file: listed texts, NEWPAGE lines, missing and odd names, itself.
std::string CommandFile(FuzzedDataProvider& data) {
  std::string content;
  int lines = data.ConsumeIntegralInRange(0, 12);
  for (int i = 0; i < lines; ++i) {
    switch (data.ConsumeIntegralInRange(0, 5)) {
      case 0: content += "NEWPAGE"; break;
      case 1: content += Path("cmd"); break;
      case 2: {
        std::string name = data.ConsumeRandomLengthString(20);
        std::replace(name.begin(), name.end(), '/', '_');  // stays in the scratch folder
        content += Path(name);
        break;
      }
      default: content += Path(InputNames[data.ConsumeIntegralInRange<size_t>(0, 5)]); break;
    }
    content += data.ConsumeBool() ? "\r\n" : "\n";
  }
  return content;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const bool folderMade = std::filesystem::create_directory(Path("dir"));
  if (!folderMade) std::abort();
  FuzzedDataProvider data(bytes, size);
  mivo::JobSettings s;
  s.LinesPerPage = data.ConsumeIntegral<uint8_t>();
  s.Columns = data.ConsumeIntegral<uint8_t>();
  bool smallRange = data.ConsumeBool();
  s.FirstPage =
      smallRange ? data.ConsumeIntegralInRange<uint16_t>(0, 4) : data.ConsumeIntegral<uint16_t>();
  s.LastPage =
      smallRange ? data.ConsumeIntegralInRange<uint16_t>(0, 8) : data.ConsumeIntegral<uint16_t>();
  s.HeaderOn = data.ConsumeBool();
  s.FooterOn = data.ConsumeBool();
  s.StandardHeader = data.ConsumeBool();
  s.StandardFooter = data.ConsumeBool();
  s.HeaderFormat = data.ConsumeIntegralInRange<uint8_t>(0, 4);
  s.FooterFormat = data.ConsumeIntegralInRange<uint8_t>(0, 4);
  s.CenterFooter = data.ConsumeBool();
  s.CenterHeader = data.ConsumeBool();
  s.LineNumbers = data.ConsumeBool();
  s.FormFeed = data.ConsumeBool();
  s.WrapLines = data.ConsumeBool();
  s.InputKind = data.PickValueInArray({'F', 'C', 'c', 'X'});
  s.AllowPrinterCodes = data.ConsumeBool();
  s.EscapeChar = data.PickValueInArray(
      {'\xFB', '\\', '\0', static_cast<char>(data.ConsumeIntegral<uint8_t>())});
  s.UsePrinterFile = data.ConsumeBool();
  s.PrinterFileName = Path(data.PickValueInArray({"prt", "missing", "dir"}));
  s.InputName =
      Path(s.InputKind == 'C' ? "cmd" : InputNames[data.ConsumeIntegralInRange<size_t>(0, 7)]);
  s.OutputName = Path(OutputNames[data.ConsumeIntegralInRange<size_t>(0, OutputNames.size() - 1)]);
  if (s.OutputName == Path("out") && data.ConsumeProbability<float>() < 0.05f)
    s.OutputName = s.InputName;
  s.HeaderText = Text(data);
  s.FooterText = Text(data);
  s.SetupString = mivo::CutText(Text(data));
  s.TerminationString = mivo::CutText(Text(data));

  const std::string printerFile = Text(data);
  const std::string optionFile = Text(data);
  mivo::fuzz::WriteFile(Path("prt"), printerFile);
  mivo::fuzz::WriteFile(Path("opt"), optionFile);
  mivo::fuzz::WriteFile(Path("cmd"), CommandFile(data));
  for (const char* name : {"t0", "t1", "t2"}) mivo::fuzz::WriteFile(Path(name), Text(data));
  mivo::fuzz::WriteFile(Path("in"), data.ConsumeRemainingBytesAsString());
  std::filesystem::remove(Path("out"));

  if (const char* epoch = Epochs[data.ConsumeIntegralInRange<size_t>(0, Epochs.size() - 1)])
    ::setenv("SOURCE_DATE_EPOCH", epoch, 1);
  else
    ::unsetenv("SOURCE_DATE_EPOCH");

  mivo::PrinterCodeTable codes;
  mivo::fuzz::QuietReporter reporter;
  try {
    mivo::RunJob(s, codes, reporter, {Path("opt")});
  } catch (const mivo::ProgramExit& exit) {
    if ((s.UsePrinterFile && ReadAll(Path("prt")) != printerFile) ||
        ReadAll(Path("opt")) != optionFile) {
      std::fprintf(stderr, "a file the run read was overwritten\n");
      std::abort();
    }
    static const std::set<int> expected = {mivo::ExitCode::Usage,
                                           mivo::ExitCode::InputNotOpened,
                                           mivo::ExitCode::OutputFailed,
                                           mivo::ExitCode::BadPrinterCode,
                                           mivo::ExitCode::PrinterFileNotOpened,
                                           mivo::ExitCode::PrinterFileFormat};
    if (!expected.count(exit.Code)) {
      std::fprintf(stderr, "unexpected exit code %d\n", exit.Code);
      std::abort();
    }
    return 0;
  }
  if (s.OutputName == Path("opt") || (s.OutputName == Path("prt") && s.UsePrinterFile)) {
    std::fprintf(stderr, "the output %s that the run read was not refused\n", s.OutputName.c_str());
    std::abort();
  }
  if (s.OutputName == Path("out")) {
    std::string output = ReadAll(Path("out"));
    if (!output.starts_with(s.SetupString) || !output.ends_with(s.TerminationString)) {
      std::fprintf(stderr, "output not framed by the setup and termination strings\n");
      std::abort();
    }
  }
  return 0;
}
