// A single-line edit control. Its transfer entry is a zero-terminated UTF-8 text of
// `entrySize` bytes. The user types at most `typedLength` characters into it; a text that
// the program sets is shown whole, however long (up to entrySize - 1 bytes), and the
// control then takes as many characters as that text has. A change that would not fit is
// refused: the character is not typed, the text not pasted.
#pragma once

#include <string>

#include "platform/gui/control.h"

namespace mivo::gui {

class Edit : public Control {
 public:
  Edit(int id, std::size_t entrySize, std::size_t typedLength)
      : Control(id), entrySize_(entrySize), typedLength_(typedLength), capacity_(typedLength) {}

  ControlKind Kind() const override { return ControlKind::Edit; }
  std::size_t TransferSize() const override { return entrySize_; }
  void Transfer(std::byte* entry, TransferDirection direction) override;
  void SetupWindow() override;

  std::string Text() const;  // at most entrySize - 1 bytes
  void SetText(const std::string& text);

  // Whether the control takes this character, typed or pasted. All by default.
  virtual bool AcceptsCharacter(char32_t character) const;
  // Whether the control takes this text: it fits, and it holds only characters it takes.
  bool Accepts(const std::u32string& characters, std::size_t bytes) const;

 private:
  std::size_t entrySize_;
  std::size_t typedLength_;
  std::size_t capacity_;  // characters: typedLength_, or more for a longer text set
};

// The longest start of `text` that fits in `bytes` bytes without cutting a character.
std::string FitText(const std::string& text, std::size_t bytes);

}  // namespace mivo::gui
