// ListItem: one item of a mark list: its text, whether it is marked, and eight bytes the
// owner keeps with it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "textui/core/base_object.h"
#include "textui/core/object_type.h"

namespace mivo {

class ListItem : public BaseObject {
 public:
  explicit ListItem(std::string_view text) : BaseObject(ObjectType::ListItem), ItemText(text) {}

  std::string ItemText;
  bool Marked = false;
  std::array<uint8_t, 8> ItemData{};
};

}  // namespace mivo
