#include "textui/widgets/select_list.h"

#include <algorithm>

#include "textui/core/console.h"
#include "textui/core/global_keys.h"
#include "textui/core/mouse.h"
#include "textui/core/screen.h"
#include "textui/core/screen_rects.h"
#include "textui/core/screen_services.h"
#include "textui/core/text_state.h"

namespace mivo {

// The current item scrolls along, so its highlight moves with it.
void SelectList::ListBar::Action() {
  auto* list = static_cast<SelectList*>(Link);
  if (!list || GetValue() == list->Top) return;
  list->DrawItem(list->Current, list->NormalColor);
  list->ScrollBy(GetValue() - list->Top);
  list->DrawItem(list->Current, list->CurrentColor);
}

SelectList::SelectList(int16_t x, int16_t y, std::string_view caption, uint8_t width,
                       uint8_t height, const ControlLook& look, View* target,
                       uint16_t typeNumber)
    : ValueView(ScreenRect{x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)},
                ScreenRect{x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)},
                caption, {}, {}, false, typeNumber ? typeNumber : DefaultType),
      Width(width), Height(height), Target(target),
      NormalColor(look.Normal.Pick()),
      CurrentColor(look.Selected.Pick()),
      Bar(static_cast<int16_t>(x + width), y, height, height, 1, 1, 1, false, look, "slctscrl",
          ListBar::DefaultType) {
  Current = 0;
  ResetValue = 1;
  Bar.SetLink(this);
}

SelectList::~SelectList() {
  StringNode::FreeList(First);
}

void SelectList::AddItem(std::string_view text) {
  auto* node = new StringNode(text.substr(0, Width), 1);
  StringNode::InsertAfter(Last, node);
  Last = node;
  if (!First) First = TopNode = node;
  ++Count;
  Bar.SetRange(1, Count);
  if (Current == 0) Current = 1;
}

StringNode* SelectList::NodeAt(int index) const {
  if (index < 1 || index > Count) return nullptr;
  int missing = 0;
  return StringNode::Walk(index - 1, First, missing);
}

void SelectList::GetText(std::string& text) {
  StringNode* node = Current > 0 ? NodeAt(Current) : nullptr;
  text = node ? node->Text : std::string();
}

std::string SelectList::GetText() {
  std::string text;
  GetText(text);
  return text;
}

// Rows show items Top .. Top + Height; the text is padded to the item column's width.
void SelectList::DrawItem(int index, uint8_t attribute) {
  StringNode* node = NodeAt(index);
  if (!Shown || !node || index < Top || index > Top + Height) return;
  HideMouse();
  PushTextState();
  FullScreenTextWindow();
  Console().TextAttr = attribute;
  std::string text = node->Text;
  text.resize(Width, ' ');
  WriteAt(Bounds.X1 + 1, Bounds.Y1 + (index - Top) + 1, text);
  PopTextState();
  ShowMouse();
}

// Rows only: the item columns, never the bar's.
void SelectList::DrawRows() {
  HideMouse();
  ClearRectWith(ScreenRect{Bounds.X1, Bounds.Y1, static_cast<int16_t>(Bounds.X2 - 1), Bounds.Y2},
                NormalColor, ' ');
  for (int i = Top; i <= std::min<int>(Count, Top + Height); ++i) DrawItem(i, NormalColor);
  DrawItem(Current, CurrentColor);
  ShowMouse();
}

void SelectList::Draw() {
  HideMouse();
  DrawRows();
  if (Count > Height)
    Bar.Enable();
  else
    Bar.Disable();
  Bar.Show();
  ShowMouse();
}

void SelectList::Hide() {
  Bar.Hide();
  ValueView::Hide();
}

void SelectList::Done(bool dispose) {
  Bar.Done();
  StringNode::FreeList(First);
  First = Last = TopNode = nullptr;
  Count = 0;
  ValueView::Done(dispose);
}

void SelectList::MoveBy(int16_t dx, int16_t dy) {
  ValueView::MoveBy(dx, dy);
  Bar.MoveBy(dx, dy);
}

// Top stays where the last page is full, so a page never shows fewer rows than it could.
void SelectList::ScrollBy(int delta) {
  if (delta == 0 || Count == 0) return;
  int oldTop = Top;
  Top = static_cast<uint16_t>(std::clamp(Top + delta, 1, std::max(1, Count - Height)));
  TopNode = NodeAt(Top);
  Current = static_cast<int16_t>(
      std::clamp(Current + delta, static_cast<int>(Top), std::min<int>(Count, Top + Height)));
  Bar.SetValue(Current);
  if (!Shown) return;
  int moved = Top - oldTop;
  ScreenRect rows{Bounds.X1, Bounds.Y1, static_cast<int16_t>(Bounds.X2 - 1), Bounds.Y2};
  if (moved == 1 || moved == -1) {
    PushTextState();
    TextConsole& console = Console();
    console.Window(rows.X1 + 1, rows.Y1 + 1, rows.X2 + 1, rows.Y2 + 1);
    console.TextAttr = NormalColor;
    HideMouse();
    console.GotoXY(1, 1);
    if (moved == 1) {
      console.DelLine();
      DrawItem(Top + Height, NormalColor);
    } else {
      console.InsLine();
      DrawItem(Top, NormalColor);
    }
    ShowMouse();
    PopTextState();
  } else if (moved != 0) {
    DrawRows();
  }
}

void SelectList::SetCurrent(int index) {
  if (index == Current) return;
  DrawItem(Current, NormalColor);
  Current = static_cast<int16_t>(index);
  DrawItem(Current, CurrentColor);
  Bar.SetValue(Current);
}

bool SelectList::InItems(int x, int y) const {
  return PixelInRect(ScreenRect{Bounds.X1, Bounds.Y1, static_cast<int16_t>(Bounds.X2 - 1), Bounds.Y2},
                     x, y);
}

bool SelectList::OnMouse() {
  if (Bar.HitTest(static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY))) {
    Bar.Click(static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY));
    MouseEventPending = false;
    int value = Bar.GetValue();
    if (value != Current) {
      DrawItem(Current, NormalColor);
      if (value < Top || value > Top + Height)
        ScrollBy(value - Current);
      else
        Current = static_cast<int16_t>(value);
      DrawItem(Current, CurrentColor);
    }
    return true;
  }
  if (!InItems(MouseX, MouseY)) return true;  // the owner handles the click
  MouseEventPending = false;
  int x = MouseX, y = MouseY;
  for (bool first = true;; first = false) {
    if (InItems(x, y)) {
      int item = y / 8 - Bounds.Y1 + Top;
      if (first && item == Current && Target) {
        DrawItem(Current, NormalColor);
        Target->Click(static_cast<int16_t>(x), static_cast<int16_t>(y));
        DrawItem(Current, CurrentColor);
        return true;
      }
      if (item <= Count && item <= Top + Height) SetCurrent(item);
    }
    if (!AnyButtonDown()) return false;
    x = GetMouseX();
    y = GetMouseY();
  }
}

bool SelectList::OnKey(KeyCode key) {
  int step = 0;
  switch (key) {
    case Key::Up:
      if (Current <= 1) return false;
      DrawItem(Current, NormalColor);
      if (Current - 1 < Top)
        ScrollBy(-1);
      else
        Bar.SetValue(--Current);
      break;
    case Key::Down:
      if (Current >= Count) return false;
      DrawItem(Current, NormalColor);
      if (Current + 1 > Top + Height)
        ScrollBy(1);
      else
        Bar.SetValue(++Current);
      break;
    case Key::PgUp:
      step = std::max(-static_cast<int>(Height), 1 - Current);
      if (step == 0) return false;
      DrawItem(Current, NormalColor);
      ScrollBy(step);
      break;
    case Key::PgDn:
      step = std::min(Count - Current, static_cast<int>(Height));
      if (step == 0) return false;
      DrawItem(Current, NormalColor);
      ScrollBy(step);
      break;
    case Key::Tab:
    case Key::Enter:
    case Key::Esc:
    case Key::ShiftTab:
      PushKey(key);
      return true;
    default:
      if (IsGlobalKey(key)) {
        PushKey(key);
        return true;
      }
      return false;
  }
  DrawItem(Current, CurrentColor);
  return false;
}

void SelectList::Click(int16_t /*x*/, int16_t /*y*/) {
  for (;;) {
    while (!MouseEventPending && !KeyPushed && !KeyPressed()) {
    }
    bool done = MouseEventPending ? OnMouse() : OnKey(ReadKeyCode());
    if (done) return;
  }
}

}  // namespace mivo
