// mivowf: the desktop front end. One dialog with the settings of a formatting job; OK
// formats the document and remembers the settings in "mivof.cfg".
#include <iostream>
#include <string>
#include <vector>

#include "base/program_exit.h"
#include "engine/program_information.h"
#include "platform/files/standard_descriptors.h"
#include "platform/gui/instance.h"
#include "platform/gui/toolkit_version.h"
#include "winfront/mivo_application.h"
#include "winfront/mivowf_help.h"

int main(int argc, char** argv) {
  mivo::OpenStandardDescriptors();
  try {
    // --help and --version answer before the desktop is asked for, so they work without one.
    switch (mivo::InformationRequested(std::vector<std::string>(argv + 1, argv + argc))) {
      case mivo::InformationRequest::Help: mivo::ShowInformation(mivo::MivowfHelp());
      case mivo::InformationRequest::Version:
        mivo::ShowInformation(mivo::VersionText("mivowf", {mivo::gui::ToolkitVersion()}));
      case mivo::InformationRequest::None: break;
    }
    mivo::gui::Instance instance(argc, argv);
    return mivo::RunMivowf(instance);
  } catch (const mivo::gui::NoDisplay& error) {
    std::cerr << "mivowf: " << error.what() << '\n';
    return 1;
  } catch (const mivo::ProgramExit& exit) {
    return exit.Code;
  }
}
