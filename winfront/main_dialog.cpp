/*
 * Builds the settings dialog over one transfer record and drives a run from it. The controls'
 * values go through the record into the job settings, which the job reads and which are saved
 * afterwards. Settings, code table and record are held by reference, so their owner must outlive
 * the dialog.
 */
#include "winfront/main_dialog.h"

#include "base/program_exit.h"
#include "engine/messages.h"
#include "engine/run_job.h"
#include "platform/gui/ctl3d.h"
#include "settings/settings_file.h"
#include "winfront/check_box_3d.h"
#include "winfront/dialog_resources.h"
#include "winfront/message_box_reporter.h"
#include "winfront/number_edit.h"

namespace mivo {

MainDialog::MainDialog(JobSettings& settings, PrinterCodeTable& codes, TransferRecord& record)
    : Dialog(nullptr, MainDialogResource), settings_(settings), codes_(codes), record_(record) {
  // The order of the Add calls must match the fields of TransferRecord: a control added or moved
  // here shifts the entries of all controls after it.
  Add(std::make_unique<gui::Edit>(101, DialogTextLength, DialogTypedLength));
  Add(std::make_unique<gui::Edit>(102, DialogTextLength, DialogTypedLength));
  for (int id : {103, 104, 105, 106}) Add(std::make_unique<NumberEdit>(id));
  Add(std::make_unique<gui::Edit>(107, DialogTextLength, DialogTypedLength));
  Add(std::make_unique<gui::Edit>(108, DialogTextLength, DialogTypedLength));
  for (int id = 109; id <= 116; ++id) Add(std::make_unique<CheckBox3d>(id));
  SetTransferBuffer(&record_, sizeof record_);
}

void MainDialog::InitDialog() {
  Dialog::InitDialog();
  gui::Ctl3dSubclassDlg(*this, gui::Ctl3dKinds::All);
}

void MainDialog::SetupWindow() {
  Dialog::SetupWindow();
  GetSystemMenu().Append(AboutCommand, "&About..");
}

std::string_view MainDialog::ClassIcon() const { return ProgramIcon; }

void MainDialog::Ok() {
  TransferData(gui::TransferDirection::GetData);
  // The record must be filled from the controls first; otherwise the job would run with the values
  // of an earlier transfer.
  CopyTransferRecord(record_, settings_);
  // A job that ends the program leaves from here; one the user stops ends it as an abort.
  if (RunStoppableJob() == JobOutcome::Stopped) throw ProgramExit{ExitCode::Aborted};
  // Reached only when the job was neither stopped nor left by an exception, so in those cases the
  // settings are not saved. A failed save shows a box but does not undo the run.
  Dialog::Ok();
  if (std::error_code error = SaveSettings(settings_))
    ShowErrorBox(*this, SettingsNotSavedMessage(SettingsFileName, error));
}

// The reporter keeps a reference to the work and asks it for stop requests, so the work is
// declared first and destroyed last.
JobOutcome MainDialog::RunStoppableJob() {
  gui::StoppableWork work(*this);
  MessageBoxReporter reporter(*this, work);
  return RunJob(settings_, codes_, reporter);
}

void MainDialog::SysCommand(int command) {
  if (command != AboutCommand) return Dialog::SysCommand(command);
  gui::Dialog about(this, AboutDialogResource);
  about.Execute();
}

gui::ColorAnswer MainDialog::CtlColor(gui::ControlKind kind) { return gui::Ctl3dCtlColorEx(kind); }

void MainDialog::SysColorChange() { gui::Ctl3dColorChange(); }

}  // namespace mivo
