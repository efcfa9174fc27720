// The printer definition file: one line per printer control string, the keyword from
// column 1 to the first space and the value, byte for byte, from column 20.
#pragma once

#include "engine/printer_code_table.h"
#include "engine/reporter.h"

#include <string>

namespace mivo {

// Reads the file into the table. Ends the program with exit code 90 when the file cannot
// be opened and with 91 at a line whose keyword is none of the table's (entries stored
// from earlier lines stay changed).
void ReadPrinterFile(const std::string& name, PrinterCodeTable& codes, Reporter& reporter);

}  // namespace mivo
