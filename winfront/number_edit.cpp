/*
 * Converts between the text of a number field and its two-byte entry in the transfer buffer.
 */
#include "winfront/number_edit.h"

#include "base/decimal_number.h"

#include <cstring>
#include <string>

namespace mivo {

uint16_t NumberEditValue(std::string_view text) {
  std::optional<DecimalNumber> number = ParseDecimal(text);
  // The cast wraps instead of limiting: "70000" gives 4464 and "-1" gives 65535, which is shown as
  // 65535 when transferred back.
  return number ? static_cast<uint16_t>(number->Value) : 0;
}

void NumberEdit::Transfer(std::byte* entry, gui::TransferDirection direction) {
  uint16_t value;
  if (direction == gui::TransferDirection::GetData) {
    value = NumberEditValue(Text());
    // Copied bytewise, since a std::byte pointer promises no alignment for uint16_t.
    std::memcpy(entry, &value, sizeof value);
  } else {
    std::memcpy(&value, entry, sizeof value);
    SetText(std::to_string(value));
  }
}

bool NumberEdit::AcceptsCharacter(char32_t character) const {
  return character == U'-' || (character >= U'0' && character <= U'9');
}

}  // namespace mivo
