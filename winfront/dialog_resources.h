// The dialog resources of mivowf: the settings dialog "MIVODLG" and the About box
// "MIVOABO", in dialog units.
#pragma once

#include "platform/gui/resource.h"

namespace mivo {

extern const gui::DialogResource MainDialogResource;
extern const gui::DialogResource AboutDialogResource;

// The icon resource of the program and the class of its main window.
inline constexpr const char* ProgramIcon = "MIVODLG";

}  // namespace mivo
