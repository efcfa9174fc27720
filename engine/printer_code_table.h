// The 28 printer control strings, named by keyword (printer definition file) and by code
// letter (escape codes in the text). Built-in values are HP PCL 5 sequences.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace mivo {

struct PrinterCode {
  std::string_view Keyword;
  char Letter;
  std::string Value;  // 0 to 30 bytes
};

class PrinterCodeTable {
 public:
  static constexpr std::size_t Size = 28;
  static constexpr std::size_t MaxValueLength = 30;

  PrinterCodeTable();  // the built-in values

  std::array<PrinterCode, Size>& Entries() { return entries_; }
  const std::array<PrinterCode, Size>& Entries() const { return entries_; }

  // The entry a code letter selects, or nullptr when the letter is no code letter.
  const PrinterCode* ByLetter(char letter) const;
  // The entry a keyword names (case-sensitive), or nullptr.
  PrinterCode* ByKeyword(std::string_view keyword);

 private:
  std::array<PrinterCode, Size> entries_;
};

}  // namespace mivo
