// A Qt generic plugin that plays the user of the built mivowf: Qt loads it into the
// unchanged program (QT_QPA_GENERIC_PLUGINS=mivowfdriver), and it carries out the
// commands of MIVOWF_DRIVER, separated by ';', once the settings dialog is up:
//   set ID TEXT   retype the text of edit control ID
//   check ID      click check box ID
//   press ID      click push button ID
//   answer        answer the next message box with Enter, noting "CAPTION: TEXT" in
//                 the file MIVOWF_DRIVER_LOG; given twice, the next two boxes
//   escape MS     press Escape in the dialog MS milliseconds later (during a job)
//   shot FILE     save a picture of the dialog
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QDialog* MainDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "MIVODLG" && widget->isVisible() && widget->isActiveWindow()) {
      return qobject_cast<QDialog*>(widget);
    }
  }
  return nullptr;
}

void Log(const QString& line) {
  QFile log(qEnvironmentVariable("MIVOWF_DRIVER_LOG"));
  if (log.open(QIODevice::Append | QIODevice::Text)) log.write((line + "\n").toUtf8());
}

// Boxes still to answer, one after the other.
int PendingAnswers = 0;

void AnswerBox() {
  QTimer::singleShot(10, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return AnswerBox();
    Log(box->windowTitle() + ": " + box->text());
    QTest::keyClick(box, Qt::Key_Return);
    if (--PendingAnswers > 0) AnswerBox();
  });
}

template <class W>
W* Control(QDialog* dialog, const QString& id) {
  W* control = dialog->findChild<W*>("id" + id);
  if (control == nullptr) qFatal("mivowf driver: no control %s", qPrintable(id));
  return control;
}

void Play(QDialog* dialog) {
  for (const QString& command :
       qEnvironmentVariable("MIVOWF_DRIVER").split(';', Qt::SkipEmptyParts)) {
    QString verb = command.section(' ', 0, 0);
    QString id = command.section(' ', 1, 1);
    if (verb == "set") {
      QLineEdit* edit = Control<QLineEdit>(dialog, id);
      edit->setFocus();
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit, Qt::Key_Backspace);
      QTest::keyClicks(edit, command.section(' ', 2));
    } else if (verb == "check") {
      QCheckBox* box = Control<QCheckBox>(dialog, id);
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    } else if (verb == "press") {
      QTest::mouseClick(Control<QPushButton>(dialog, id), Qt::LeftButton);
    } else if (verb == "answer") {
      if (PendingAnswers++ == 0) AnswerBox();
    } else if (verb == "escape") {
      QTimer::singleShot(id.toInt(), dialog, [dialog] {
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
      });
    } else if (verb == "shot") {
      dialog->grab().save(id);
    } else {
      qFatal("mivowf driver: unknown command %s", qPrintable(command));
    }
  }
}

void WhenDialogUp() {
  QTimer::singleShot(10, [] {
    if (QDialog* dialog = MainDialog()) return Play(dialog);
    WhenDialogUp();
  });
}

}  // namespace

class MivowfDriver : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "mivowf_driver.json")

 public:
  QObject* create(const QString&, const QString&) override {
    WhenDialogUp();
    return new QObject;
  }
};

#include "mivowf_driver.moc"
