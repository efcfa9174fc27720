// Message boxes: a text, a caption, an icon and an OK button, shown modally over the
// window that owns them (or over no window).
#pragma once

#include <string_view>

namespace mivo::gui {

class Dialog;

enum class MessageIcon { None, Information, Exclamation, Stop };

void MessageBox(const Dialog* owner, std::string_view text, std::string_view caption,
                MessageIcon icon);

}  // namespace mivo::gui
