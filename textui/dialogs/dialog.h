// Dialog: the toolkit's modal dialog. A popup window with the three standard buttons Ok,
// Reset and Cancel, a list of controls (views) in focus order and a list of static texts.
// Its Execute is the dialog loop: Tab, Shift-Tab, PgDn, PgUp and the mouse move the focus,
// an input line runs its own editor, Enter clicks the focused control, F1 shows the key
// help window, Esc goes to Cancel; Ok and Cancel end the loop.
#pragma once

#include <cstdint>
#include <forward_list>
#include <list>
#include <string>
#include <string_view>

#include "textui/core/key_code.h"
#include "textui/dialogs/popup_window.h"
#include "textui/dialogs/push_button.h"

namespace mivo {

class Dialog;

// The dialog whose loop is running; set by Activate, cleared by Ok, Cancel and Done.
extern Dialog* ActiveDialog;
// F1 in a dialog shows its key help only while this is true (false while the help is up).
extern bool KeyHelpEnabled;

// One of a dialog's own buttons: Ok, Reset or Cancel of ActiveDialog.
class DialogButton : public PushButton {
 public:
  DialogButton(int16_t x, int16_t y, std::string_view caption, const ControlLook& look);
  void Action() override;
};

struct TextNode {
  int16_t X;  // relative to the dialog's corner
  int16_t Y;
  std::string Text;
};

// Where a dialog's own buttons stand, relative to the dialog's top-left corner.
struct DialogButtonPlaces {
  ScreenPoint Cancel;
  ScreenPoint Reset;
  ScreenPoint Ok;
};

class Dialog : public PopupWindow {
 public:
  // The buttons are drawn in the monochrome interior and spare attributes, or white on
  // blue and, focused, white on red.
  Dialog(const ScreenRect& bounds, const DialogButtonPlaces& buttons, std::string_view title,
         const WindowLook& look, uint16_t typeNumber = 0);

  void Done(bool dispose = false) override;
  void Activate() override;
  void Draw() override;
  // The dialog loop. It ends the dialog itself (disposing a heap dialog) and answers
  // whether the dialog was accepted, that is not ended by Cancel.
  bool Execute(int16_t x, int16_t y) override;
  void Remove() override;
  virtual void OkPressed();
  virtual void ResetPressed();
  virtual void CancelPressed();

  // The key help window of the dialog loop's F1.
  void ShowKeyHelp();

  // The focus order runs from the front (head) to the back (tail). The views belong to
  // their creator.
  std::list<View*> Controls;
  std::forward_list<TextNode> StaticTexts;  // newest first
  DialogButton OkButton;
  DialogButton ResetButton;
  DialogButton CancelButton;
  bool Accepted = true;

 private:
  using Focus = std::list<View*>::iterator;
  // The loop's two halves: a mouse event that is pending, and a key that was read. Each
  // may move the focus.
  void OnMouse(Focus& focus);
  void OnKey(KeyCode key, Focus& focus);
  void FocusNext(Focus& focus);
  void FocusPrevious(Focus& focus);
};

// Prepends the view to the focus order and moves it by the dialog's corner.
void AddControl(Dialog& dialog, View& view);
// A static text drawn at the dialog's corner + (x, y).
void AddText(Dialog& dialog, int16_t x, int16_t y, std::string_view text);
// The first control from the head whose HitTest (mouse pixels) is true, or null.
View* ViewAt(Dialog& dialog, int16_t x, int16_t y);

}  // namespace mivo
