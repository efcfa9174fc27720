/*
 * Turns a click into a call of the virtual Action and drops the coordinates; the base Action does
 * nothing, so a view that doesn't override it ignores clicks.
 */
#include "textui/core/action_view.h"
#include "textui/core/object_type.h"

namespace mivo {

ActionView::ActionView(const ScreenRect& bounds, std::string_view caption,
                       std::vector<uint8_t> image, std::vector<uint8_t> selectedImage,
                       bool trackPress, uint16_t typeNumber)
    : View(bounds, bounds, caption, std::move(image), std::move(selectedImage), trackPress,
           TypeOr(typeNumber, ObjectType::ActionView)) {}

void ActionView::Click(int16_t, int16_t) { Action(); }
void ActionView::Action() {}

}  // namespace mivo
