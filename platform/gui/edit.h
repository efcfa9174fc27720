// A single-line edit control. Its transfer entry is a zero-terminated text of
// `textLength` bytes, so the control holds at most `textLength` - 1 bytes of text; a
// character that would not fit cannot be typed or pasted. Texts are UTF-8.
#pragma once

#include <string>

#include "platform/gui/control.h"

namespace mivo::gui {

class Edit : public Control {
 public:
  Edit(int id, std::size_t textLength) : Control(id), textLength_(textLength) {}

  ControlKind Kind() const override { return ControlKind::Edit; }
  std::size_t TransferSize() const override { return textLength_; }
  void Transfer(std::byte* entry, TransferDirection direction) override;
  void SetupWindow() override;

  std::string Text() const;  // at most textLength - 1 bytes
  void SetText(const std::string& text);

  // Whether the control takes this character, typed or pasted. All by default.
  virtual bool AcceptsCharacter(char32_t character) const;

 private:
  std::size_t textLength_;
};

// The longest start of `text` that fits in `bytes` bytes without cutting a character.
std::string FitText(const std::string& text, std::size_t bytes);

}  // namespace mivo::gui
