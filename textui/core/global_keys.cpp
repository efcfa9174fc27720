/*
 * Maps key codes to optional actions in a list searched from the front. New entries go to the
 * front, so a later registration of a code hides the earlier one. The window actions read
 * TopWindow or BottomWindow when they run and do nothing if it is null.
 */
#include "textui/core/global_keys.h"

#include "textui/core/window.h"

namespace mivo {

std::forward_list<GlobalKey> GlobalKeys;
GlobalKeyAction TerminationHook = nullptr;
GlobalKeyAction HelpHook = nullptr;

namespace {
void CycleWindows() {
  if (BottomWindow) BottomWindow->Activate();
}
void CloseTopWindow() {
  if (TopWindow) TopWindow->Close();
}
void GrowTopWindow() {
  if (TopWindow) TopWindow->Grow(0, 0);
}
void MoveTopWindow() {
  if (TopWindow) TopWindow->Move(0, 0);
}
// The hook is read at the key press, so it can be set after InitGlobalKeys.
void Terminate() {
  if (TerminationHook) TerminationHook();
}
void Help() {
  if (HelpHook) HelpHook();
}
}  // namespace

bool IsGlobalKey(KeyCode code) {
  for (const GlobalKey& key : GlobalKeys)
    if (key.Code == code) return true;
  return false;
}

void RegisterGlobalKey(KeyCode code, GlobalKeyAction action) {
  GlobalKeys.push_front(GlobalKey{code, action});
}

bool RunGlobalKey(KeyCode code) {
  for (const GlobalKey& key : GlobalKeys)
    if (key.Code == code) {
      // A key without an action, such as F10, still answers true.
      if (key.Action) key.Action();
      return true;
    }
  return false;
}

void InitGlobalKeys() {
  // Clearing also drops keys registered elsewhere, so those must be added after this call.
  GlobalKeys.clear();
  RegisterGlobalKey(Key::F6, CycleWindows);
  RegisterGlobalKey(Key::F10, nullptr);
  RegisterGlobalKey(Key::AltX, Terminate);
  RegisterGlobalKey(Key::ShiftF9, MoveTopWindow);
  RegisterGlobalKey(Key::F9, GrowTopWindow);
  RegisterGlobalKey(Key::F3, CloseTopWindow);
  RegisterGlobalKey(Key::F1, Help);
}

}  // namespace mivo
