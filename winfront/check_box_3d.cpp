/*
 * Hooks a check box into the 3-D control library, subclassing it only after the base setup has
 * run.
 */
#include "winfront/check_box_3d.h"

#include "platform/gui/ctl3d.h"

namespace mivo {

void CheckBox3d::SetupWindow() {
  CheckBox::SetupWindow();
  gui::Ctl3dSubclassCtl(*this);
}

gui::ColorAnswer CheckBox3d::CtlColor() { return gui::Ctl3dCtlColorEx(Kind()); }

void CheckBox3d::SysColorChange() { gui::Ctl3dColorChange(); }

}  // namespace mivo
