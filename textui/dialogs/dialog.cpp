/*
 * Runs a modal dialog: Activate makes it the ActiveDialog, Draw shows its controls and records
 * their undo values, and Execute loops until Ok or Cancel clears ActiveDialog. Each turn
 * highlights the focused control and then either lets an input line edit or takes one mouse event
 * or key, which OnMouse and OnKey turn into a focus move or a click. Activate has to come before
 * Execute, whose loop does not start without an ActiveDialog. Execute finishes with Done, so a
 * heap dialog must not be touched after it returns.
 */
#include "textui/dialogs/dialog.h"

#include <algorithm>
#include <iterator>

#include "base/program_exit.h"
#include "textui/core/colors.h"
#include "textui/core/console.h"
#include "textui/core/global_keys.h"
#include "textui/core/key_code.h"
#include "textui/core/mouse.h"
#include "textui/core/object_type.h"
#include "textui/core/screen.h"
#include "textui/core/screen_services.h"
#include "textui/core/text_state.h"
#include "textui/core/wait_for_input.h"

namespace mivo {

Dialog* ActiveDialog = nullptr;
bool KeyHelpEnabled = true;

namespace {
constexpr uint16_t ButtonPresses = MouseEvent::LeftPressed | MouseEvent::RightPressed;

ControlLook ButtonLook(const WindowLook& look) {
  return ControlLook{.Normal = {look.Interior.Mono, Colors::WhiteOnBlue},
                     .Selected = {look.Spare.Mono, Colors::WhiteOnRed}};
}

void ShowNormalOf(View& view) {
  MouseHidden hidden;
  view.ShowNormal();
}

void ShowSelectedOf(View& view) {
  MouseHidden hidden;
  view.ShowSelected();
}
}  // namespace

DialogButton::DialogButton(int16_t x, int16_t y, std::string_view caption, const ControlLook& look)
    : PushButton(x, y, caption, look, true, ObjectType::DialogButton) {}

void DialogButton::Action() {
  Dialog* dialog = ActiveDialog;
  if (!dialog) return;
  // The buttons are told apart by address, so a DialogButton that is not a member of the active
  // dialog does nothing here.
  if (this == &dialog->OkButton)
    dialog->OkPressed();
  else if (this == &dialog->ResetButton)
    dialog->ResetPressed();
  else if (this == &dialog->CancelButton)
    dialog->CancelPressed();
}

Dialog::Dialog(const ScreenRect& bounds, const DialogButtonPlaces& buttons, std::string_view title,
               const WindowLook& look, uint16_t typeNumber)
    : PopupWindow(title, bounds, look, TypeOr(typeNumber, ObjectType::Dialog)),
      OkButton(buttons.Ok.X, buttons.Ok.Y, "Ok", ButtonLook(look)),
      ResetButton(buttons.Reset.X, buttons.Reset.Y, "Reset", ButtonLook(look)),
      CancelButton(buttons.Cancel.X, buttons.Cancel.Y, "Cancel", ButtonLook(look)) {
  // Each call prepends, so the focus order becomes Ok, Reset, Cancel. Controls added later go in
  // front of these, and Cancel stays the tail, which the Esc case of OnKey relies on.
  AddControl(*this, CancelButton);
  AddControl(*this, ResetButton);
  AddControl(*this, OkButton);
}

void AddControl(Dialog& dialog, View& view) {
  dialog.Controls.push_front(&view);
  // A view is created with a place relative to the dialog's corner: one made at x 3 for a dialog
  // whose X1 is 10 stands at 13 from here on.
  view.MoveBy(dialog.Bounds.X1, dialog.Bounds.Y1);
}

void AddText(Dialog& dialog, int16_t x, int16_t y, std::string_view text) {
  dialog.StaticTexts.push_front(TextNode{x, y, std::string(text)});
}

View* ViewAt(Dialog& dialog, int16_t x, int16_t y) {
  for (View* view : dialog.Controls)
    if (view->HitTest(x, y)) return view;
  return nullptr;
}

void Dialog::Activate() {
  Window::Activate();
  ActiveDialog = this;
}

void Dialog::Draw() {
  Window::Draw();
  ClientArea();
  MouseHidden hidden;
  SavedTextState state;
  Console().TextAttr = InteriorAttr;
  for (const TextNode& text : StaticTexts) WriteAt(text.X, text.Y, text.Text);
  for (View* view : Controls) {
    view->Show();
    view->SaveUndo();  // what Cancel puts back
  }
}

void Dialog::Remove() {
  for (View* view : Controls) view->Hide();
  PopupWindow::Remove();
}

void Dialog::Done(bool dispose) {
  {
    MouseHidden hidden;
    for (View* view : Controls) {
      view->Hide();
      // Takes back the shift made by AddControl, since the views outlive the dialog and may be
      // added to another one.
      view->MoveBy(int16_t(-Bounds.X1), int16_t(-Bounds.Y1));
    }
    Controls.clear();
    StaticTexts.clear();
    // False leaves the disposing to BaseObject::Done below, after the last use of the object's
    // members.
    PopupWindow::Done(false);
    ActiveDialog = nullptr;
  }
  BaseObject::Done(dispose);
}

void Dialog::OkPressed() { ActiveDialog = nullptr; }

void Dialog::ResetPressed() {
  for (View* view : Controls) view->Reset();
}

void Dialog::CancelPressed() {
  // Accepted starts as true and OkPressed leaves it alone, so this line is what makes Execute
  // answer false.
  Accepted = false;
  for (View* view : Controls) view->Undo();
  ActiveDialog = nullptr;
}

void Dialog::FocusNext(Focus& focus) {
  if (++focus == Controls.end()) focus = Controls.begin();
}

// Disabled controls are passed over backwards, as the loop passes them over forwards, so
// that Shift-Tab always reaches the enabled control before the focused one.
void Dialog::FocusPrevious(Focus& focus) {
  do {
    // end() is no element, so from the head the step back starts at end() and lands on the tail.
    if (focus == Controls.begin()) focus = Controls.end();
    --focus;
  } while ((*focus)->Disabled);
}

bool Dialog::Execute(int16_t, int16_t) {
  {
    MouseHandlerScope handler(ButtonPresses);
    // Starts at the head, the control added last. At least one control must be enabled, or the
    // skip over disabled ones below would not end.
    Focus focus = Controls.begin();
    while (ActiveDialog) {
      while ((*focus)->Disabled) FocusNext(focus);
      View& focused = **focus;
      ShowSelectedOf(focused);

      // A view that does not track presses (an input line) is active: it runs its own
      // editor and pushes back the key that ended it.
      if (!focused.TrackPress && !KeyPushed) {
        // An InputLine returns from this with its leaving key pushed back, so the next turn does
        // not start the editor again but handles that key. Enter, for example, comes back as Tab
        // and moves the focus on.
        focused.Click(0, 0);
        ShowNormalOf(focused);
        continue;
      }

      WaitForInput();
      if (MouseEventPending) {
        OnMouse(focus);
        continue;
      }
      KeyCode key = ReadKeyCode();
      ShowNormalOf(focused);
      OnKey(key, focus);
    }
  }
  // Copied first, because Done releases a heap dialog and Accepted with it.
  const bool accepted = Accepted;
  Done(OnHeap);
  return accepted;
}

void Dialog::OnMouse(Focus& focus) {
  if (PixelInRect(Bounds, MouseX, MouseY)) {
    if (View* hit = ViewAt(*this, int16_t(MouseX), int16_t(MouseY))) {
      ShowNormalOf(**focus);
      focus = std::find(Controls.begin(), Controls.end(), hit);
      ShowSelectedOf(*hit);
      if (hit->TrackPress) {
        hit->TrackClick(int16_t(MouseX), int16_t(MouseY));
        MouseEventPending = false;
      }
      // An active view keeps the click pending: its editor, started at the next turn,
      // places the cursor on the clicked cell, and the key that ends the edit comes back
      // to this loop like any other.
    } else {
      MouseEventPending = false;
    }
  } else {
    Beep();
    MouseEventPending = false;
  }
  // Uses up a key that was pushed back, so that it does not act a second time after the mouse
  // event. A MouseClick on a control becomes a pending mouse event again, one elsewhere is pushed
  // back for OnKey, and another key is dropped.
  if (KeyPushed) {
    KeyCode pushed = ReadKeyCode();
    if (pushed == Key::MouseClick) {
      if (PixelInRect(Bounds, MouseX, MouseY) && ViewAt(*this, int16_t(MouseX), int16_t(MouseY)))
        MouseEventPending = true;
      else
        PushKey(pushed);
    }
  }
}

void Dialog::OnKey(KeyCode key, Focus& focus) {
  View& focused = **focus;
  switch (key) {
    case Key::Enter: focused.Click(focused.Bounds.X1, focused.Bounds.Y1); break;
    case Key::Tab:
    case Key::PgDn: FocusNext(focus); break;
    case Key::ShiftTab:
    case Key::PgUp: FocusPrevious(focus); break;
    case Key::F1:
      if (KeyHelpEnabled) ShowKeyHelp();
      break;
    case Key::Esc:
    case Key::MouseClick:
      // The tail is Cancel, which the constructor added first. Only the focus moves there; the
      // dialog goes on until the button is clicked.
      if (!CancelButton.Disabled) focus = std::prev(Controls.end());
      break;
    case Key::AltX:
      // The termination question; the other global keys would close, move or cycle the
      // window under a running dialog and do nothing here.
      RunGlobalKey(key);
      break;
    default: focused.HandleKey(key);
  }
}

}  // namespace mivo
