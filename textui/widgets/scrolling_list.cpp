/*
 * Keeps three things in step: the current item (Value), the first row shown (Top) and the bar's
 * value. Keys go through the step and page methods, presses on the bar through ClickBar and
 * ListBar::Action, and presses in the rows through TrackRowPress; ScrollBy makes the moves that
 * shift the page. Before a move the old current row is repainted in its plain colour, because a
 * one-line scroll carries painted rows along as they are. After a step or page the caller paints
 * the new current row.
 */
#include "textui/widgets/scrolling_list.h"

#include <algorithm>

#include "textui/core/console.h"
#include "textui/core/mouse.h"
#include "textui/core/screen_rects.h"
#include "textui/core/screen_services.h"
#include "textui/core/text_state.h"

namespace mivo {

void ScrollingList::ListBar::Action() {
  auto* list = static_cast<ScrollingList*>(Link);
  // The bar's new value is taken as the new Top. When it equals Top already there is nothing to
  // scroll, and ClickBar moves the current item afterwards. ScrollBy sets the bar through
  // SetValue, which does not come back here.
  if (!list || GetValue() == list->Top) return;
  list->DrawItem(list->Value, list->RowColor(list->Value));
  list->ScrollBy(GetValue() - list->Top);
  list->DrawItem(list->Value, list->FocusColor());
}

ScrollingList::ScrollingList(int16_t x, int16_t y, uint8_t width, uint8_t height,
                             std::string_view caption, const ControlLook& look,
                             std::string_view barCaption, uint16_t barType, uint16_t typeNumber)
    : ValueView(ScreenRect{x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)},
                ScreenRect{x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)},
                caption, {}, {}, false, typeNumber),
      Bar(static_cast<int16_t>(x + width), y, height, height, 1, 1, 1, false, look, barCaption,
          barType),
      Height(height),
      NormalColor(look.Normal.Pick()),
      CurrentColor(look.Selected.Pick()) {
  Bar.SetLink(this);
}

std::string ScrollingList::GetText() {
  std::string text;
  GetText(text);
  return text;
}

void ScrollingList::ItemAdded() {
  ++Count;
  Bar.SetRange(1, Count);
  if (Value == 0) Value = 1;
}

ScreenRect ScrollingList::ItemRows() const {
  return ScreenRect{Bounds.X1, Bounds.Y1, static_cast<int16_t>(Bounds.X2 - 1), Bounds.Y2};
}

// Rows show items Top .. Top + Height; the text is padded to the row's width.
void ScrollingList::DrawItem(int index, uint8_t attribute) {
  // Indexes without an item or off the page draw nothing, so callers may pass Value without
  // checking it. With Y1 = 5 and Top = 3, item 5 goes to 1-based screen row 5 + 2 + 1 = 8.
  const std::string* item = ItemText(index);
  if (!Shown || !item || index < Top || index > Top + Height) return;
  const auto width = static_cast<size_t>(ItemWidth());
  std::string text = item->substr(0, width);
  text.resize(width, ' ');
  WriteOnScreen(Bounds.X1 + 1, Bounds.Y1 + (index - Top) + 1, text, attribute);
}

// Rows only: the item columns, never the bar's.
void ScrollingList::DrawRows() {
  MouseHidden hidden;
  ClearRectWith(ItemRows(), NormalColor, ' ');
  for (int i = Top; i <= std::min<int>(Count, Top + Height); ++i) DrawItem(i, RowColor(i));
  // Painted last, over the plain colour the loop gave the current row.
  DrawItem(Value, ResetColor(Value));
}

void ScrollingList::Draw() {
  MouseHidden hidden;
  DrawRows();
  if (Count > Height)
    Bar.Enable();
  else
    Bar.Disable();
  Bar.Show();
}

void ScrollingList::Hide() {
  Bar.Hide();
  ValueView::Hide();
}

void ScrollingList::MoveBy(int16_t dx, int16_t dy) {
  ValueView::MoveBy(dx, dy);
  Bar.MoveBy(dx, dy);
}

void ScrollingList::Done(bool dispose) {
  Bar.Done();
  // The items go first and Count follows, so no index counts as valid once they are freed.
  FreeItems();
  Count = 0;
  ValueView::Done(dispose);
}

void ScrollingList::ScrollBy(int delta) {
  if (delta == 0 || Count == 0) return;
  int oldTop = Top;
  // With Count 20 and Height 4, Top stops at 16 and the page shows items 16 to 20. A list shorter
  // than a page keeps Top at 1.
  Top = static_cast<uint16_t>(std::clamp(Top + delta, 1, std::max(1, Count - Height)));
  TopMoved();
  // Value moves by the same delta, so it keeps its row unless Top was stopped. From Top 14 and
  // Value 18, a delta of 2 gives Top 16 and Value 20.
  Value = static_cast<int16_t>(
      std::clamp(Value + delta, static_cast<int>(Top), std::min<int>(Count, Top + Height)));
  Bar.SetValue(Value);
  int moved = Top - oldTop;
  if (!Shown || moved == 0) return;
  if (moved != 1 && moved != -1) {
    DrawRows();
    return;
  }
  // One row: the others move by a line, and the row that comes in is drawn.
  ScreenRect rows = ItemRows();
  SavedTextState state;
  TextConsole& console = Console();
  // The window covers the item rows alone, so the line moves leave the bar's column as it is. The
  // cursor goes to its first line because that is where a line is deleted or inserted.
  console.Window(rows.X1 + 1, rows.Y1 + 1, rows.X2 + 1, rows.Y2 + 1);
  console.TextAttr = NormalColor;
  MouseHidden hidden;
  console.GotoXY(1, 1);
  if (moved == 1) {
    console.DelLine();
    DrawItem(Top + Height, RowColor(Top + Height));
  } else {
    console.InsLine();
    DrawItem(Top, RowColor(Top));
  }
}

// Does not scroll: the index has to be on the page already for its row to be drawn.
void ScrollingList::SetCurrent(int index) {
  if (index == Value) return;
  DrawItem(Value, RowColor(Value));
  Value = static_cast<int16_t>(index);
  DrawItem(Value, FocusColor());
  Bar.SetValue(Value);
}

bool ScrollingList::StepUp() {
  if (Value <= 1) return false;
  DrawItem(Value, RowColor(Value));
  // Above the page, ScrollBy lowers Top and Value together; within the page only Value and the bar
  // change.
  if (Value - 1 < Top)
    ScrollBy(-1);
  else
    Bar.SetValue(--Value);
  return true;
}

bool ScrollingList::StepDown() {
  if (Value >= Count) return false;
  DrawItem(Value, RowColor(Value));
  if (Value + 1 > Top + Height)
    ScrollBy(1);
  else
    Bar.SetValue(++Value);
  return true;
}

bool ScrollingList::PageUp() {
  // The step is cut to end on item 1: Value 3 with Height 4 gives -2.
  int step = std::max(-static_cast<int>(Height), 1 - Value);
  if (step == 0) return false;
  DrawItem(Value, RowColor(Value));
  ScrollBy(step);
  return true;
}

bool ScrollingList::PageDown() {
  int step = std::min(Count - Value, static_cast<int>(Height));
  if (step == 0) return false;
  DrawItem(Value, RowColor(Value));
  ScrollBy(step);
  return true;
}

void ScrollingList::ClickBar() {
  Bar.Click(static_cast<int16_t>(MouseX), static_cast<int16_t>(MouseY));
  MouseEventPending = false;
  int value = Bar.GetValue();
  if (value == Value) return;
  DrawItem(Value, RowColor(Value));
  // The bar shows the value already, so on the page only Value has to follow. Off the page, Top
  // has to move as well.
  if (value < Top || value > Top + Height)
    ScrollBy(value - Value);
  else
    Value = static_cast<int16_t>(value);
  DrawItem(Value, FocusColor());
}

ScrollingList::RowPress ScrollingList::TrackRowPress(bool currentCounts, bool rightCounts) {
  MouseEventPending = false;
  int x = MouseX, y = MouseY;
  const bool right = (MouseButtons & 2) != 0;
  // The body runs before the button is tested, so a quick click still selects. Only the first pass
  // can answer OnCurrent; items reached by dragging are just made current.
  for (bool first = true;; first = false) {
    if (PixelInRect(ItemRows(), x, y)) {
      if (right && rightCounts) return RowPress::Right;
      int item = CellOfPixel(y) - Bounds.Y1 + Top;
      if (first && item == Value && currentCounts) return RowPress::OnCurrent;
      // Rows below the last item are ignored in a list shorter than the page.
      if (item <= Count && item <= Top + Height) SetCurrent(item);
    }
    if (!AnyButtonDown()) return RowPress::Moved;
    x = GetMouseX();
    y = GetMouseY();
  }
}

}  // namespace mivo
