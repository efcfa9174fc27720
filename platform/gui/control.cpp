/*
 * Asks the parent dialog, so the control must be attached first.
 */
#include "platform/gui/control.h"

#include "platform/gui/dialog.h"

namespace mivo::gui {

ColorAnswer Control::CtlColor() { return parent_->CtlColor(Kind()); }

}  // namespace mivo::gui
