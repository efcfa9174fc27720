// An edit control for a 16-bit number: at most 5 characters, digits and '-' only. It
// gives the transfer buffer the number in its text (0 when the text is no number) and
// shows a value as its decimal text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gui/edit.h"

namespace mivo {

class NumberEdit : public gui::Edit {
 public:
  static constexpr std::size_t MaxDigits = 5;

  explicit NumberEdit(int id) : Edit(id, MaxDigits + 1, MaxDigits) {}

  std::size_t TransferSize() const override { return sizeof(uint16_t); }
  void Transfer(std::byte* entry, gui::TransferDirection direction) override;
  bool AcceptsCharacter(char32_t character) const override;
};

// The low 16 bits of a decimal number with an optional sign, or 0 when the text is none.
uint16_t NumberEditValue(std::string_view text);

}  // namespace mivo
