/*
 * Gives windows a 3-D look by setting one shared Qt style and palette, on the whole application or
 * widget by widget. Ctl3dRegister fills the static state, and the functions that apply the look or
 * take over new colours refuse while Registered is false.
 */
#include "platform/gui/ctl3d.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include "platform/gui/dialog.h"

namespace mivo::gui {

namespace {

// The library's state for the one program of the process. The style belongs to the
// Qt application and goes with it.
struct Library {
  bool Registered = false;
  QPointer<QStyle> Style;
  QPalette Colors;
};

Library& State() {
  static Library library;
  return library;
}

uint32_t Rgb(QPalette::ColorRole role) { return State().Colors.color(role).rgb() & 0xFFFFFF; }

void MakeThreeD(QWidget& widget) {
  widget.setStyle(State().Style);
  widget.setPalette(State().Colors);
}

uint16_t KindOf(const QWidget& widget) {
  if (qobject_cast<const QPushButton*>(&widget) || qobject_cast<const QCheckBox*>(&widget)) {
    return Ctl3dKinds::Buttons;
  }
  if (qobject_cast<const QLineEdit*>(&widget)) return Ctl3dKinds::Edits;
  // QLabel derives from QFrame, so it is tested first; otherwise each label would count as a
  // frame. An icon is a QLabel too and goes with the texts.
  if (qobject_cast<const QLabel*>(&widget)) return Ctl3dKinds::StaticTexts;
  if (qobject_cast<const QFrame*>(&widget)) return Ctl3dKinds::StaticFrames;
  return 0;
}

}  // namespace

bool Ctl3dRegister(Instance&) {
  Library& library = State();
  // The pointer turns null once the application has deleted the style, and registering then makes
  // a new one. Registering again while it lives keeps the style and the current colours.
  if (library.Style.isNull()) {
    library.Style = QStyleFactory::create("Windows");
    if (library.Style.isNull()) return false;
    library.Style->setParent(qApp);
    library.Colors = library.Style->standardPalette();
  }
  library.Registered = true;
  return true;
}

bool Ctl3dUnregister(Instance&) {
  bool was = State().Registered;
  State().Registered = false;
  return was;
}

bool Ctl3dAutoSubclass(Instance&) {
  Library& library = State();
  if (!library.Registered) return false;
  QApplication::setStyle(library.Style);
  QApplication::setPalette(library.Colors);
  return true;
}

bool Ctl3dSubclassDlg(Dialog& dialog, uint16_t kinds) {
  if (!State().Registered || dialog.Widget() == nullptr) return false;
  MakeThreeD(*dialog.Widget());
  for (QWidget* child : dialog.Widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // A widget of no known kind gives 0, so even Ctl3dKinds::All leaves it as it is.
    if (KindOf(*child) & kinds) MakeThreeD(*child);
  }
  return true;
}

bool Ctl3dSubclassCtl(Control& control) {
  if (!State().Registered || control.Widget() == nullptr) return false;
  MakeThreeD(*control.Widget());
  return true;
}

ColorAnswer Ctl3dCtlColorEx(ControlKind kind) {
  if (kind == ControlKind::Edit) return {Rgb(QPalette::Base), Rgb(QPalette::Text)};
  return {Rgb(QPalette::Button), Rgb(QPalette::ButtonText)};
}

bool Ctl3dColorChange() {
  if (!State().Registered) return false;
  State().Colors = QApplication::palette();
  return true;
}

}  // namespace mivo::gui
