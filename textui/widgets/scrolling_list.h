// ScrollingList: what the select list and the mark list share. A column of one-line items
// with one current item (Value, 1-based, 0 for none), Height + 1 rows shown from item Top,
// and a vertical bar in the last column that the list follows. The kinds keep their items
// themselves and choose the colours of the rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "textui/core/look.h"
#include "textui/core/value_view.h"
#include "textui/widgets/scroll_bar.h"

namespace mivo {

class ScrollingList : public ValueView {
 public:
  // The bar of a list: the list, its Link, follows it, and the current item scrolls along.
  class ListBar : public ScrollBar {
   public:
    using ScrollBar::ScrollBar;
    void Action() override;
  };

  // Bounds (x, y, x + width, y + height); the bar in column x + width, drawn in the look's
  // normal attributes.
  ScrollingList(int16_t x, int16_t y, uint8_t width, uint8_t height, std::string_view caption,
                const ControlLook& look, std::string_view barCaption, uint16_t barType,
                uint16_t typeNumber);

  // Top stays where the last page is full, so a page never shows fewer rows than it could.
  void ScrollBy(int delta);

  void Done(bool dispose = false) override;
  void Draw() override;
  void Hide() override;
  void MoveBy(int16_t dx, int16_t dy) override;
  using ValueView::GetText;
  std::string GetText();

  ListBar Bar;
  uint8_t Height;
  uint16_t Count = 0;
  uint16_t Top = 1;
  uint8_t NormalColor;
  uint8_t CurrentColor;

 protected:
  // The item's text (nothing for an index out of the list), and how many of its
  // characters a row shows.
  virtual const std::string* ItemText(int index) const = 0;
  virtual int ItemWidth() = 0;
  // Top has moved: the kind finds its node.
  virtual void TopMoved() = 0;
  // The items are freed: the kind ends its chain.
  virtual void FreeItems() = 0;
  // The colour of a row that is not the current one, of the current one without the focus,
  // and of the current one while the list's loop runs.
  virtual uint8_t RowColor(int) const { return NormalColor; }
  virtual uint8_t ResetColor(int) const { return CurrentColor; }
  virtual uint8_t FocusColor() const { return CurrentColor; }

  // One more item at the end: the bar's range grows, and the first one becomes current.
  void ItemAdded();
  void DrawItem(int index, uint8_t attribute);
  void DrawRows();
  // Makes the item current, redrawing the old and the new one.
  void SetCurrent(int index);
  ScreenRect ItemRows() const;  // the bounds without the bar's column
  // The current item one up, one down, a page up or a page down; false when it is at the
  // end already.
  bool StepUp();
  bool StepDown();
  bool PageUp();
  bool PageDown();
  // A press on the bar: the bar's own loop, then the current item follows its value.
  void ClickBar();

  // What a press in the rows came to: the item under the mouse became current as it moved
  // (Moved), or the press fell on the item that was current already (OnCurrent), or it was
  // made with the right button (Right).
  enum class RowPress { Moved, OnCurrent, Right };
  // Follows the press from (MouseX, MouseY) while the button is held. A press on the
  // current item counts as such only when `currentCounts`, one with the right button only
  // when `rightCounts`.
  RowPress TrackRowPress(bool currentCounts, bool rightCounts);
};

}  // namespace mivo
