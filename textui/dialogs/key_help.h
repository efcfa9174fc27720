// Key help windows: the general one of F1 and the one of menus. (The dialog loop's own key
// help is Dialog::ShowKeyHelp.)
#pragma once

namespace mivo {

// The global keys, then the help of the window that was on top when it was called.
void GlobalKeyHelp();
void MenuKeyHelp();

}  // namespace mivo
