/*
 * Builds and runs the on-line key help windows. The public functions only supply the texts;
 * RunHelpWindow puts them in a local dialog and returns once that dialog has ended. KeyHelpEnabled
 * is false for that time, which keeps F1 from opening help on top of help.
 */
#include "textui/dialogs/key_help.h"

#include <initializer_list>
#include <string>

#include "textui/core/colors.h"
#include "textui/core/console.h"
#include "textui/core/global_keys.h"
#include "textui/core/screen_services.h"
#include "textui/core/text_state.h"
#include "textui/dialogs/dialog.h"
#include "textui/dialogs/stack_aside.h"

namespace mivo {

namespace {
constexpr WindowLook HelpLook{.FrameStyle = DoubleFrame,
                              .Frame = {Colors::GreyOnBlack, Colors::BlackOnWhite},
                              .Interior = {Colors::GreyOnBlack, Colors::BlackOnWhite},
                              .Title = {Colors::BlackOnGrey, Colors::WhiteOnRed},
                              .Spare = {Colors::BlackOnGrey, Colors::WhiteOnRed},
                              .TitlePos = TitleTopCentre};

struct HelpText {
  int16_t X;
  int16_t Y;
  std::string Text;
};

// A help window on the next cascaded rectangle with only its Ok button, run over the
// screen as it is: the window on top and the running dialog are put aside meanwhile.
// `ownHelp`, when given, writes at column 2, row 5 of the client area after the window
// shows.
void RunHelpWindow(std::initializer_list<HelpText> texts, Window* ownHelp = nullptr) {
  KeyHelpEnabled = false;
  ScreenRect rect;
  NextWindowRect(rect);
  {
    SavedTextState state;
    // Declared before the dialog, so it ends after it: running the help clears ActiveDialog, and
    // the loop of an outer dialog goes on only when its own value is back.
    StackAside aside;
    Dialog help(rect, DialogButtonPlaces{.Cancel = {}, .Reset = {}, .Ok = {45, 12}},
                "On-Line Key Help", HelpLook);
    // Both buttons are still in the control list. Disabled, they are passed over by Tab, and Esc
    // does not go to Cancel.
    help.ResetButton.Disable();
    help.CancelButton.Disable();
    // Callers pass an empty text for a line that does not apply, such as that of a disabled
    // button, and its row stays blank.
    for (const HelpText& text : texts)
      if (!text.Text.empty()) AddText(help, text.X, text.Y, text.Text);
    help.Activate();
    if (ownHelp) {
      Console().GotoXY(2, 5);
      ownHelp->ShowHelp();
    }
    help.Execute(0, 0);
  }
  KeyHelpEnabled = true;
}
}  // namespace

void Dialog::ShowKeyHelp() {
  RunHelpWindow({
      {3, 3, "Tab:Next Button        \x18Tab:Prev Button"},
      {2, 4, "PgDn:Next Button        PgUp:Prev Button"},
      {5, 5, "\xBE:Select               F1:Key Help"},
      {5, 8, OkButton.Disabled ? "" : "The OK     button accepts changes"},
      {5, 9, CancelButton.Disabled ? "" : "The Cancel button aborts changes"},
      {5, 10, ResetButton.Disabled ? "" : "The Reset  button sets fields to default"},
  });
}

void GlobalKeyHelp() {
  // The second literal is split after \x18 because a hex escape takes in every hex digit that
  // follows, so the F9 behind it would become part of the character. TopWindow is read here,
  // before the window stack is put aside.
  RunHelpWindow({{3, 2, "F1:Help       F3:Close       F6:Cycle"},
                 {3, 3,
                  "F9:Grow      \x18"
                  "F9:Move        F0:Menu"},
                 {2, 4, "A-X:Terminate"}},
                TopWindow);
}

void MenuKeyHelp() {
  RunHelpWindow({{5, 3, "\x18:Up             \x19:Down"},
                 {5, 4, "\x1A:Right          \x1B:Left"},
                 {5, 5, "\xBE:Select       ESC:Abort"},
                 {4, 6, "F1:Key Help"},
                 {3, 9, "Mouse Click in menu window will perform the"},
                 {3, 10, "clicked entry, Mouse Click outside the window- "},
                 {3, 11, "will close it."}});
}

}  // namespace mivo
