/*
 * Keeps the printer control strings in one fixed array and finds them by linear search, by code
 * letter or by keyword. Both lookups return a pointer into that array, so a value replaced through
 * ByKeyword is the one ByLetter finds from then on.
 */
#include "engine/printer_code_table.h"

namespace mivo {

// The byte 27 that starts every PCL sequence.
#define ESC "\x1b"

// ESC stays a literal of its own because a hex escape takes in the hex digits after it: "\x1bE"
// would be a single character, not escape and E. Letters are told apart by case and must stay
// unique, since the first match wins.
PrinterCodeTable::PrinterCodeTable()
    : entries_{{
          {"underLineStart", 'U', ESC "&dD"},
          {"underLineEnd", 'u', ESC "&d@"},
          {"boldStart", 'B', ESC "(s3B"},
          {"boldEnd", 'b', ESC "(s0B"},
          {"user1", '1', ""},
          {"user2", '2', ""},
          {"user3", '3', ""},
          {"user4", '4', ""},
          {"user5", '5', ""},
          {"user6", '6', ""},
          {"user7", '7', ""},
          {"user8", '8', ""},
          {"user9", '9', ""},
          {"user0", '0', ""},
          {"resetPrinter", '@', ESC "E"},
          {"proportional", 'P', ESC "(s1P"},
          {"fixedSpacing", 'p', ESC "(s0P"},
          {"uprightStart", 'G', ESC "(s0S"},
          {"italicStart", 'I', ESC "(s1S"},
          {"italicEnd", 'i', ESC "(s0S"},
          {"condensedStart", 'C', ESC "(s4S"},
          {"condensedEnd", 'c', ESC "(s0S"},
          {"expandedStart", 'E', ESC "(s24S"},
          {"expandedEnd", 'e', ESC "(s0S"},
          {"outlineStart", 'O', ESC "(s32S"},
          {"inlineStart", 'N', ESC "(s64S"},
          {"shadowedStart", 'S', ESC "(s128S"},
          {"outlineShadowed", 'o', ESC "(s160S"},
      }} {}

#undef ESC

const PrinterCode* PrinterCodeTable::ByLetter(char letter) const {
  for (const PrinterCode& code : entries_)
    if (code.Letter == letter) return &code;
  return nullptr;
}

PrinterCode* PrinterCodeTable::ByKeyword(std::string_view keyword) {
  for (PrinterCode& code : entries_)
    if (code.Keyword == keyword) return &code;
  return nullptr;
}

}  // namespace mivo
