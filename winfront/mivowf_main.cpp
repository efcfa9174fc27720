// mivowf: the desktop front end. One dialog with the settings of a formatting job; OK
// formats the document and remembers the settings in "mivof.cfg".
#include <iostream>

#include "base/program_exit.h"
#include "platform/files/standard_descriptors.h"
#include "platform/gui/instance.h"
#include "winfront/mivo_application.h"

int main(int argc, char** argv) {
  mivo::OpenStandardDescriptors();
  try {
    mivo::gui::Instance instance(argc, argv);
    return mivo::RunMivowf(instance);
  } catch (const mivo::gui::NoDisplay& error) {
    std::cerr << "mivowf: " << error.what() << '\n';
    return 1;
  } catch (const mivo::ProgramExit& exit) {
    return exit.Code;
  }
}
