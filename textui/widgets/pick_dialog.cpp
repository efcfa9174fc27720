/*
 * Shows a list with a choose button and a cancel button and hands back the picked text. In each
 * pass of Execute the list gets the input first; what it leaves goes to the control under the
 * mouse or, as a key, to the focused button. The loop lasts while ActiveDialog is set, which the
 * choose button clears. Execute also ends the dialog, so one object serves one query.
 */
#include "textui/widgets/pick_dialog.h"

#include <iterator>
#include <optional>

#include "textui/core/colors.h"
#include "textui/core/key_code.h"
#include "textui/core/mouse.h"
#include "textui/core/object_type.h"
#include "textui/core/screen_services.h"

namespace mivo {

// One flag shared by all pick dialogs, so Execute clears it before its loop.
bool PickDialog::Chosen = false;

void PickDialog::ChooseButtonType::Action() {
  Chosen = true;
  ActiveDialog = nullptr;
}

// At (9, 5), width 50 and height 10 give bounds up to (62, 18), a list width of 49, the cancel
// button at column 45 and a six-letter choose button at column 37.
PickDialog::PickDialog(int16_t x, int16_t y, std::string_view title, const WindowLook& look,
                       std::string_view chooseCaption, int16_t width, int16_t height,
                       std::string* result, uint16_t typeNumber)
    : Dialog(ScreenRect{x, y, static_cast<int16_t>(x + width + 3),
                        static_cast<int16_t>(y + height + 3)},
             DialogButtonPlaces{
                 .Cancel = {static_cast<int16_t>(width + 3 - 8), 3}, .Reset = {}, .Ok = {}},
             title, look, TypeOr(typeNumber, ObjectType::PickDialog)),
      Items(2, 5, "pickitems", static_cast<uint8_t>(width + 3 - 4),
            static_cast<uint8_t>(height + 3 - 7), ControlLook{look.Interior, look.Spare},
            &ChooseButton),
      ChooseButton(static_cast<int16_t>(width - static_cast<int16_t>(chooseCaption.size()) - 7), 3,
                   chooseCaption, ControlLook{look.Interior, look.Spare}, true,
                   ObjectType::ChooseButton),
      Result(result) {
  // The focus walk in Execute passes over disabled controls, which keeps it off these two.
  OkButton.Disable();
  ResetButton.Disable();
  AddControl(*this, Items);
  AddControl(*this, ChooseButton);
}

bool PickDialog::Execute(int16_t /*x*/, int16_t /*y*/) {
  Chosen = false;
  auto focus = Controls.begin();
  std::optional<MouseHandlerScope> handler;
  if (MousePresent) handler.emplace(MouseEvent::LeftPressed | MouseEvent::RightPressed);
  auto next = [this](std::list<View*>::iterator at) {
    return std::next(at) == Controls.end() ? Controls.begin() : std::next(at);
  };
  // The list is skipped as a focus because Items.Click runs in every pass anyway. The skipping
  // stops only at another enabled control, such as the choose button.
  while (ActiveDialog) {
    while ((*focus)->IsDisabled() || *focus == &Items) focus = next(focus);
    (*focus)->ShowSelected();
    Items.Click(0, 0);
    if (MouseEventPending) {
      MouseEventPending = false;
      View* view = ViewAt(*this, static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY));
      (*focus)->ShowNormal();
      if (view) {
        // The clicked view has to be one of Controls for this search to stop. If it is the list,
        // the next pass moves the focus on.
        for (focus = Controls.begin(); *focus != view; ++focus) {
        }
        view->TrackClick(static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY));
      } else {
        focus = Controls.begin();
      }
    } else if (KeyPushed || KeyPressed()) {
      KeyCode key = ReadKeyCode();
      (*focus)->ShowNormal();
      switch (key) {
        case Key::Enter: (*focus)->Click(0, 0); break;
        case Key::Tab: focus = next(focus); break;
        case Key::ShiftTab:
          focus = focus == Controls.begin() ? std::prev(Controls.end()) : std::prev(focus);
          break;
        // Esc closes nothing by itself: it puts the focus on the last control, and Enter then
        // presses that.
        case Key::Esc:
        case Key::MouseClick: focus = std::prev(Controls.end()); break;
        default: break;
      }
    }
  }
  handler.reset();
  // Written even when nothing was chosen, so a caller has to go by the returned answer.
  if (Result) *Result = TrimRight(Items.GetText());
  bool chosen = Chosen;
  // The text and the answer are taken before this, since Done may free the dialog and its list.
  Done(OnHeap);
  return chosen;
}

std::string HistoryQuery(const std::string& text, const StringNode* history) {
  // With no history the text comes back unchanged and no dialog opens.
  if (!history) return text;
  std::string result;
  constexpr WindowLook QueryLook{.FrameStyle = DoubleFrame,
                                 .Frame = {Colors::GreyOnBlack, Colors::YellowOnBlue},
                                 .Interior = {Colors::GreyOnBlack, Colors::YellowOnBlue},
                                 .Title = {Colors::BlackOnGrey, Colors::WhiteOnRed},
                                 .Spare = {Colors::BlackOnGrey, Colors::WhiteOnRed},
                                 .TitlePos = TitleTopCentre};
  // Made on the heap because Execute ends it; the pointer is not to be used after that call.
  auto* dialog = new PickDialog(9, 5, "History Query", QueryLook, "Choose", 50, 10, &result);
  for (const StringNode* node = history; node; node = node->Next) dialog->AddItem(node->Text);
  dialog->Activate();
  return dialog->Execute(0, 0) ? result : text;
}

}  // namespace mivo
