/*
 * Renders an SVG resource at four fixed sizes and gathers them into one icon.
 */
#include "platform/gui/icon_resource.h"

#include <QPainter>
#include <QSvgRenderer>

namespace mivo::gui {

QPixmap LoadIconPixmap(std::string_view name, int size) {
  QSvgRenderer renderer(":/icons/" + QString::fromUtf8(name.data(), name.size()) + ".svg");
  QPixmap pixmap(size, size);
  // A new pixmap's content is undefined, so it is cleared before drawing.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

QIcon LoadIcon(std::string_view name) {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) icon.addPixmap(LoadIconPixmap(name, size));
  return icon;
}

}  // namespace mivo::gui
