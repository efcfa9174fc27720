// mivof: the full-screen front end. It loads the last accepted settings, shows the
// settings dialog, runs the job on Ok (or at once with "Send Job") and saves the settings.
// The job's messages go to the text console and stay on the terminal after the end.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/program_exit.h"
#include "dosfront/mivof_help.h"
#include "dosfront/settings_form.h"
#include "dosfront/text_console_reporter.h"
#include "engine/job_settings.h"
#include "engine/messages.h"
#include "engine/printer_code_table.h"
#include "engine/program_information.h"
#include "engine/run_job.h"
#include "platform/files/standard_descriptors.h"
#include "platform/terminal/curses_version.h"
#include "settings/settings_file.h"
#include "textui/core/console.h"
#include "textui/core/mouse.h"
#include "textui/core/screen.h"
#include "textui/core/text_state.h"
#include "textui/core/toolkit.h"
#include "textui/dialogs/dialog_state.h"

namespace mivo {
namespace {

int Run() {
  JobSettings settings;
  PrinterCodeTable codes;
  TextConsoleReporter reporter;

  Toolkit toolkit;  // screen geometry, mouse, screen, global keys
  InitDialogs();
  InitSettingsFormUnit();

  LoadSettings(settings);
  MouseShown shown;
  auto form = std::make_unique<SettingsForm>(settings, codes, reporter);
  const bool accepted = form->Run();

  FullScreenTextWindow();
  Console().GotoXY(1, MaxRow - 1);
  if (accepted) {
    RunJob(settings, codes, reporter);
    if (std::error_code error = SaveSettings(settings))
      reporter.Console(SettingsNotSavedMessage(SettingsFileName, error).Words("\n"));
  }
  return ExitCode::Normal;
}

}  // namespace
}  // namespace mivo

int main(int argc, char** argv) {
  mivo::OpenStandardDescriptors();
  try {
    // --help and --version answer before the terminal is taken; other arguments are ignored.
    switch (mivo::InformationRequested(std::vector<std::string>(argv + 1, argv + argc))) {
      case mivo::InformationRequest::Help: mivo::ShowInformation(mivo::MivofHelp());
      case mivo::InformationRequest::Version:
        mivo::ShowInformation(mivo::VersionText("mivof", {mivo::CursesVersion()}));
      case mivo::InformationRequest::None: break;
    }
    return mivo::Run();
  } catch (const mivo::ProgramExit& exit) {
    return exit.Code;
  }
}
