// The runtime's text console on the toolkit's screen: the current attribute (TextAttr),
// the text window, the cursor, writing with scrolling inside the window, line insert and
// delete, and the run's console text (WriteRun), which stays visible after the program
// ends. Valid while the toolkit is started.
#pragma once

#include "platform/terminal/text_console.h"

namespace mivo {

TextConsole& Console();

}  // namespace mivo
