/*
 * Keeps items in a chain of nodes and runs the input loop that moves through them, marks them and
 * chooses one. Click sends mouse events to OnMouse and keys to OnKey, and either one ends the loop
 * by returning true. Input meant for the owner is pushed back as a key before that. Items are
 * numbered from 1: Value is the current one and Top the first one shown, with TopNode following
 * Top.
 */
#include "textui/widgets/mark_list.h"

#include <algorithm>

#include "textui/core/global_keys.h"
#include "textui/core/mouse.h"
#include "textui/core/object_type.h"
#include "textui/core/screen_services.h"
#include "textui/core/wait_for_input.h"
#include "textui/core/window.h"

namespace mivo {

MarkList::MarkList(int16_t x, int16_t y, uint8_t width, uint8_t height, const MarkListLook& look,
                   bool autoRepeat, uint16_t typeNumber)
    : ScrollingList(x, y, width, height, "marklist", ControlLook{look.Normal, look.Current},
                    "markscrl", ObjectType::MarkListBar, TypeOr(typeNumber, ObjectType::MarkList)),
      MarkedColor(look.Marked.Pick()),
      CurrentInactiveColor(look.CurrentInactive.Pick()),
      AutoRepeat(autoRepeat),
      TextWidth(static_cast<uint8_t>(width - 2)) {}

MarkList::~MarkList() { ListNode::FreeChain(FirstNode); }

void MarkList::AddItem(std::string_view text) {
  auto* node = new ListNode(new ListItem(text));
  ListNode::InsertAfter(LastNode, node);
  LastNode = node;
  // The first item also becomes the top row; Click takes a null TopNode to mean an empty list.
  if (!FirstNode) FirstNode = TopNode = node;
  ItemAdded();
}

// Index 1 is a walk of 0 steps from FirstNode. The range check comes first because Walk would
// otherwise stop at an end of the chain and return the wrong item.
ListItem* MarkList::ItemAt(int index) const {
  if (index < 1 || index > Count) return nullptr;
  return static_cast<ListItem*>(ListNode::Walk(index - 1, FirstNode)->Item);
}

const std::string* MarkList::ItemText(int index) const {
  ListItem* item = ItemAt(index);
  return item ? &item->ItemText : nullptr;
}

// The width follows the bounds, which a resize changes.
int MarkList::ItemWidth() {
  // Clamped before the cast, as a negative width would wrap to a large one. X1 = 10 and X2 = 40
  // give 28.
  TextWidth = static_cast<uint8_t>(std::max(0, Bounds.X2 - Bounds.X1 - 2));
  return TextWidth;
}

void MarkList::FreeItems() {
  ListNode::FreeChain(FirstNode);
  // All three go together: the nodes are gone, and AddItem starts a new chain only when FirstNode
  // is null.
  FirstNode = LastNode = TopNode = nullptr;
}

void MarkList::GetText(std::string& text) {
  ListItem* item = Value > 0 ? ItemAt(Value) : nullptr;
  text = item ? item->ItemText : std::string();
}

void MarkList::ForEachMarked(const std::function<void(const std::string&)>& procedure) {
  for (ListNode* node = FirstNode; node; node = node->NextNode) {
    auto* item = static_cast<ListItem*>(node->Item);
    if (item->Marked) procedure(item->ItemText);
  }
}

uint8_t MarkList::RowColor(int index) const {
  ListItem* item = ItemAt(index);
  return item && item->Marked ? MarkedColor : NormalColor;
}

uint8_t MarkList::ResetColor(int index) const {
  ListItem* item = ItemAt(index);
  return item && item->Marked ? MarkedColor : CurrentInactiveColor;
}

void MarkList::ShowSelected() { DrawItem(Value, CurrentColor); }
void MarkList::ShowNormal() { DrawItem(Value, ResetColor(Value)); }

void MarkList::Resize(int16_t dx, int16_t dy) {
  Bounds.X2 = static_cast<int16_t>(Bounds.X2 + dx);
  HitRect.X2 = static_cast<int16_t>(HitRect.X2 + dx);
  Bounds.Y2 = static_cast<int16_t>(Bounds.Y2 + dy);
  HitRect.Y2 = static_cast<int16_t>(HitRect.Y2 + dy);
  Height = static_cast<uint8_t>(Height + dy);
  TextWidth = static_cast<uint8_t>(TextWidth + dx);
  Bar.Resize(static_cast<int16_t>(Bar.Bounds.X1 + dx), Bar.Bounds.Y1, Height);
  Bar.PageStep = static_cast<int16_t>(Bar.PageStep + dy);
  ImageSize = static_cast<uint16_t>(Bounds.Width() * Bounds.Height() * 2);
  // Both images were made for the old size.
  Image.clear();
  SelectedImage.clear();
  // Keeps the current item on a visible row: with Top 1 and Height cut from 9 to 6, Value 9
  // becomes 7.
  if (Value > Top + Height) Value = static_cast<int16_t>(Top + Height);
  Bar.SetValue(Value);
}

void MarkList::Choose() {
  Chosen = true;
  // A Link that is null or not a Window is not told, but Chosen is set all the same. The mouse
  // position is passed even when Enter made the choice.
  if (auto* window = dynamic_cast<Window*>(Link))
    window->ChosenAt(static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY));
}

void MarkList::SecondClick(int16_t, int16_t) { Choose(); }

void TargetMarkList::SecondClick(int16_t x, int16_t y) {
  // The row loses its current look while the target handles the click and gets it back afterwards.
  DrawItem(Value, RowColor(Value));
  if (Target) Target->Click(x, y);
  DrawItem(Value, CurrentColor);
}

bool MarkList::OnMouse() {
  if (!PixelInRect(Bounds, MouseX, MouseY)) {
    PushKey(Key::MouseClick);  // the event stays pending for the owner
    return true;
  }
  if (Bar.HitTest(static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY))) {
    ClickBar();
    return false;
  }
  switch (TrackRowPress(true, RightButtonMarks())) {
    // The right button marks by way of the keyboard: the next pass of the loop reads this Ins and
    // toggles the item in OnKey.
    case RowPress::Right: PushKey(Key::Ins); break;
    case RowPress::OnCurrent: SecondClick(clickX_, clickY_); break;
    case RowPress::Moved: break;
  }
  return false;
}

bool MarkList::OnKey(KeyCode key) {
  switch (key) {
    case Key::Enter:
      if (TakesEnter()) Choose();
      break;
    case Key::Up: StepUp(); break;
    case Key::Down: StepDown(); break;
    case Key::PgUp: PageUp(); break;
    case Key::PgDn: PageDown(); break;
    case Key::Ins: {
      ListItem* item = ItemAt(Value);
      item->Marked = !item->Marked;
      MarkedCount = static_cast<uint8_t>(item->Marked ? MarkedCount + 1 : MarkedCount - 1);
      // Repainted in its mark colour before StepDown makes the next item current.
      DrawItem(Value, RowColor(Value));
      StepDown();
      break;
    }
    default: break;
  }
  DrawItem(Value, FocusColor());
  // These keys end the loop in both modes and go back to the owner, so Enter is seen there even
  // after Choose has handled it.
  if (IsGlobalKey(key) || key == Key::Tab || key == Key::Enter || key == Key::Esc ||
      key == Key::ShiftTab) {
    PushKey(key);
    return true;
  }
  if (AutoRepeat) return false;
  bool moves =
      key == Key::Up || key == Key::Down || key == Key::PgUp || key == Key::PgDn || key == Key::Ins;
  // Without AutoRepeat one key ends the call; a key that moved or marked is used up, any other
  // returns to the owner.
  if (!moves) PushKey(key);
  return true;
}

void MarkList::Click(int16_t x, int16_t y) {
  clickX_ = x;
  clickY_ = y;
  if (!TopNode) {
    // An empty list still waits here and passes the input on, so an owner that loops over Click
    // gets its keys.
    if (AutoRepeat) {
      WaitForInput();
      PushKey(MouseEventPending && !KeyPushed ? Key::MouseClick : ReadKeyCode());
    }
    return;
  }
  DrawItem(Value, FocusColor());
  for (;;) {
    if (AutoRepeat) WaitForInput();
    // A pushed key goes before a pending mouse event, which lets the Ins pushed by OnMouse
    // through. Without AutoRepeat only a key is read.
    bool done = AutoRepeat && MouseEventPending && !KeyPushed ? OnMouse() : OnKey(ReadKeyCode());
    if (done || !AutoRepeat) return;
  }
}

}  // namespace mivo
