// The mivowf program: its application object, which holds the process's job settings and
// printer code table and makes the settings dialog from the settings file, and the
// program's run from the 3-D registration to its exit code.
#pragma once

#include "engine/job_settings.h"
#include "engine/printer_code_table.h"
#include "platform/gui/application.h"
#include "winfront/transfer_record.h"

namespace mivo {

class MivoApplication : public gui::Application {
 public:
  explicit MivoApplication(gui::Instance& instance);

 protected:
  std::unique_ptr<gui::Dialog> InitMainWindow() override;

 private:
  JobSettings settings_;
  PrinterCodeTable codes_;
  TransferRecord record_{};
};

// Runs mivowf and returns its exit code; a job that ends the program throws ProgramExit.
int RunMivowf(gui::Instance& instance);

}  // namespace mivo
