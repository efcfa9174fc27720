/*
 * Puts a mark list and an Enter view into a framed window and carries the list along when the
 * window moves, resizes or redraws. Execute offers the input to the frame controls first, then
 * lets the list work and reads the key the list pushed back. A choice made with Enter arrives as
 * that key together with the list's Chosen flag.
 */
#include "textui/widgets/list_window.h"

#include "textui/core/key_code.h"
#include "textui/core/object_type.h"

namespace mivo {

ListWindow::ListWindow(std::string_view title, const ScreenRect& bounds, MarkList* list,
                       View* enterView, const WindowLook& look, uint16_t typeNumber)
    : FramedWindow(title, bounds, WithFrame(look, DoubleFrame, TitleTopCentre), 16, 3,
                   TypeOr(typeNumber, ObjectType::ListWindow)),
      List(list),
      EnterView(enterView) {
  List->MoveBy(static_cast<int16_t>(Bounds.X1 + 1), static_cast<int16_t>(Bounds.Y1 + 1));
  List->SetLink(this);
}

ListWindow::~ListWindow() {
  EndObject(EnterView);
  EndObject(List);
}

void ListWindow::Draw() {
  FramedWindow::Draw();
  if (!List) return;
  List->Background.clear();
  List->Shown = false;
  List->Show();
}

void ListWindow::MoveBy(int16_t dx, int16_t dy) {
  if (TopWindow != this) return;
  FramedWindow::MoveBy(dx, dy);
  List->MoveBy(dx, dy);
}

bool ListWindow::Execute(int16_t x, int16_t y) {
  // Cleared first so that a choice from an earlier call is not handed on again.
  List->Chosen = false;
  if (HandleFrameKey()) return true;
  List->Click(x, y);
  // With no key pushed back the list used its input itself, as one without AutoRepeat does with Up
  // or Down.
  if (!KeyPushed) return true;
  KeyCode key = ReadKeyCode();
  if (key == Key::Enter) {
    EnterView->Click(0, 0);
    if (List->Chosen) ProcessChoice(List->GetText());
  } else if (key != Key::Tab && key != Key::ShiftTab) {
    PushKey(key);
  }
  return true;
}

// Command buttons on the frame keep their place; the list takes the new size.
void ListWindow::ResizeBy(int16_t dx, int16_t dy) {
  if (TopWindow != this) return;
  for (FrameControlNode* node = FrameControls; node; node = node->Next)
    if (node->Control->TypeNumber == ObjectType::CommandButton)
      node->Control->MoveBy(static_cast<int16_t>(-dx), static_cast<int16_t>(-dy));
  List->Hide();
  List->Resize(dx, dy);
  FramedWindow::ResizeBy(dx, dy);
  List->Show();
}

void ListWindow::Done(bool dispose) {
  EndObject(EnterView);
  // Cleared because the destructor ends both objects too, and Draw skips a null list.
  EnterView = nullptr;
  EndObject(List);
  List = nullptr;
  FramedWindow::Done(dispose);
}

}  // namespace mivo
