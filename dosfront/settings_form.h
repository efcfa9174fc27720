// SettingsForm: the settings dialog of mivof, the form unit "mivofrnt" of the form
// generator. It shows the job settings in eight input lines and eight check boxes, runs
// the job with "Send Job" while the dialog stays open, and stores the values back on Ok.
// The fields hold code page 437 cells, the settings UTF-8: the form converts both ways,
// and file names lose the blanks around them.
#pragma once

#include <array>

#include "engine/job_settings.h"
#include "engine/printer_code_table.h"
#include "engine/reporter.h"
#include "textui/dialogs/check_box.h"
#include "textui/dialogs/form.h"
#include "textui/dialogs/input_line.h"
#include "textui/dialogs/push_button.h"

namespace mivo {

// The identifiers under which the form enters its fields and boxes in the control registry.
struct SettingsControl {
  enum : uint16_t {
    InputName = 4097,
    OutputName = 4098,
    Lines = 4099,
    Cols = 4100,
    StartPage = 4101,
    EndPage = 4102,
    Header = 4103,
    Footer = 4104,
    StandardHeader = 4105,
    StandardFooter = 4106,
    CenteredHeader = 4107,
    CenteredFooter = 4108,
    PrintLineNumber = 4109,
    UseFormFeed = 4110,
    WrapLongLines = 4111,
    PrinterSubstitution = 4112,
  };
};

// Start-up of the form unit: its line on the console.
void InitSettingsFormUnit();

class SettingsForm : public Form {
 public:
  // The controls are built and entered in the control registry.
  SettingsForm(JobSettings& settings, PrinterCodeTable& codes, Reporter& reporter);

  void Notify(uint16_t info, uint16_t command, void** data) override;
  void LoadControls() override;
  void CreateDialog() override;
  void AddControls() override;
  void AddTexts() override;
  void StoreControls() override;
  void DoneControls() override;
  // Stores the values and runs the job, its messages from row MaxRow - 4 on; nothing is
  // saved and the dialog stays, painted whole again.
  void SendJob();

  CommandButton SendJobButton;
  CheckBox StandardHeader;
  CheckBox StandardFooter;
  CheckBox CenteredHeader;
  CheckBox CenteredFooter;
  CheckBox PrintLineNumber;
  CheckBox UseFormFeed;
  CheckBox WrapLongLines;
  CheckBox PrinterSubstitution;
  InputLine InputName;
  InputLine OutputName;
  NumberInputLine Lines;
  NumberInputLine Cols;
  NumberInputLine StartPage;
  NumberInputLine EndPage;
  InputLine Header;
  InputLine Footer;

 private:
  struct BoxEntry {
    CheckBox SettingsForm::*Box;
    uint16_t Id;
    bool JobSettings::*Field;
  };
  struct FieldEntry {
    InputLine* Field;
    uint16_t Id;
  };
  // In the order of construction and of AddControls: from "Printer substitution" back to
  // "Standard Header", from "RW_FOOTER" back to "RW_INPUTNAME".
  static const BoxEntry Boxes[8];
  std::array<FieldEntry, 8> Fields();

  JobSettings& settings_;
  PrinterCodeTable& codes_;
  Reporter& reporter_;
};

}  // namespace mivo
