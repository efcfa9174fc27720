#include "platform/gui/application.h"

#include <QApplication>

namespace mivo::gui {

Application::Application(Instance&, std::string_view name) {
  QCoreApplication::setApplicationName(QString::fromUtf8(name.data(), name.size()));
  // The main window's handlers end the loop themselves, after they have run to their end.
  QApplication::setQuitOnLastWindowClosed(false);
}

int Application::Run() {
  mainWindow_ = InitMainWindow();
  mainWindow_->closesApplication_ = true;
  mainWindow_->Create();
  mainWindow_->Show();
  int code = QApplication::exec();
  std::exception_ptr pending = std::exchange(mainWindow_->pending_, nullptr);
  mainWindow_.reset();
  if (pending) std::rethrow_exception(pending);
  return code;
}

}  // namespace mivo::gui
