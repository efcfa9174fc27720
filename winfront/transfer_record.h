// The buffer through which the main dialog's controls exchange their values with the
// program: one entry per control, in the order the controls are constructed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/job_settings.h"
#include "settings/settings_file.h"

namespace mivo {

// Texts of the dialog, zero-terminated UTF-8, with room for the longest text that the
// settings file gives: a text loaded into the dialog is never cut. The user types at most
// DialogTypedLength characters into a text field.
inline constexpr std::size_t DialogTextLength = MaxSettingsTextBytes + 1;
inline constexpr std::size_t DialogTypedLength = 40;
using DialogText = std::array<char, DialogTextLength>;

struct TransferRecord {
  DialogText InputName;        // 101
  DialogText OutputName;       // 102
  uint16_t LinesPerPage;       // 103
  uint16_t Columns;            // 104
  uint16_t FirstPage;          // 105
  uint16_t LastPage;           // 106
  DialogText HeaderText;       // 107
  DialogText FooterText;       // 108
  uint16_t StandardHeader;     // 109, the check boxes' states
  uint16_t StandardFooter;     // 110
  uint16_t CenterHeader;       // 111
  uint16_t CenterFooter;       // 112
  uint16_t LineNumbers;        // 113
  uint16_t FormFeed;           // 114
  uint16_t WrapLines;          // 115
  uint16_t AllowPrinterCodes;  // 116
};

// The entries follow each other without a gap, as the controls read them.
static_assert(offsetof(TransferRecord, LinesPerPage) == 2 * DialogTextLength);
static_assert(offsetof(TransferRecord, HeaderText) == 2 * DialogTextLength + 8);
static_assert(sizeof(TransferRecord) == 4 * DialogTextLength + 12 * sizeof(uint16_t));

// The record the dialog starts with: texts, numbers and switches copied.
TransferRecord MakeTransferRecord(const JobSettings& settings);

// The dialog's values into the settings: the file names without leading and trailing
// blanks, lines and columns their low 8 bits, a switch on when its state is not 0.
void CopyTransferRecord(const TransferRecord& record, JobSettings& settings);

}  // namespace mivo
