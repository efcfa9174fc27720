#include "engine/printer_file.h"

#include "base/program_exit.h"
#include "platform/files/text_file.h"

namespace mivo {

namespace {
constexpr std::size_t ValueColumn = 19;  // column 20, counted from 0
}

void ReadPrinterFile(const std::string& name, PrinterCodeTable& codes, Reporter& reporter) {
  TextFile file;
  if (!file.Open(name)) {
    reporter.Console("MIVO Error - Can not open printer definition file\n");
    throw ProgramExit{ExitCode::PrinterFileNotOpened};
  }
  while (!file.AtEnd()) {
    std::string_view line = file.ReadLine();
    std::string_view keyword = line.substr(0, line.find(' '));
    PrinterCode* code = codes.ByKeyword(keyword);
    if (!code) {
      std::string text = "MIVO Error - printer definition file format error\n";
      text += "           - unrecognized option - ";
      text += keyword;
      text += "\n           - in printer file     - " + name + "\n";
      reporter.Console(text);
      throw ProgramExit{ExitCode::PrinterFileFormat};
    }
    std::string_view value = line.size() > ValueColumn ? line.substr(ValueColumn) : "";
    code->Value.assign(value.substr(0, PrinterCodeTable::MaxValueLength));
  }
}

}  // namespace mivo
