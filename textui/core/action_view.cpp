#include "textui/core/action_view.h"

namespace mivo {

namespace {
constexpr uint16_t kActionViewType = 25;
}

ActionView::ActionView(const ScreenRect& bounds, std::string_view caption,
                       std::vector<uint8_t> image, std::vector<uint8_t> selectedImage,
                       bool trackPress, uint16_t typeNumber)
    : View(bounds, bounds, caption, std::move(image), std::move(selectedImage), trackPress,
           typeNumber == 0 ? kActionViewType : typeNumber) {}

void ActionView::Click(int16_t, int16_t) { Action(); }
void ActionView::Action() {}

}  // namespace mivo
