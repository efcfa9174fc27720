// ValueView: a view with a 16-bit value and two remembered copies, the value Reset goes
// back to and the value Undo (Cancel) goes back to.
#pragma once

#include <cstdint>
#include <string>

#include "textui/core/view.h"

namespace mivo {

class ValueView : public View {
 public:
  ValueView(const ScreenRect& bounds, const ScreenRect& hitRect, std::string_view caption,
            std::vector<uint8_t> image = {}, std::vector<uint8_t> selectedImage = {},
            bool trackPress = false, uint16_t typeNumber = 0);

  void SaveUndo() override;
  void Undo() override;
  void Reset() override;
  virtual void GetText(std::string& text);
  virtual bool IsTrue();
  virtual int16_t GetValue();
  virtual double GetReal();
  virtual void SaveReset();

  int16_t Value = 0;
  int16_t ResetValue = 0;
  int16_t UndoValue = 0;
};

}  // namespace mivo
