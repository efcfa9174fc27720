// SelectList: a column of one-line items with one current item, scrolled with the keys
// and with its own vertical bar; a second click on the current item presses Target (the
// "Choose" button of the pick dialog). Its value is the 1-based current item, 0 for none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "textui/widgets/scrolling_list.h"
#include "textui/widgets/string_node.h"

namespace mivo {

class SelectList : public ScrollingList {
 public:
  // Bounds (x, y, x + width, y + height): items in the first `width` columns, the bar in
  // the last; height + 1 rows are shown. The current item shows in the selected look.
  SelectList(int16_t x, int16_t y, std::string_view caption, uint8_t width, uint8_t height,
             const ControlLook& look, View* target, uint16_t typeNumber = 0);
  ~SelectList() override;

  void AddItem(std::string_view text);

  void ShowSelected() override {}
  void ShowNormal() override {}
  void Click(int16_t x, int16_t y) override;  // the input loop
  using ScrollingList::GetText;
  void GetText(std::string& text) override;

  int16_t& Current = Value;
  StringNode* First = nullptr;
  StringNode* Last = nullptr;
  uint8_t Width;
  StringNode* TopNode = nullptr;
  View* Target;

 protected:
  const std::string* ItemText(int index) const override;
  int ItemWidth() override { return Width; }
  void TopMoved() override { TopNode = NodeAt(Top); }
  void FreeItems() override;

 private:
  StringNode* NodeAt(int index) const;
  // Answers true when the loop ends.
  bool OnMouse();
  bool OnKey(KeyCode key);
};

}  // namespace mivo
