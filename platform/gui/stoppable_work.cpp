#include "platform/gui/stoppable_work.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cassert>

#include "platform/gui/dialog.h"

namespace mivo::gui {

namespace {

// The window an object belongs to: a widget's own, or that of the widget that owns it
// (a shortcut, an action).
QWidget* WindowOf(QObject* object) {
  for (; object != nullptr; object = object->parent()) {
    if (object->isWidgetType()) return static_cast<QWidget*>(object)->window();
  }
  return nullptr;
}

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Close: return true;
    default: return false;
  }
}

}  // namespace

// Drops the user's input to the dialog's window, and notes Escape.
class StoppableWork::InputFilter : public QObject {
 public:
  explicit InputFilter(QWidget* window) : window_(window) {}

  bool Escaped() const { return escaped_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!IsUserInput(event->type()) || WindowOf(watched) != window_) return false;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
      escaped_ = true;
    event->ignore();  // a close, for one, is refused
    return true;
  }

 private:
  QWidget* window_;
  bool escaped_ = false;
};

StoppableWork::StoppableWork(Dialog& dialog)
    : dialog_(dialog),
      filter_(std::make_unique<InputFilter>(dialog.Widget())),
      lastPoll_(std::chrono::steady_clock::now()) {
  assert(!dialog_.working_ && "work inside work");
  dialog_.working_ = true;
  qApp->installEventFilter(filter_.get());
}

StoppableWork::~StoppableWork() {
  qApp->removeEventFilter(filter_.get());
  dialog_.working_ = false;
}

bool StoppableWork::StopRequested() {
  auto now = std::chrono::steady_clock::now();
  if (now - lastPoll_ >= PollInterval) {
    lastPoll_ = now;
    QCoreApplication::processEvents();
  }
  return filter_->Escaped();
}

}  // namespace mivo::gui
