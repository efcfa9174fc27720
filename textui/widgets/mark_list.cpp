#include "textui/widgets/mark_list.h"

#include <algorithm>

#include "textui/core/console.h"
#include "textui/core/global_keys.h"
#include "textui/core/mouse.h"
#include "textui/core/screen.h"
#include "textui/core/screen_rects.h"
#include "textui/core/screen_services.h"
#include "textui/core/text_state.h"
#include "textui/core/window.h"

namespace mivo {
namespace {

void WaitForInput() {
  while (!MouseEventPending && !KeyPushed && !KeyPressed()) {
  }
}

}  // namespace

// The current item scrolls along, so its highlight moves with it.
void MarkList::FollowBar::Action() {
  auto* list = static_cast<MarkList*>(Link);
  if (!list || GetValue() == list->Top) return;
  list->DrawItem(list->Value, list->RowColor(list->Value));
  list->ScrollBy(GetValue() - list->Top);
  list->DrawItem(list->Value, list->FocusColor());
}

MarkList::MarkList(int16_t x, int16_t y, uint8_t width, uint8_t height, const MarkListLook& look,
                   bool autoRepeat, uint16_t typeNumber)
    : ValueView(ScreenRect{x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)},
                ScreenRect{x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)},
                "marklist", {}, {}, false, typeNumber ? typeNumber : DefaultType),
      Bar(static_cast<int16_t>(x + width), y, height, height, 1, 1, 1, false,
          ControlLook{look.Normal, look.Current}, "markscrl", FollowBar::DefaultType),
      Height(height),
      NormalColor(look.Normal.Pick()),
      CurrentColor(look.Current.Pick()),
      MarkedColor(look.Marked.Pick()),
      CurrentInactiveColor(look.CurrentInactive.Pick()),
      AutoRepeat(autoRepeat), TextWidth(static_cast<uint8_t>(width - 2)) {
  Bar.SetLink(this);
}

MarkList::~MarkList() { ListNode::FreeChain(FirstNode); }

void MarkList::AddItem(std::string_view text) {
  auto* node = new ListNode(new ListItem(text));
  ListNode::InsertAfter(LastNode, node);
  LastNode = node;
  if (!FirstNode) FirstNode = TopNode = node;
  ++Count;
  Bar.SetRange(1, Count);
  if (Value == 0) Value = 1;
}

ListItem* MarkList::ItemAt(int index) const {
  if (index < 1 || index > Count) return nullptr;
  return static_cast<ListItem*>(ListNode::Walk(index - 1, FirstNode)->Item);
}

void MarkList::GetText(std::string& text) {
  ListItem* item = Value > 0 ? ItemAt(Value) : nullptr;
  text = item ? item->ItemText : std::string();
}

std::string MarkList::GetText() {
  std::string text;
  GetText(text);
  return text;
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

ScreenRect MarkList::ItemRows() const {
  return ScreenRect{Bounds.X1, Bounds.Y1, static_cast<int16_t>(Bounds.X2 - 1), Bounds.Y2};
}

void MarkList::DrawItem(int index, uint8_t attribute) {
  ListItem* item = ItemAt(index);
  if (!Shown || !item || index < Top || index > Top + Height) return;
  TextWidth = static_cast<uint8_t>(std::max(0, Bounds.X2 - Bounds.X1 - 2));
  HideMouse();
  PushTextState();
  FullScreenTextWindow();
  Console().TextAttr = attribute;
  std::string text = item->ItemText.substr(0, TextWidth);
  text.resize(TextWidth, ' ');
  WriteAt(Bounds.X1 + 1, Bounds.Y1 + (index - Top) + 1, text);
  PopTextState();
  ShowMouse();
}

void MarkList::DrawRows() {
  HideMouse();
  ClearRectWith(ItemRows(), NormalColor, ' ');
  for (int i = Top; i <= std::min<int>(Count, Top + Height); ++i) DrawItem(i, RowColor(i));
  DrawItem(Value, ResetColor(Value));
  ShowMouse();
}

void MarkList::Draw() {
  HideMouse();
  DrawRows();
  if (Height < Count)
    Bar.Enable();
  else
    Bar.Disable();
  Bar.Show();
  ShowMouse();
}

void MarkList::Hide() {
  Bar.Hide();
  ValueView::Hide();
}

void MarkList::ShowSelected() { DrawItem(Value, CurrentColor); }
void MarkList::ShowNormal() { DrawItem(Value, ResetColor(Value)); }

void MarkList::MoveBy(int16_t dx, int16_t dy) {
  ValueView::MoveBy(dx, dy);
  Bar.MoveBy(dx, dy);
}

void MarkList::Done(bool dispose) {
  Bar.Done();
  ListNode::FreeChain(FirstNode);
  FirstNode = LastNode = TopNode = nullptr;
  Count = 0;
  ValueView::Done(dispose);
}

// As the select list scrolls: Top stays where the last page is full.
void MarkList::ScrollBy(int delta) {
  if (delta == 0 || Count == 0) return;
  int oldTop = Top;
  Top = static_cast<uint16_t>(std::clamp(Top + delta, 1, std::max(1, Count - Height)));
  TopNode = ListNode::Walk(Top - 1, FirstNode);
  Value = static_cast<int16_t>(
      std::clamp(Value + delta, static_cast<int>(Top), std::min<int>(Count, Top + Height)));
  Bar.SetValue(Value);
  int moved = Top - oldTop;
  if (!Shown || moved == 0) return;
  if (moved != 1 && moved != -1) {
    DrawRows();
    return;
  }
  ScreenRect rows = ItemRows();
  PushTextState();
  TextConsole& console = Console();
  console.Window(rows.X1 + 1, rows.Y1 + 1, rows.X2 + 1, rows.Y2 + 1);
  console.TextAttr = NormalColor;
  HideMouse();
  console.GotoXY(1, 1);
  if (moved == 1) {
    console.DelLine();
    DrawItem(Top + Height, RowColor(Top + Height));
  } else {
    console.InsLine();
    DrawItem(Top, RowColor(Top));
  }
  ShowMouse();
  PopTextState();
}

void MarkList::SetCurrent(int index) {
  if (index == Value) return;
  DrawItem(Value, RowColor(Value));
  Value = static_cast<int16_t>(index);
  DrawItem(Value, FocusColor());
  Bar.SetValue(Value);
}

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
  Image.clear();
  SelectedImage.clear();
  if (Value > Top + Height) Value = static_cast<int16_t>(Top + Height);
  Bar.SetValue(Value);
}

void MarkList::Choose() {
  Chosen = true;
  if (auto* window = dynamic_cast<Window*>(Link))
    window->ChosenAt(static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY));
}

void MarkList::SecondClick(int16_t, int16_t) { Choose(); }

void TargetMarkList::SecondClick(int16_t x, int16_t y) {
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
    Bar.Click(static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY));
    MouseEventPending = false;
    int value = Bar.GetValue();
    if (value != Value) {
      DrawItem(Value, RowColor(Value));
      if (value < Top || value > Top + Height)
        ScrollBy(value - Value);
      else
        Value = static_cast<int16_t>(value);
      DrawItem(Value, FocusColor());
    }
    return false;
  }
  MouseEventPending = false;
  int x = MouseX, y = MouseY;
  bool right = (MouseButtons & 2) != 0;
  for (bool first = true;; first = false) {
    if (PixelInRect(ItemRows(), x, y)) {
      if (right && RightButtonMarks()) {
        PushKey(Key::Ins);
        return false;
      }
      int item = y / 8 - Bounds.Y1 + Top;
      if (first && item == Value) {
        SecondClick(clickX_, clickY_);
        return false;
      }
      if (item <= Count && item <= Top + Height) SetCurrent(item);
    }
    if (!AnyButtonDown()) return false;
    x = GetMouseX();
    y = GetMouseY();
  }
}

bool MarkList::OnKey(KeyCode key) {
  auto down = [this] {
    if (Value >= Count) return;
    DrawItem(Value, RowColor(Value));
    if (Value + 1 > Top + Height)
      ScrollBy(1);
    else
      Bar.SetValue(++Value);
  };
  int step = 0;
  switch (key) {
    case Key::Enter:
      if (TakesEnter()) Choose();
      break;
    case Key::Up:
      if (Value > 1) {
        DrawItem(Value, RowColor(Value));
        if (Value - 1 < Top)
          ScrollBy(-1);
        else
          Bar.SetValue(--Value);
      }
      break;
    case Key::Down:
      down();
      break;
    case Key::PgUp:
      step = std::max(-static_cast<int>(Height), 1 - Value);
      if (step != 0) {
        DrawItem(Value, RowColor(Value));
        ScrollBy(step);
      }
      break;
    case Key::PgDn:
      step = std::min(Count - Value, static_cast<int>(Height));
      if (step != 0) {
        DrawItem(Value, RowColor(Value));
        ScrollBy(step);
      }
      break;
    case Key::Ins: {
      ListItem* item = ItemAt(Value);
      item->Marked = !item->Marked;
      MarkedCount = static_cast<uint8_t>(item->Marked ? MarkedCount + 1 : MarkedCount - 1);
      DrawItem(Value, RowColor(Value));
      down();
      break;
    }
    default:
      break;
  }
  DrawItem(Value, FocusColor());
  if (IsGlobalKey(key) || key == Key::Tab || key == Key::Enter || key == Key::Esc ||
      key == Key::ShiftTab) {
    PushKey(key);
    return true;
  }
  if (AutoRepeat) return false;
  bool moves = key == Key::Up || key == Key::Down || key == Key::PgUp || key == Key::PgDn ||
               key == Key::Ins;
  if (!moves) PushKey(key);
  return true;
}

void MarkList::Click(int16_t x, int16_t y) {
  clickX_ = x;
  clickY_ = y;
  if (!TopNode) {
    if (AutoRepeat) {
      WaitForInput();
      PushKey(MouseEventPending && !KeyPushed ? Key::MouseClick : ReadKeyCode());
    }
    return;
  }
  DrawItem(Value, FocusColor());
  for (;;) {
    if (AutoRepeat) WaitForInput();
    bool done = AutoRepeat && MouseEventPending && !KeyPushed ? OnMouse() : OnKey(ReadKeyCode());
    if (done || !AutoRepeat) return;
  }
}

}  // namespace mivo
