// The registry of global keys: keys that end editing in a field and go to the field's
// owner. Registered at start-up: F6, F10, Alt-X, Shift-F9, F9, F3, F1. Each registration
// records an action; F6 activates the bottom window, F3 closes the top window, F9 and
// Shift-F9 grow and move it, Alt-X and F1 call the hooks below when a layer above sets
// them; F10 (a menu bar) has none, as there is no menu bar. Nothing in the toolkit runs
// the actions by itself.
#pragma once

#include <forward_list>

#include "textui/core/key_code.h"

namespace mivo {

using GlobalKeyAction = void (*)();

struct GlobalKey {
  KeyCode Code;
  GlobalKeyAction Action;  // may be null
};

extern std::forward_list<GlobalKey> GlobalKeys;  // newest first
extern GlobalKeyAction TerminationHook;          // Alt-X
extern GlobalKeyAction HelpHook;                 // F1

bool IsGlobalKey(KeyCode code);
void RegisterGlobalKey(KeyCode code, GlobalKeyAction action);
// Runs the action registered for the key; answers whether there was one.
bool RunGlobalKey(KeyCode code);
// Start-up: the seven registrations (after clearing any earlier ones).
void InitGlobalKeys();

}  // namespace mivo
