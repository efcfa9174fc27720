/*
 * Asks a two-button question in a centred box and returns true only if the first button was
 * pressed. Each button's Action leaves its answer in the file-wide ConfirmAnswer, which Confirm
 * reads once Execute returns. AskTermination turns a yes into a ProgramExit exception.
 */
#include "textui/dialogs/confirm.h"

#include <algorithm>

#include "base/program_exit.h"
#include "textui/core/colors.h"
#include "textui/core/mouse.h"
#include "textui/core/screen.h"
#include "textui/dialogs/dialog.h"
#include "textui/dialogs/stack_aside.h"

namespace mivo {

namespace {
bool ConfirmAnswer = false;

constexpr WindowLook BoxLook{.FrameStyle = DoubleFrame,
                             .Frame = {Colors::GreyOnBlack, Colors::YellowOnBlue},
                             .Interior = {Colors::GreyOnBlack, Colors::YellowOnBlue},
                             .Title = {Colors::GreyOnBlack, Colors::WhiteOnRed},
                             .Spare = {Colors::GreyOnBlack, Colors::WhiteOnRed},
                             .TitlePos = TitleTopCentre};
constexpr ControlLook ButtonLook{.Normal = {Colors::GreyOnBlack, Colors::YellowOnBlue},
                                 .Selected = {Colors::BlackOnGrey, Colors::WhiteOnRed}};

class ConfirmButton : public PushButton {
 public:
  ConfirmButton(int16_t x, int16_t y, std::string_view caption, bool yes)
      : PushButton(x, y, caption, ButtonLook, true), yes_(yes) {}
  void Action() override {
    ConfirmAnswer = yes_;
    ActiveDialog = nullptr;
  }

 private:
  bool yes_;
};
}  // namespace

// The box runs on its own: the window on top and the running dialog are put aside and come
// back afterwards, so the dialog that asked neither leaves the screen nor ends.
bool Confirm(std::string_view question, std::string_view yes, std::string_view no) {
  // The wider of question and button row decides. A 43-character question gives 47, against 15 for
  // "Abort" and "Cancel"; with MaxCol = 79 the box spans columns 16 to 63.
  const int width = std::max(question.size() + 4, yes.size() + no.size() + 4);
  ScreenRect bounds;
  bounds.X1 = int16_t((MaxCol - width) / 2);
  bounds.Y1 = int16_t((MaxRow - 7) / 2);
  bounds.X2 = int16_t(bounds.X1 + width);
  bounds.Y2 = int16_t(bounds.Y1 + 7);

  // Declared before the box so that it is destroyed after it.
  StackAside aside;
  Dialog box(bounds, DialogButtonPlaces{}, "Confirm", BoxLook);
  // The dialog's own three buttons are disabled, leaving the two added below to give the answer.
  box.OkButton.Disable();
  box.ResetButton.Disable();
  box.CancelButton.Disable();
  const int16_t row = int16_t(bounds.Y2 - bounds.Y1 - 2);
  // Centres both buttons with a gap of four: at width 47, "Abort" starts at 16 and "Cancel" at 25.
  const int16_t column =
      int16_t((bounds.X2 - bounds.X1 - int(yes.size()) - int(no.size()) - 4) / 2);
  ConfirmButton yesButton(column, row, yes, true);
  ConfirmButton noButton(int16_t(column + int(yes.size()) + 4), row, no, false);
  AddControl(box, yesButton);
  AddControl(box, noButton);
  AddText(box, 2, 2, question);
  // Leaving the box without pressing either button therefore counts as no.
  ConfirmAnswer = false;
  box.Activate();
  box.Execute(int16_t(MouseX), int16_t(MouseY));
  yesButton.Done();
  noButton.Done();
  return ConfirmAnswer;
}

void AskTermination() {
  // Thrown rather than exiting directly, so destructors run on the way up to the handler that
  // returns the code.
  if (Confirm("Immideate termination requested, continue ?", "Abort", "Cancel"))
    throw ProgramExit{ExitCode::Aborted};
}

}  // namespace mivo
