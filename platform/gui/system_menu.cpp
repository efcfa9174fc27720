/*
 * Builds the menu afresh at each popup, so that the enabled entries match the window's present
 * state and style. Every entry carries its command as the action's data, so standard and appended
 * ones take the same way to the owner's SysCommand.
 */
#include "platform/gui/system_menu.h"

#include <QMenu>
#include <QWidget>

#include "platform/gui/dialog.h"

namespace mivo::gui {

void SystemMenu::Append(int command, std::string text) {
  appended_.push_back({command, std::move(text)});
}

void SystemMenu::Popup(const QPoint& where) {
  QWidget& window = *owner_.Widget();
  bool minimized = window.isMinimized();
  bool fixedSize = (owner_.Resource().Style & ModalFrame) != 0;
  QMenu menu(&window);
  menu.setObjectName("SystemMenu");
  auto add = [&menu](int command, const QString& text, bool enabled) {
    QAction* action = menu.addAction(text);
    action->setData(command);
    action->setEnabled(enabled);
  };
  add(SysCommandId::Restore, "&Restore", minimized);
  add(SysCommandId::Move, "&Move", !minimized);
  add(SysCommandId::Size, "&Size", !minimized && !fixedSize);
  add(SysCommandId::Minimize, "Mi&nimize", !minimized && (owner_.Resource().Style & MinimizeBox));
  // Shown for completeness of the standard entries, but it can never be chosen.
  add(SysCommandId::Maximize, "Ma&ximize", false);
  menu.addSeparator();
  add(SysCommandId::Close, "&Close\tAlt+F4", true);
  for (const Entry& entry : appended_) add(entry.Command, QString::fromStdString(entry.Text), true);

  QAction* chosen = menu.exec(where);
  // The menu was dismissed without a choice, so no handler runs.
  if (chosen == nullptr) return;
  int command = chosen->data().toInt();
  // SysCommand is a handler like the others, so it runs through Dispatch and is not called
  // directly.
  owner_.Dispatch([this, command] { owner_.SysCommand(command); });
}

}  // namespace mivo::gui
