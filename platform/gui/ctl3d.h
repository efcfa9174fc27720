// The 3-D controls library: dialogs and their controls drawn with raised and sunken
// bevels on a grey face, as the classic desktop drew them. A program registers once,
// then has every dialog made 3-D automatically or subclasses dialogs and controls one by
// one, and answers colour questions with the library's colours. Calls made while the
// program is not registered do nothing and return false.
#pragma once

#include <cstdint>

#include "platform/gui/control.h"

namespace mivo::gui {

class Dialog;
class Instance;

// Kinds of control a dialog subclassing covers.
namespace Ctl3dKinds {
inline constexpr uint16_t Buttons = 0x0001;
inline constexpr uint16_t Edits = 0x0004;
inline constexpr uint16_t StaticTexts = 0x0010;
inline constexpr uint16_t StaticFrames = 0x0020;
inline constexpr uint16_t All = 0xFFFF;
}  // namespace Ctl3dKinds

bool Ctl3dRegister(Instance& instance);
bool Ctl3dUnregister(Instance& instance);
// Every window made from now on, message boxes included, gets the 3-D look.
bool Ctl3dAutoSubclass(Instance& instance);
// The dialog's surface and its controls of the kinds in `kinds` get the 3-D look.
bool Ctl3dSubclassDlg(Dialog& dialog, uint16_t kinds);
bool Ctl3dSubclassCtl(Control& control);
// The library's colours for a control of this kind.
ColorAnswer Ctl3dCtlColorEx(ControlKind kind);
// The desktop's colours have changed: the library takes them over.
bool Ctl3dColorChange();

}  // namespace mivo::gui
