// SelectList: a column of one-line items with one current item, scrolled with the keys
// and with its own vertical bar; a second click on the current item presses Target (the
// "Choose" button of the pick dialog). Its value is the 1-based current item, 0 for none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "textui/core/value_view.h"
#include "textui/widgets/scroll_bar.h"
#include "textui/widgets/string_node.h"

namespace mivo {

class SelectList : public ValueView {
 public:
  static constexpr uint16_t DefaultType = 30;

  // The bar of a select list: the list follows it.
  class ListBar : public ScrollBar {
   public:
    static constexpr uint16_t DefaultType = 39;
    using ScrollBar::ScrollBar;
    void Action() override;
  };

  // Bounds (x, y, x + width, y + height): items in the first `width` columns, the bar in
  // the last; height + 1 rows are shown. The current item shows in the selected look.
  SelectList(int16_t x, int16_t y, std::string_view caption, uint8_t width, uint8_t height,
             const ControlLook& look, View* target, uint16_t typeNumber = 0);
  ~SelectList() override;

  void AddItem(std::string_view text);
  void ScrollBy(int delta);

  void Done(bool dispose = false) override;
  void Draw() override;
  void Hide() override;
  void ShowSelected() override {}
  void ShowNormal() override {}
  void MoveBy(int16_t dx, int16_t dy) override;
  void Click(int16_t x, int16_t y) override;  // the input loop
  void GetText(std::string& text) override;
  std::string GetText();

  int16_t& Current = Value;
  StringNode* First = nullptr;
  StringNode* Last = nullptr;
  uint8_t Width;
  uint8_t Height;
  uint16_t Count = 0;
  uint16_t Top = 1;
  StringNode* TopNode = nullptr;
  View* Target;
  uint8_t NormalColor;
  uint8_t CurrentColor;
  ListBar Bar;

 private:
  StringNode* NodeAt(int index) const;
  void DrawItem(int index, uint8_t attribute);
  void DrawRows();
  void SetCurrent(int index);  // redraws the old and the new current item
  bool InItems(int x, int y) const;
  // Answers true when the loop ends.
  bool OnMouse();
  bool OnKey(KeyCode key);
};

}  // namespace mivo
