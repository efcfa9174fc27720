// CheckBox: a one-line view of "[ ] " and a caption whose mark toggles on Enter or a
// click on the bracket or the mark. Value is 1 when checked and 0 when not.
#pragma once

#include <cstdint>
#include <string_view>

#include "textui/core/look.h"
#include "textui/core/value_view.h"

namespace mivo {

struct CheckBoxLook {
  AttrPair CheckedMark;
  AttrPair UncheckedMark;
  AttrPair Selected;
  AttrPair Normal;
};

class CheckBox : public ValueView {
 public:
  // Occupies columns x + 1 .. x + length(caption) + 5 of row y; only columns x + 1 and
  // x + 2 (the opening bracket and the mark) answer the mouse.
  CheckBox(int16_t x, int16_t y, bool checked, std::string_view caption, char checkedChar,
           char uncheckedChar, const CheckBoxLook& look, bool trackPress, uint16_t typeNumber = 0);

  void Show() override;
  void Draw() override;
  void ShowNormal() override;
  void DrawSelected() override;
  void Click(int16_t x, int16_t y) override;

  char CheckedChar;
  char UncheckedChar;
  uint8_t CheckedMarkAttr;
  uint8_t UncheckedMarkAttr;
  uint8_t SelectedAttr;
  uint8_t NormalAttr;

 private:
  char Mark() { return IsTrue() ? CheckedChar : UncheckedChar; }
  void WriteLine(uint8_t attribute);
  void WriteMark(uint8_t attribute);
};

// Value := 1 or 0; nothing is redrawn.
void SetChecked(CheckBox& box, bool checked);

}  // namespace mivo
