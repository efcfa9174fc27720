// PickDialog: a dialog holding a select list and a "Choose" button, from which one line
// is picked; HistoryQuery runs one over an input history.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "textui/dialogs/dialog.h"
#include "textui/widgets/select_list.h"
#include "textui/widgets/string_node.h"

namespace mivo {

class PickDialog : public Dialog {
 public:
  // Accepts the pick: Chosen, and the loop ends.
  class ChooseButtonType : public PushButton {
   public:
    using PushButton::PushButton;
    void Action() override;
  };

  // Bounds (x, y) to (x + width + 3, y + height + 3). The list and the choose button are
  // drawn in the interior attribute and, current or focused, in the spare attribute.
  PickDialog(int16_t x, int16_t y, std::string_view title, const WindowLook& look,
             std::string_view chooseCaption, int16_t width, int16_t height, std::string* result,
             uint16_t typeNumber = 0);

  void AddItem(std::string_view text) { Items.AddItem(text); }
  // The pick loop. Leaves the current item's text (trailing blanks removed) in the result
  // string, ends the dialog and answers Chosen.
  bool Execute(int16_t x, int16_t y) override;

  SelectList Items;
  ChooseButtonType ChooseButton;
  std::string* Result;

  static bool Chosen;  // the last pick dialog ended through its choose button
};

// Picks a line of the history (newest first); answers it, or `text` when the history is
// empty or the pick was cancelled.
std::string HistoryQuery(const std::string& text, const StringNode* history);

}  // namespace mivo
