// Escape codes in body lines: the escape character and the letter after it are replaced
// by the printer control string that the letter selects.
#pragma once

#include "engine/printer_code_table.h"
#include "engine/reporter.h"

#include <string>
#include <string_view>

namespace mivo {

// Appends `line` to `out` with every escape code replaced. A control string that itself
// holds the escape character is read once more for codes; the strings those bring in are
// inserted as they stand, so no table can make the replacement endless. A letter that is
// no code letter, or an escape character with no letter after it, ends the program
// through ShowCodeError.
void ReplaceEscapeCodes(std::string_view line, char escape, const PrinterCodeTable& codes,
                        Reporter& reporter, std::string& out);

// Lists the allowed printer codes after naming the bad letter (empty when the escape
// character ended the line), and ends the program with exit code 88.
[[noreturn]] void ShowCodeError(std::string_view letter, const PrinterCodeTable& codes,
                                Reporter& reporter);

}  // namespace mivo
