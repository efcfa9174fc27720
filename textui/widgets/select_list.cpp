/*
 * Stores the items as a chain of nodes and runs the input loop over the shared list behaviour.
 * Click waits for input and hands it to OnMouse or OnKey until one answers true; events meant for
 * the owner are left pending or pushed back. Current is a reference to the base's Value, so the
 * base's moves show up here at once.
 */
#include "textui/widgets/select_list.h"

#include "textui/core/global_keys.h"
#include "textui/core/mouse.h"
#include "textui/core/object_type.h"
#include "textui/core/screen_services.h"
#include "textui/core/wait_for_input.h"

namespace mivo {

SelectList::SelectList(int16_t x, int16_t y, std::string_view caption, uint8_t width,
                       uint8_t height, const ControlLook& look, View* target, uint16_t typeNumber)
    : ScrollingList(x, y, width, height, caption, look, "slctscrl", ObjectType::SelectListBar,
                    TypeOr(typeNumber, ObjectType::SelectList)),
      Width(width),
      Target(target) {
  Current = 0;
  ResetValue = 1;
}

// FreeItems leaves First null, so a list that went through Done has nothing left to free here.
SelectList::~SelectList() { StringNode::FreeList(First); }

void SelectList::AddItem(std::string_view text) {
  auto* node = new StringNode(text.substr(0, Width), 1);
  // With Last null the node stays unlinked and becomes First. It has to be in the chain before
  // ItemAdded raises Count, since NodeAt relies on Count for its range.
  StringNode::InsertAfter(Last, node);
  Last = node;
  if (!First) First = TopNode = node;
  ItemAdded();
}

StringNode* SelectList::NodeAt(int index) const {
  // Walk stops at the last node when asked to go too far, so a bad index has to be refused first.
  // Item 3 is two steps from First; the cost grows with the index.
  if (index < 1 || index > Count) return nullptr;
  int missing = 0;
  return StringNode::Walk(index - 1, First, missing);
}

const std::string* SelectList::ItemText(int index) const {
  StringNode* node = NodeAt(index);
  return node ? &node->Text : nullptr;
}

void SelectList::FreeItems() {
  StringNode::FreeList(First);
  First = Last = TopNode = nullptr;
}

void SelectList::GetText(std::string& text) {
  StringNode* node = Current > 0 ? NodeAt(Current) : nullptr;
  text = node ? node->Text : std::string();
}

bool SelectList::OnMouse() {
  if (Bar.HitTest(static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY))) {
    ClickBar();
    return true;
  }
  if (!PixelInRect(ItemRows(), MouseX, MouseY)) return true;  // the owner handles the click
  int16_t x = static_cast<int16_t>(MouseX), y = static_cast<int16_t>(MouseY);
  // OnCurrent can come back only when Target is set, so the call below never meets a null pointer.
  // Moving to another item keeps the loop running.
  if (TrackRowPress(Target != nullptr, false) != RowPress::OnCurrent) return false;
  // The row loses its highlight while Target handles the click at the original press position.
  DrawItem(Current, NormalColor);
  Target->Click(x, y);
  DrawItem(Current, CurrentColor);
  return true;
}

bool SelectList::OnKey(KeyCode key) {
  switch (key) {
    case Key::Up:
      if (!StepUp()) return false;
      break;
    case Key::Down:
      if (!StepDown()) return false;
      break;
    case Key::PgUp:
      if (!PageUp()) return false;
      break;
    case Key::PgDn:
      if (!PageDown()) return false;
      break;
    case Key::Tab:
    case Key::Enter:
    case Key::Esc:
    // The key goes back to the input so that the owner reads it after the loop ends.
    case Key::ShiftTab: PushKey(key); return true;
    default:
      if (IsGlobalKey(key)) {
        PushKey(key);
        return true;
      }
      return false;
  }
  // Reached only after a successful move, which leaves the new current row for this line to
  // highlight.
  DrawItem(Current, CurrentColor);
  return false;
}

void SelectList::Click(int16_t /*x*/, int16_t /*y*/) {
  for (;;) {
    WaitForInput();
    bool done = MouseEventPending ? OnMouse() : OnKey(ReadKeyCode());
    if (done) return;
  }
}

}  // namespace mivo
