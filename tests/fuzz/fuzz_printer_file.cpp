// The printer definition file reader on arbitrary file contents. It either fills the
// table, each value at most 30 bytes, or ends the program with exit code 91.
#include "base/program_exit.h"
#include "engine/printer_code_table.h"
#include "engine/printer_file.h"
#include "tests/fuzz/quiet_reporter.h"
#include "tests/fuzz/scratch_dir.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = mivo::fuzz::ScratchPath("mivo.prt");
  mivo::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
  mivo::PrinterCodeTable codes;
  mivo::fuzz::QuietReporter reporter;
  try {
    mivo::ReadPrinterFile(path, codes, reporter);
  } catch (const mivo::ProgramExit& exit) {
    if (exit.Code != mivo::ExitCode::PrinterFileFormat) {
      std::fprintf(stderr, "unexpected exit code %d\n", exit.Code);
      std::abort();
    }
  }
  for (const mivo::PrinterCode& code : codes.Entries()) {
    if (code.Value.size() > mivo::PrinterCodeTable::MaxValueLength) std::abort();
  }
  return 0;
}
