/*
 * Turns a dialog resource into Qt windows, runs the dialog and carries what the user does to its
 * handlers. Create makes the window and its children, ties the control objects to them by
 * identifier and fills them from the transfer buffer; Ok reads them back into it before closing.
 * Clicks, closing and palette changes reach the handlers through Dispatch, which holds an
 * exception in pending_ until the event loop has ended. Colours are asked of the dialog or its
 * control objects and painted as palettes once all windows exist.
 */
#include "platform/gui/dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QWindow>
#include <cassert>

#include "platform/gui/dialog_units.h"
#include "platform/gui/icon_resource.h"

namespace mivo::gui {

namespace {

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

QColor ToQColor(uint32_t rgb) { return QColor::fromRgb(rgb); }

uint32_t ToRgb(const QColor& color) { return color.rgb() & 0xFFFFFF; }

constexpr int IconSize = 32;

Qt::WindowFlags WindowFlagsOf(uint32_t style) {
  // CustomizeWindowHint turns off Qt's default title bar hints, so that the window shows just what
  // the style asks for.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  if (style & Caption) flags |= Qt::WindowTitleHint;
  if (style & SystemMenuBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & MinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

// Places a control's window; an icon keeps its size, a label of no width fits its text.
void PlaceControlWindow(QWidget& widget, const ControlResource& item, const DialogUnits& units) {
  if (item.Kind == ControlKind::Icon) return widget.move(units.Point(item.X, item.Y));
  int width = item.Width > 0
                  ? units.X(item.Width)
                  : widget.fontMetrics().horizontalAdvance(ToQString(item.Text)) + units.X(2);
  widget.setGeometry(QRect(units.Point(item.X, item.Y), QSize(width, units.Y(item.Height))));
}

}  // namespace

// The Qt window of a dialog: passes what the user does to the dialog's handlers.
class DialogWidget : public QDialog {
 public:
  DialogWidget(Dialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { dialog_.systemMenu_.Popup(mapToGlobal(QPoint(0, 0))); });
    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(closeKey, &QShortcut::activated, this,
            [this] { dialog_.Dispatch([this] { dialog_.SysCommand(SysCommandId::Close); }); });
    // A filter on the application object sees the events of all its objects, hence the test of
    // `watched` in eventFilter.
    qApp->installEventFilter(this);
  }

  // Escape and the window's Close end up here.
  void reject() override {
    // QDialog::reject is not called: the window stays open unless the handler closes it.
    // CloseWindow uses done, which does not come back here, so there is no recursion.
    dialog_.Dispatch([this] { dialog_.Command(IdCancel); });
  }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override {
    dialog_.systemMenu_.Popup(event->globalPos());
  }

  // The application hears of a change of the desktop's colours; the dialog follows it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp) {
      dialog_.Dispatch([this] {
        dialog_.SysColorChange();
        for (const auto& control : dialog_.controls_) control->SysColorChange();
        dialog_.ApplyColors();
      });
    }
    return false;
  }

 private:
  Dialog& dialog_;
};

Dialog::Dialog(Dialog* parent, const DialogResource& resource)
    : parent_(parent), resource_(resource), systemMenu_(*this) {}

// Defined here, where DialogWidget is a complete type.
Dialog::~Dialog() = default;

QWidget* Dialog::Widget() const { return widget_.get(); }

// The buffer stays the caller's and must outlive every transfer.
void Dialog::SetTransferBuffer(void* buffer, std::size_t size) {
  transferBuffer_ = static_cast<std::byte*>(buffer);
  transferSize_ = size;
}

// Entries lie one after another in the order of controls_, without padding: two check boxes of 2
// bytes each take offsets 0 and 2. Both directions walk the same layout, so adding or reordering
// controls changes what the buffer must look like.
void Dialog::TransferData(TransferDirection direction) {
  if (transferBuffer_ == nullptr) return;
  std::size_t offset = 0;
  for (const auto& control : controls_) {
    assert(offset + control->TransferSize() <= transferSize_);
    control->Transfer(transferBuffer_ + offset, direction);
    offset += control->TransferSize();
  }
}

// The order matters: the units come from the font of the window just made, the setup needs every
// control attached, and the colours come last, when each control can give its own answer.
void Dialog::Create() {
  CreateWindow();
  DialogUnits units(widget_->font());
  PlaceWindow(units);
  for (const ControlResource& item : resource_.Controls) {
    // CreateControlWindow makes no widget for this kind, and would then set a property on null.
    if (item.Kind == ControlKind::Dialog) continue;
    QWidget* widget = CreateControlWindow(item);
    PlaceControlWindow(*widget, item, units);
    if (item.Id != NoId) AttachControl(item.Id, widget);
  }
  InitDialog();
  ApplyColors();
}

void Dialog::CreateWindow() {
  widget_ = std::make_unique<DialogWidget>(*this, parent_ != nullptr ? parent_->Widget() : nullptr);
  QDialog& window = *widget_;
  window.setObjectName(ToQString(resource_.Name));
  window.setWindowTitle(ToQString(resource_.Caption));
  window.setWindowFlags(WindowFlagsOf(resource_.Style));
  if (!ClassIcon().empty()) window.setWindowIcon(LoadIcon(ClassIcon()));
}

void Dialog::PlaceWindow(const DialogUnits& units) {
  QSize size = units.Size(resource_.Width, resource_.Height);
  if (resource_.Style & ModalFrame) {
    widget_->setFixedSize(size);
  } else {
    widget_->resize(size);
  }
  QPoint position = units.Point(resource_.X, resource_.Y);
  // The resource's position is relative to the parent's client area, so the parent's window must
  // exist by now.
  widget_->move(parent_ != nullptr ? parent_->Widget()->mapToGlobal(position) : position);
}

QWidget* Dialog::CreateControlWindow(const ControlResource& item) {
  QDialog* window = widget_.get();
  QString text = ToQString(item.Text);
  QWidget* widget = nullptr;
  switch (item.Kind) {
    case ControlKind::DefaultButton:
    case ControlKind::Button: {
      auto* button = new QPushButton(text, window);
      button->setAutoDefault(true);
      button->setDefault(item.Kind == ControlKind::DefaultButton);
      // The identifier is copied, as the click comes long after `item` has gone out of scope.
      int id = item.Id;
      QObject::connect(button, &QPushButton::clicked, window,
                       [this, id] { Dispatch([this, id] { Command(id); }); });
      widget = button;
      break;
    }
    case ControlKind::Icon: {
      auto* icon = new QLabel(window);
      icon->setPixmap(LoadIconPixmap(item.Text, IconSize));
      icon->setFixedSize(IconSize, IconSize);
      widget = icon;
      break;
    }
    case ControlKind::Frame: {
      auto* frame = new QFrame(window);
      frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
      widget = frame;
      break;
    }
    case ControlKind::Text:
    case ControlKind::CenteredText: {
      auto* label = new QLabel(text, window);
      label->setAlignment(
          (item.Kind == ControlKind::CenteredText ? Qt::AlignHCenter : Qt::AlignLeft) |
          Qt::AlignVCenter);
      widget = label;
      break;
    }
    case ControlKind::Edit: widget = new QLineEdit(window); break;
    case ControlKind::CheckBox: widget = new QCheckBox(text, window); break;
    case ControlKind::Dialog: break;
  }
  // ApplyColors reads this back to know the kind, also of a control without an identifier.
  widget->setProperty("controlKind", static_cast<int>(item.Kind));
  return widget;
}

void Dialog::AttachControl(int id, QWidget* widget) {
  widget->setObjectName(QString("id%1").arg(id));
  for (const auto& control : controls_) {
    if (control->Id() == id) {
      control->parent_ = this;
      control->widget_ = widget;
    }
  }
}

void Dialog::InitDialog() { SetupWindow(); }

void Dialog::SetupWindow() {
  for (const auto& control : controls_) {
    assert(control->Widget() != nullptr && "a control without a window in the resource");
    control->SetupWindow();
  }
  // Only after each control's own setup, so that the values reach windows that are ready for them.
  TransferData(TransferDirection::SetData);
}

void Dialog::Show() {
  widget_->show();
  widget_->activateWindow();
}

int Dialog::Execute() {
  Create();
  int result = widget_->exec();
  widget_.reset();
  // Thrown only after the window is gone. The exchange empties pending_, so a later run does not
  // throw the same exception again.
  if (pending_) std::rethrow_exception(std::exchange(pending_, nullptr));
  return result;
}

void Dialog::CloseWindow(int result) { widget_->done(result); }

// A window closed by done is only hidden and still exists, so its visibility counts too.
bool Dialog::IsOpen() const { return widget_ != nullptr && widget_->isVisible(); }

void Dialog::Ok() {
  // The values are read while the window is still open; Cancel leaves the buffer untouched.
  TransferData(TransferDirection::GetData);
  CloseWindow(IdOk);
}

void Dialog::Cancel() { CloseWindow(IdCancel); }

void Dialog::Command(int id) {
  if (id == IdOk) Ok();
  if (id == IdCancel) Cancel();
}

void Dialog::SysCommand(int command) {
  switch (command) {
    case SysCommandId::Close: Cancel(); break;
    case SysCommandId::Minimize: widget_->showMinimized(); break;
    case SysCommandId::Restore: widget_->showNormal(); break;
    case SysCommandId::Move:
      // The handle is null until the native window has been made.
      if (QWindow* window = widget_->windowHandle()) window->startSystemMove();
      break;
  }
}

ColorAnswer Dialog::CtlColor(ControlKind kind) {
  const QPalette& palette = QApplication::palette();
  if (kind == ControlKind::Edit)
    return {ToRgb(palette.color(QPalette::Base)), ToRgb(palette.color(QPalette::Text))};
  return {ToRgb(palette.color(QPalette::Button)), ToRgb(palette.color(QPalette::ButtonText))};
}

void Dialog::ApplyColors() {
  auto paint = [](QWidget& widget, ColorAnswer answer, bool edit) {
    QPalette palette = widget.palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
      // A line edit draws its background with Base, the others with Window or Button; the text
      // colour goes to all three text roles.
      if (!edit) palette.setColor(role, ToQColor(answer.Background));
    }
    if (edit) palette.setColor(QPalette::Base, ToQColor(answer.Background));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
      palette.setColor(role, ToQColor(answer.Text));
    }
    widget.setPalette(palette);
  };
  paint(*widget_, CtlColor(ControlKind::Dialog), false);
  for (QWidget* child : widget_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    QVariant kind = child->property("controlKind");
    if (!kind.isValid()) continue;
    auto controlKind = static_cast<ControlKind>(kind.toInt());
    ColorAnswer answer = CtlColor(controlKind);
    for (const auto& control : controls_) {
      // A control object's answer replaces the dialog's; by default it asks the dialog again and
      // gets the same colours.
      if (control->Widget() == child) answer = control->CtlColor();
    }
    paint(*child, answer, controlKind == ControlKind::Edit);
  }
}

// Events that come while working_ is set are dropped, not queued.
void Dialog::Dispatch(const std::function<void()>& handler) {
  if (working_) return;  // it would run inside the handler that works
  try {
    handler();
  } catch (...) {
    // An exception must not pass through Qt's event loop. It is kept here, the loop is told to
    // end, and Execute or Application::Run throws it again from outside.
    pending_ = std::current_exception();
    QCoreApplication::exit(1);
    return;
  }
  // Checked after the handler has run to its end, so closing the main window never cuts it short.
  // Application::Run sets closesApplication_ on that window.
  if (closesApplication_ && !IsOpen()) QCoreApplication::exit(0);
}

}  // namespace mivo::gui
