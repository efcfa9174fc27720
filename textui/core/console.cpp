/*
 * Looks up the current Pc's console anew on each call.
 */
#include "textui/core/console.h"

#include "platform/terminal/pc.h"

namespace mivo {

TextConsole& Console() { return Pc::Current().Console(); }

}  // namespace mivo
