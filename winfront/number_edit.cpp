#include "winfront/number_edit.h"

#include <cstring>
#include <string>

namespace mivo {

uint16_t NumberEditValue(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return 0;
  uint16_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = static_cast<uint16_t>(value * 10 + (c - '0'));
  }
  return negative ? static_cast<uint16_t>(-value) : value;
}

void NumberEdit::Transfer(std::byte* entry, gui::TransferDirection direction) {
  uint16_t value;
  if (direction == gui::TransferDirection::GetData) {
    value = NumberEditValue(Text());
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
