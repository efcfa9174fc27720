#include "engine/escape_codes.h"

#include "base/program_exit.h"

#include <array>
#include <cstring>

namespace mivo {

namespace {

// Replaces the codes of `text`; `nested` is set while reading an inserted control string.
void Replace(std::string_view text, char escape, const PrinterCodeTable& codes, Reporter& reporter,
             std::string& out, bool nested) {
  std::size_t pos = 0;
  for (;;) {
    const void* hit = std::memchr(text.data() + pos, escape, text.size() - pos);
    if (!hit) break;
    std::size_t at = static_cast<const char*>(hit) - text.data();
    out.append(text.substr(pos, at - pos));
    if (at + 1 == text.size()) ShowCodeError("", codes, reporter);
    const PrinterCode* code = codes.ByLetter(text[at + 1]);
    if (!code) ShowCodeError(text.substr(at + 1, 1), codes, reporter);
    if (nested)
      out.append(code->Value);
    else
      Replace(code->Value, escape, codes, reporter, out, true);
    pos = at + 2;
  }
  out.append(text.substr(pos));
}

// The table's entries in the order of the listing, two to a line.
constexpr std::array<std::size_t, PrinterCodeTable::Size> ListingOrder = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
    14, 17, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};

void AppendEntry(std::string& out, const PrinterCode& code) {
  out += ' ';
  out += code.Keyword;
  if (code.Keyword.size() < 15) out.append(15 - code.Keyword.size(), ' ');
  out += ": ";
  out += code.Letter;
}

}  // namespace

void ReplaceEscapeCodes(std::string_view line, char escape, const PrinterCodeTable& codes,
                        Reporter& reporter, std::string& out) {
  Replace(line, escape, codes, reporter, out, false);
}

void ShowCodeError(std::string_view letter, const PrinterCodeTable& codes, Reporter& reporter) {
  // The letter is the text's own byte, any byte at all.
  std::string listing = "\nAllowed printer codes are :\n";
  for (std::size_t i = 0; i < ListingOrder.size(); i += 2) {
    AppendEntry(listing, codes.Entries()[ListingOrder[i]]);
    AppendEntry(listing, codes.Entries()[ListingOrder[i + 1]]);
    listing += '\n';
  }
  reporter.Console(
      Message().Words("\nMIVO printer code error found : ").Foreign(letter).Words(listing));
  throw ProgramExit{ExitCode::BadPrinterCode};
}

}  // namespace mivo
