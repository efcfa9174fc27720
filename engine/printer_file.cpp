/*
 * Reads the file line by line and overwrites the value of the entry each line's keyword names; a
 * repeated keyword keeps its last value.
 */
#include "engine/printer_file.h"

#include "base/program_exit.h"
#include "engine/messages.h"
#include "platform/files/text_file.h"

namespace mivo {

namespace {
constexpr std::size_t ValueColumn = 19;  // column 20, counted from 0
}

void ReadPrinterFile(const std::string& name, PrinterCodeTable& codes, Reporter& reporter) {
  TextFile file;
  if (!file.Open(name)) {
    reporter.Console(PrinterFileNotOpenedMessage());
    throw ProgramExit{ExitCode::PrinterFileNotOpened};
  }
  while (!file.AtEnd()) {
    std::string_view line = file.ReadLine();
    // Without a space the whole line is the keyword. A blank line gives an empty keyword, which no
    // entry has, so it ends the program.
    std::string_view keyword = line.substr(0, line.find(' '));
    PrinterCode* code = codes.ByKeyword(keyword);
    if (!code) {
      reporter.Console(PrinterFileFormatMessage(keyword, name));
      throw ProgramExit{ExitCode::PrinterFileFormat};
    }
    // The size is tested first because substr throws when it starts beyond the end.
    std::string_view value = line.size() > ValueColumn ? line.substr(ValueColumn) : "";
    // Bytes after the thirtieth are dropped without a message.
    code->Value.assign(value.substr(0, PrinterCodeTable::MaxValueLength));
  }
}

}  // namespace mivo
