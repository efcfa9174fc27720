// The main window of mivowf: the settings dialog. OK copies the dialog into the job
// settings, runs the job, closes the window and saves the settings; Cancel closes it.
// While the job runs the window paints and Escape stops the job, which ends the program
// as an abort.
#pragma once

#include "engine/job_settings.h"
#include "engine/printer_code_table.h"
#include "engine/run_job.h"
#include "platform/gui/dialog.h"
#include "winfront/transfer_record.h"

namespace mivo {

// Command of the system menu's entry that opens the About box.
inline constexpr int AboutCommand = 901;

class MainDialog : public gui::Dialog {
 public:
  MainDialog(JobSettings& settings, PrinterCodeTable& codes, TransferRecord& record);

  gui::ColorAnswer CtlColor(gui::ControlKind kind) override;

 protected:
  void InitDialog() override;
  void SetupWindow() override;
  std::string_view ClassIcon() const override;
  void Ok() override;
  void SysCommand(int command) override;
  void SysColorChange() override;

 private:
  // The job with the settings, as the window's work.
  JobOutcome RunStoppableJob();

  JobSettings& settings_;
  PrinterCodeTable& codes_;
  TransferRecord& record_;
};

}  // namespace mivo
