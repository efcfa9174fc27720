// Icon resources: SVG files the program carries as Qt resources under ":/icons/",
// named "<resource name>.svg".
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace mivo::gui {

QPixmap LoadIconPixmap(std::string_view name, int size);
QIcon LoadIcon(std::string_view name);

}  // namespace mivo::gui
