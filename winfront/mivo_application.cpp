/*
 * Owns the settings, code table and transfer record that the main dialog refers to, and brackets
 * the application's run with the registration of the 3-D look.
 */
#include "winfront/mivo_application.h"

#include "platform/gui/ctl3d.h"
#include "settings/settings_file.h"
#include "winfront/main_dialog.h"

namespace mivo {

MivoApplication::MivoApplication(gui::Instance& instance) : Application(instance, "MIVODLG") {}

std::unique_ptr<gui::Dialog> MivoApplication::InitMainWindow() {
  LoadSettings(settings_);
  // Needs the loaded settings: a record made earlier would not show the file's values.
  record_ = MakeTransferRecord(settings_);
  return std::make_unique<MainDialog>(settings_, codes_, record_);
}

int RunMivowf(gui::Instance& instance) {
  gui::Ctl3dRegister(instance);
  gui::Ctl3dAutoSubclass(instance);
  int code = MivoApplication(instance).Run();
  gui::Ctl3dUnregister(instance);
  return code;
}

}  // namespace mivo
