/*
 * Shows a text in a modal Qt message box and returns once the user has closed it.
 */
#include "platform/gui/message_box.h"

#include <QMessageBox>

#include "platform/gui/dialog.h"

namespace mivo::gui {

void MessageBox(const Dialog* owner, std::string_view text, std::string_view caption,
                MessageIcon icon) {
  QMessageBox::Icon shown = QMessageBox::NoIcon;
  switch (icon) {
    case MessageIcon::None: break;
    case MessageIcon::Information: shown = QMessageBox::Information; break;
    case MessageIcon::Exclamation: shown = QMessageBox::Warning; break;
    case MessageIcon::Stop: shown = QMessageBox::Critical; break;
  }
  // Without an owner the box gets no parent and stands alone.
  QMessageBox box(shown, QString::fromUtf8(caption.data(), caption.size()),
                  QString::fromUtf8(text.data(), text.size()), QMessageBox::Ok,
                  owner != nullptr ? owner->Widget() : nullptr);
  // Otherwise Qt guesses the format, and a text that looks like HTML would lose its tags.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace mivo::gui
