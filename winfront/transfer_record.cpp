/*
 * Translates between the job settings and the fixed-size record of the dialog. The two directions
 * are not exact inverses: the way back trims file names, narrows two numbers and reduces switch
 * states to on or off.
 */
#include "winfront/transfer_record.h"

#include <cstring>

#include "platform/gui/edit.h"

namespace mivo {

namespace {

// A text of the settings as an entry. Texts of the settings file always fit; another
// text keeps as many whole characters as fit.
DialogText ToDialogText(const std::string& text) {
  // Filled with zeros, and at most DialogTextLength - 1 bytes are copied in, so a terminator
  // always remains, even after the longest text.
  DialogText entry{};
  std::string fitted = gui::FitText(text, DialogTextLength - 1);
  std::memcpy(entry.data(), fitted.data(), fitted.size());
  return entry;
}

std::string FromDialogText(const DialogText& entry) {
  // The bound keeps the read inside the array even if an entry has no terminator.
  return std::string(entry.data(), strnlen(entry.data(), DialogTextLength - 1));
}

// A file name as typed, without the blanks around it: the default input name is a blank.
std::string FileNameOf(const DialogText& entry) {
  std::string name = FromDialogText(entry);
  std::size_t first = name.find_first_not_of(" \t");
  // An empty or all-blank entry becomes an empty name; past this point a non-blank character
  // exists, so the search from the end succeeds.
  if (first == std::string::npos) return {};
  // For "  a b " the first non-blank is at 2 and the last at 4, so 4 + 1 - 2 = 3 characters
  // remain: "a b". Inner blanks stay.
  return name.substr(first, name.find_last_not_of(" \t") + 1 - first);
}

}  // namespace

TransferRecord MakeTransferRecord(const JobSettings& settings) {
  // Designated initializers must follow the declaration order of TransferRecord, so reordering its
  // fields means reordering these too.
  return {
      .InputName = ToDialogText(settings.InputName),
      .OutputName = ToDialogText(settings.OutputName),
      .LinesPerPage = settings.LinesPerPage,
      .Columns = settings.Columns,
      .FirstPage = settings.FirstPage,
      .LastPage = settings.LastPage,
      .HeaderText = ToDialogText(settings.HeaderText),
      .FooterText = ToDialogText(settings.FooterText),
      .StandardHeader = settings.StandardHeader,
      .StandardFooter = settings.StandardFooter,
      .CenterHeader = settings.CenterHeader,
      .CenterFooter = settings.CenterFooter,
      .LineNumbers = settings.LineNumbers,
      .FormFeed = settings.FormFeed,
      .WrapLines = settings.WrapLines,
      .AllowPrinterCodes = settings.AllowPrinterCodes,
  };
}

void CopyTransferRecord(const TransferRecord& record, JobSettings& settings) {
  settings.InputName = FileNameOf(record.InputName);
  settings.OutputName = FileNameOf(record.OutputName);
  // Values above 255 wrap: 66 stays 66, but 300 becomes 44.
  settings.LinesPerPage = static_cast<uint8_t>(record.LinesPerPage);
  settings.Columns = static_cast<uint8_t>(record.Columns);
  settings.FirstPage = record.FirstPage;
  settings.LastPage = record.LastPage;
  // Header and footer keep their surrounding blanks, unlike the file names, because spaces there
  // can be part of the layout.
  settings.HeaderText = FromDialogText(record.HeaderText);
  settings.FooterText = FromDialogText(record.FooterText);
  settings.StandardHeader = record.StandardHeader != 0;
  settings.StandardFooter = record.StandardFooter != 0;
  settings.CenterHeader = record.CenterHeader != 0;
  settings.CenterFooter = record.CenterFooter != 0;
  settings.LineNumbers = record.LineNumbers != 0;
  settings.FormFeed = record.FormFeed != 0;
  settings.WrapLines = record.WrapLines != 0;
  settings.AllowPrinterCodes = record.AllowPrinterCodes != 0;
}

}  // namespace mivo
