// MarkList: a scrolling list of items in which every item can be marked. Ins (or the
// right mouse button) toggles the mark of the current item; Enter, or a second click on
// the current item, chooses it and tells the view's Link (ChosenAt). The current item
// shows in CurrentColor while the list has the focus and in CurrentInactiveColor when not.
// TargetMarkList: the same list without the choose step and without a focus look; a
// second click on the current item presses its Target.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "textui/core/object_type.h"
#include "textui/widgets/list_item.h"
#include "textui/widgets/list_node.h"
#include "textui/widgets/scrolling_list.h"

namespace mivo {

struct MarkListLook {
  AttrPair Normal;
  AttrPair Current;
  AttrPair Marked;
  AttrPair CurrentInactive;
};

class MarkList : public ScrollingList {
 public:
  // Bounds (x, y, x + width, y + height); items show their first width - 2 characters
  // from column x, the bar stands in the last column; height + 1 rows are shown.
  MarkList(int16_t x, int16_t y, uint8_t width, uint8_t height, const MarkListLook& look,
           bool autoRepeat, uint16_t typeNumber = 0);
  ~MarkList() override;

  void AddItem(std::string_view text);
  ListItem* ItemAt(int index) const;

  void ShowSelected() override;
  void ShowNormal() override;
  void Click(int16_t x, int16_t y) override;  // the input loop
  using ScrollingList::GetText;
  void GetText(std::string& text) override;
  virtual void ForEachMarked(const std::function<void(const std::string&)>& procedure);
  virtual void Resize(int16_t dx, int16_t dy);
  virtual void Choose();

  ListNode* FirstNode = nullptr;
  ListNode* LastNode = nullptr;
  ListNode* TopNode = nullptr;
  uint8_t MarkedColor;
  uint8_t CurrentInactiveColor;
  bool AutoRepeat;
  uint8_t MarkedCount = 0;
  uint8_t TextWidth;
  bool Chosen = false;

 protected:
  // A press on the item that was already current.
  virtual void SecondClick(int16_t x, int16_t y);
  virtual bool TakesEnter() const { return true; }
  virtual bool RightButtonMarks() const { return true; }
  // The colour of the current row while the list loop runs (the focus look).
  uint8_t FocusColor() const override { return CurrentColor; }
  uint8_t RowColor(int index) const override;    // a row that is not the current one
  uint8_t ResetColor(int index) const override;  // the current row without the focus
  const std::string* ItemText(int index) const override;
  int ItemWidth() override;
  void TopMoved() override { TopNode = ListNode::Walk(Top - 1, FirstNode); }
  void FreeItems() override;

 private:
  bool OnMouse();                    // true when the loop ends
  bool OnKey(KeyCode key);           // true when the loop ends
  int16_t clickX_ = 0, clickY_ = 0;  // the arguments of the running Click
};

class TargetMarkList : public MarkList {
 public:
  // The current item looks the same with and without the focus: the look's inactive
  // current attributes are not used.
  TargetMarkList(int16_t x, int16_t y, uint8_t width, uint8_t height, const MarkListLook& look,
                 View* target, bool autoRepeat, uint16_t typeNumber = 0)
      : MarkList(x, y, width, height, {look.Normal, look.Current, look.Marked, look.Current},
                 autoRepeat, TypeOr(typeNumber, ObjectType::TargetMarkList)),
        Target(target) {}

  void ShowSelected() override {}
  void ShowNormal() override {}

  View* Target;

 protected:
  void SecondClick(int16_t x, int16_t y) override;
  bool TakesEnter() const override { return false; }
  bool RightButtonMarks() const override { return false; }
};

}  // namespace mivo
