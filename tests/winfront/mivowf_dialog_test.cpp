// mivowf with its real Qt widgets on the offscreen platform: the program runs in the
// test's process exactly as main runs it, and the test plays the user from timers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "base/program_exit.h"
#include "platform/gui/instance.h"
#include "settings/settings_file.h"
#include "tests/support/scratch_folder.h"
#include "winfront/mivo_application.h"

namespace mivo {
namespace {

namespace fs = std::filesystem;

// Set by main before the tests run and shared by them, since a process can have just one Qt
// application.
gui::Instance* TheInstance = nullptr;

// What was true while a message box was up. The two flags are taken before the box is answered,
// which lets a test check the order of box, window closing and saving.
struct SeenBox {
  std::string Text;
  std::string Caption;
  bool MainWindowOpen;
  bool SettingsFileThere;
};

// Hidden windows do not count, so null also tells that the dialog has closed.
QDialog* FindWindow(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == name && widget->isVisible()) return qobject_cast<QDialog*>(widget);
  }
  return nullptr;
}

template <class W>
W* ControlOf(QWidget* dialog, int id) {
  // Controls are found by object name, so 101 looks for "id101".
  W* control = dialog->findChild<W*>(QString("id%1").arg(id));
  EXPECT_NE(control, nullptr) << "control " << id;
  return control;
}

// Types real keys instead of calling setText, so that the field's validator judges each character
// as it would for a user.
void Retype(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

void Click(QCheckBox* box) {
  // Aims at the box near the left edge; the middle of a wide control may lie beyond its label,
  // where a click does nothing.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Calls `act` once the window menu is open.
void WhenMenuOpen(const std::function<void(QMenu*)>& act) {
  // An open menu runs its own event loop, and the call that opens it may not return before it
  // closes. The wait is therefore started first and looks again every 10 ms. `act` is captured by
  // value because it outlives this call.
  QTimer::singleShot(10, [act] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return WhenMenuOpen(act);
    act(menu);
  });
}

// Calls `act` once a modal window of that name is up.
void WhenModalUp(const char* name, const std::function<void(QWidget*)>& act) {
  QTimer::singleShot(10, [name, act] {
    QWidget* window = QApplication::activeModalWidget();
    // Another modal window, or none, means waiting on. Only the pointer `name` is captured, so
    // callers have to pass a string that lives on, such as a literal.
    if (window == nullptr || window->objectName() != name) return WhenModalUp(name, act);
    act(window);
  });
}

void ChooseLastEntry(QMenu* menu) {
  // Selecting the entry and pressing Return takes the same path as a keyboard user.
  menu->setActiveAction(menu->actions().last());
  QTest::keyClick(menu, Qt::Key_Return);
}

// Answers the next `count` message boxes with Enter, noting what each showed.
void AnswerBoxes(std::vector<SeenBox>* seen, int count) {
  // Has to be called before the action that brings up the box, since that action returns only
  // after the box is answered. `seen` must stay alive until the last answer.
  QTimer::singleShot(10, [seen, count] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return AnswerBoxes(seen, count);
    // Noted before the key click, because answering lets the program go on to close its window and
    // save.
    seen->push_back({box->text().toStdString(), box->windowTitle().toStdString(),
                     FindWindow("MIVODLG") != nullptr, fs::exists(SettingsFileName)});
    QTest::keyClick(box, Qt::Key_Return);
    if (count > 1) AnswerBoxes(seen, count - 1);
  });
}

class MivowfTest : public ScratchFolderTest {
 protected:
  MivowfTest() : ScratchFolderTest(Enter::Yes) {}

  // Runs the program; `play` acts on the shown main dialog. Returns the exit code.
  int RunProgram(const std::function<void(QDialog*)>& play) {
    // Fires once the program's event loop runs, by which time the dialog should be up.
    QTimer::singleShot(0, [play] {
      QDialog* dialog = FindWindow("MIVODLG");
      // A failed ASSERT leaves just this lambda; the program goes on until the watchdog ends it.
      ASSERT_NE(dialog, nullptr);
      // Key clicks and focus depend on an active window, so `play` waits for it.
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
      play(dialog);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If `play` leaves the dialog open, this ends the event loop after 20 seconds, so the test
    // fails instead of hanging.
    QObject::connect(&watchdog, &QTimer::timeout, [] {
      ADD_FAILURE() << "the program did not end";
      QCoreApplication::exit(99);
    });
    watchdog.start(20000);
    // The program can end by returning or by throwing ProgramExit from deeper down. Both give the
    // caller an exit code.
    try {
      return RunMivowf(*TheInstance);
    } catch (const ProgramExit& exit) {
      return exit.Code;
    }
  }

  static void Write(const std::string& name, const std::string& content) {
    // Binary mode keeps \r\n and bytes above 0x7F exactly as the test wrote them.
    std::ofstream(name, std::ios::binary) << content;
  }
  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(MivowfTest, ShowsTheDefaultsWithoutSettingsFile) {
  int code = RunProgram([](QDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "MIVO V4.0 Windows Front-End");
    // The input field starts with a single blank, not empty; other tests depend on how that blank
    // is treated.
    const std::pair<int, const char*> texts[] = {{101, " "},  {102, "PRN"}, {103, "66"},
                                                 {104, "80"}, {105, "1"},   {106, "32767"},
                                                 {107, ""},   {108, ""}};
    for (auto [id, text] : texts) EXPECT_EQ(ControlOf<QLineEdit>(dialog, id)->text(), text) << id;
    const std::tuple<int, const char*, bool> boxes[] = {
        {109, "Standard Header", true},    {110, "Standard Footer", true},
        {111, "Centered Header", true},    {112, "Centered Footer", true},
        {113, "Print Line Number", false}, {114, "Use Form Feed", true},
        {115, "Wrap Long Lines", true},    {116, "Printer Substitution", false}};
    for (auto [id, text, checked] : boxes) {
      QCheckBox* box = ControlOf<QCheckBox>(dialog, id);
      EXPECT_EQ(box->text(), text);
      EXPECT_EQ(box->isChecked(), checked) << id;
    }
    // Dialog units keep the resource's proportions: the header field starts at 70 of
    // the 278 units of width and the footer field at 112 of the 196 units of height.
    QLineEdit* footer = ControlOf<QLineEdit>(dialog, 108);
    // 70 / 278 is about 0.252 and 112 / 196 about 0.571. Comparing shares of the window keeps the
    // test independent of the font; the tolerance takes up rounding to whole pixels.
    EXPECT_NEAR(double(footer->x()) / dialog->width(), 70.0 / 278, 0.01);
    EXPECT_NEAR(double(footer->y()) / dialog->height(), 112.0 / 196, 0.01);
    EXPECT_FALSE(dialog->windowIcon().isNull());
    // The 3-D look: the classic style on the dialog and its check boxes.
    EXPECT_EQ(dialog->style()->name().toLower(), "windows");
    EXPECT_EQ(ControlOf<QCheckBox>(dialog, 116)->style()->name().toLower(), "windows");
    // Escape cancels, which gives exit code 0 and writes no settings file.
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(fs::exists(SettingsFileName));
}

TEST_F(MivowfTest, DialogFollowsAChangeOfTheDesktopColours) {
  QColor before, after;
  int code = RunProgram([&](QDialog* dialog) {
    QCheckBox* box = ControlOf<QCheckBox>(dialog, 109);
    before = box->palette().color(QPalette::Button);
    const QPalette original = QApplication::palette();
    QPalette changed = original;
    changed.setColor(QPalette::Button, QColor(0x00, 0x80, 0x80));
    QApplication::setPalette(changed);
    after = box->palette().color(QPalette::Button);
    // The palette belongs to the whole application, and later tests in this process use the same
    // one, so it is put back here.
    QApplication::setPalette(original);
    EXPECT_EQ(box->palette().color(QPalette::Button), before);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(after, QColor(0x00, 0x80, 0x80));
  // Makes sure the new colour really differs from the old one; otherwise the check above would
  // prove nothing.
  EXPECT_NE(before, after);
}

TEST_F(MivowfTest, PrinterSubstitutionReplacesTheEscapeCodes) {
  // The literal is split because a hex escape takes in each hex digit that follows: \xFB and the
  // letter B in one piece would be read as a single number.
  Write("codes.txt",
        "plain \xFB"
        "Bbold\xFB"
        "b text\r\n");
  std::vector<SeenBox> seen;
  int code = RunProgram([&seen](QDialog* dialog) {
    Retype(ControlOf<QLineEdit>(dialog, 101), "codes.txt");
    Retype(ControlOf<QLineEdit>(dialog, 102), "codes.lst");
    // Substitution is off by default, so this click turns it on.
    Click(ControlOf<QCheckBox>(dialog, 116));
    AnswerBoxes(&seen, 1);
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(code, 0);
  std::string output = Read("codes.lst");
  // FB with B becomes the sequence that ends in 3B, and FB with b the one that ends in 0B; the
  // text around them stays unchanged.
  EXPECT_NE(output.find("plain \x1b(s3Bbold\x1b(s0B text"), std::string::npos) << output;
}

TEST_F(MivowfTest, OkRunsTheJobShowsTheBoxClosesAndSaves) {
  Write("report.txt", "first line\r\nsecond line\r\n");
  std::vector<SeenBox> seen;
  int code = RunProgram([&seen](QDialog* dialog) {
    Retype(ControlOf<QLineEdit>(dialog, 101), "report.txt");
    Retype(ControlOf<QLineEdit>(dialog, 102), "out.lst");
    Retype(ControlOf<QLineEdit>(dialog, 103), "20");
    Retype(ControlOf<QLineEdit>(dialog, 107), "My Header");
    Click(ControlOf<QCheckBox>(dialog, 109));  // Standard Header off: the header text shows
    Click(ControlOf<QCheckBox>(dialog, 113));  // Print Line Number on
    Click(ControlOf<QCheckBox>(dialog, 114));  // Use Form Feed off
    // The job and its message box run inside the click on Ok, so the answer must be waiting before
    // that click.
    AnswerBoxes(&seen, 1);
    QTest::mouseClick(ControlOf<QPushButton>(dialog, 1), Qt::LeftButton);
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Text, "MIVO processing ended!");
  EXPECT_EQ(seen[0].Caption, "MIVO Message");
  EXPECT_TRUE(seen[0].MainWindowOpen) << "the box comes before the window closes";
  EXPECT_FALSE(seen[0].SettingsFileThere) << "the settings are saved after the box";

  std::string output = Read("out.lst");
  EXPECT_NE(output.find("My Header"), std::string::npos);
  EXPECT_NE(output.find("first line"), std::string::npos);
  EXPECT_EQ(output.find('\f'), std::string::npos) << "no form feeds";
  // 20 lines per page, header and footer included, blank lines at the page end.
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 20);
  // Four texts come first, then six switches; the first 0 is Standard Header, turned off above.
  // The page length of 20 that was typed is not among the saved lines.
  EXPECT_EQ(Read(SettingsFileName),
            "report.txt\r\nout.lst\r\nMy Header\r\n\r\n0\r\n1\r\n1\r\n1\r\n0\r\n1\r\n");
}

TEST_F(MivowfTest, OkWithTheDefaultInputEndsWith48AndSavesNothing) {
  std::vector<SeenBox> seen;
  int code = RunProgram([&seen](QDialog* dialog) {
    AnswerBoxes(&seen, 1);
    QTest::keyClick(dialog, Qt::Key_Return);  // the default button
  });
  // The failed job still ends the program: the box is answered, the dialog is gone and the exit
  // code tells the reason.
  EXPECT_EQ(code, ExitCode::InputNotOpened);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Text, "Error Opening File ") << "the default blank is no name";
  EXPECT_EQ(seen[0].Caption, "MIVO Error!");
  EXPECT_FALSE(fs::exists(SettingsFileName));
  EXPECT_EQ(FindWindow("MIVODLG"), nullptr);
}

// A name's control characters show in the box as the text console shows them, ESC as ←
// and BEL as •, and a UTF-8 name stays as it is.
TEST_F(MivowfTest, TheBoxShowsTheControlCharactersOfAName) {
  // The file stops after the four texts, with no switch lines, and the program still takes the
  // names from it.
  Write(SettingsFileName, "\x1b]2;OWNED\a\x1b[31mcaf\xc3\xa9.txt\r\nout.lst\r\n\r\n\r\n");
  std::vector<SeenBox> seen;
  int code = RunProgram([&seen](QDialog* dialog) {
    AnswerBoxes(&seen, 1);
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(code, ExitCode::InputNotOpened);
  ASSERT_EQ(seen.size(), 1u);
  // Both ESC characters and the BEL are replaced one for one, while the rest of each sequence
  // stays as ordinary text.
  EXPECT_EQ(seen[0].Text, "Error Opening File ←]2;OWNED•←[31mcafé.txt");
}

TEST_F(MivowfTest, LoadsTheSettingsFileAndCancelRunsAndSavesNothing) {
  // The third switch is 0 and the fourth 1, so swapping the two centring lines when loading would
  // show in the checks below.
  const std::string saved =
      "report.txt\r\nout.lst\r\nHead\r\nFoot\r\n0\r\n1\r\n0\r\n1\r\n1\r\n1\r\n";
  Write(SettingsFileName, saved);
  Write("report.txt", "text\r\n");
  int code = RunProgram([](QDialog* dialog) {
    EXPECT_EQ(ControlOf<QLineEdit>(dialog, 101)->text(), "report.txt");
    EXPECT_EQ(ControlOf<QLineEdit>(dialog, 108)->text(), "Foot");
    EXPECT_FALSE(ControlOf<QCheckBox>(dialog, 109)->isChecked());
    EXPECT_FALSE(ControlOf<QCheckBox>(dialog, 112)->isChecked());  // centred footer: line 7
    EXPECT_TRUE(ControlOf<QCheckBox>(dialog, 111)->isChecked());   // centred header: line 8
    EXPECT_TRUE(ControlOf<QCheckBox>(dialog, 113)->isChecked());
    // Changes a field first, so that an unwanted save on Cancel would alter the file.
    Retype(ControlOf<QLineEdit>(dialog, 107), "changed");
    QTest::mouseClick(ControlOf<QPushButton>(dialog, 2), Qt::LeftButton);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Read(SettingsFileName), saved);
  EXPECT_FALSE(fs::exists("out.lst"));
}

TEST_F(MivowfTest, TypingAfterTheDefaultBlankOpensTheTypedName) {
  Write("gpl3.txt", "licence text\r\n");
  std::vector<SeenBox> seen;
  int code = RunProgram([&seen](QDialog* dialog) {
    QLineEdit* input = ControlOf<QLineEdit>(dialog, 101);
    // Clicks at the right end of the field, so the typing starts behind the blank and does not
    // replace it.
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(input->width() - 4, input->height() / 2));
    QTest::keyClick(input, Qt::Key_End);
    QTest::keyClicks(input, "gpl3.txt");
    EXPECT_EQ(input->text(), " gpl3.txt");
    // The input name has a blank in front and the output name one behind; neither may become part
    // of a file name.
    Retype(ControlOf<QLineEdit>(dialog, 102), "gpl3.lst ");
    AnswerBoxes(&seen, 1);
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Text, "MIVO processing ended!");
  EXPECT_NE(Read("gpl3.lst").find("licence text"), std::string::npos);
  // Each name has 8 characters plus \r\n, so the first 20 characters are exactly the two name
  // lines, saved without their blanks.
  EXPECT_EQ(Read(SettingsFileName).substr(0, 20), "gpl3.txt\r\ngpl3.lst\r\n");
}

// A settings file that mivof wrote: an older one in code page 437, a newer one in UTF-8.
struct MivofFile {
  const char* Name;
  std::string Content;
};

// Test listings show a case by its name.
void PrintTo(const MivofFile& file, std::ostream* os) { *os << file.Name; }

class MivowfReadsMivofFiles : public MivowfTest, public testing::WithParamInterface<MivofFile> {};

TEST_P(MivowfReadsMivofFiles, ShowsTheAccentedTextsAndUsesThemAsUtf8) {
  // The file on disk has a UTF-8 name, so the Cp437 case opens it only if the name is converted
  // first.
  Write("caf\xC3\xA9.txt", "texte\r\n");
  Write(SettingsFileName, GetParam().Content);
  std::vector<SeenBox> seen;
  int code = RunProgram([&seen](QDialog* dialog) {
    EXPECT_EQ(ControlOf<QLineEdit>(dialog, 101)->text(), QString::fromUtf8("café.txt"));
    EXPECT_EQ(ControlOf<QLineEdit>(dialog, 102)->text(), QString::fromUtf8("résumé.lst"));
    EXPECT_EQ(ControlOf<QLineEdit>(dialog, 107)->text(), QString::fromUtf8("Rapport d'été"));
    EXPECT_EQ(ControlOf<QLineEdit>(dialog, 108)->text(), QString::fromUtf8("½ ± ñ"));
    AnswerBoxes(&seen, 1);
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Text, "MIVO processing ended!");
  std::string output = Read("r\xC3\xA9sum\xC3\xA9.lst");
  EXPECT_NE(output.find("Rapport d'\xC3\xA9t\xC3\xA9"), std::string::npos) << output;
  EXPECT_NE(output.find("texte"), std::string::npos);
  // The same bytes are expected for both parameters: saving turns a code page 437 file into UTF-8,
  // for example 82 into C3 A9.
  EXPECT_EQ(Read(SettingsFileName),
            "caf\xC3\xA9.txt\r\nr\xC3\xA9sum\xC3\xA9.lst\r\nRapport d'\xC3\xA9t\xC3\xA9\r\n"
            "\xC2\xBD \xC2\xB1 \xC3\xB1\r\n0\r\n0\r\n1\r\n1\r\n1\r\n0\r\n");
}

// The same texts in both encodings.
const MivofFile MivofFiles[] = {
    {"Utf8",
     "caf\xC3\xA9.txt\r\nr\xC3\xA9sum\xC3\xA9.lst\r\nRapport d'\xC3\xA9t\xC3\xA9\r\n"
     "\xC2\xBD \xC2\xB1 \xC3\xB1\r\n0\r\n0\r\n1\r\n1\r\n1\r\n0\r\n"},
    {"Cp437",
     "caf\x82.txt\r\nr\x82sum\x82.lst\r\nRapport d'\x82t\x82\r\n"
     "\xAB \xF1 \xA4\r\n0\r\n0\r\n1\r\n1\r\n1\r\n0\r\n"},
};

// Uses the names Utf8 and Cp437 as test name suffixes; googletest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Table, MivowfReadsMivofFiles, testing::ValuesIn(MivofFiles),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(MivowfTest, A45CharacterNameSavedByMivofIsShownAndUsedWhole) {
  // 41 letters and the 4 characters of the extension make 45, five more than a text field normally
  // takes.
  const std::string input = std::string(41, 'i') + ".txt";
  const std::string output = std::string(41, 'o') + ".lst";
  Write(input, "the text\r\n");
  const std::string saved = input + "\r\n" + output + "\r\n\r\n\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n";
  Write(SettingsFileName, saved);
  std::vector<SeenBox> seen;
  int code = RunProgram([&](QDialog* dialog) {
    QLineEdit* field = ControlOf<QLineEdit>(dialog, 101);
    EXPECT_EQ(field->text().toStdString(), input);
    // The field takes the name's length: one more character cannot be typed, one less can.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    // The field is full at 45, so the x is refused. Backspace then leaves 44 characters, and the t
    // restores the name.
    QTest::keyClick(field, Qt::Key_X);
    EXPECT_EQ(field->text().toStdString(), input);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_T);
    EXPECT_EQ(field->text().toStdString(), input);
    EXPECT_EQ(ControlOf<QLineEdit>(dialog, 102)->text().toStdString(), output);
    AnswerBoxes(&seen, 1);
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Text, "MIVO processing ended!");
  EXPECT_NE(Read(output).find("the text"), std::string::npos);
  // A name cut to the usual 40 characters would have created this file.
  EXPECT_FALSE(fs::exists(output.substr(0, 40)));
  EXPECT_EQ(Read(SettingsFileName), saved);
}

// Counts the paint events of a window.
class PaintCounter : public QObject {
 public:
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    // False passes the event on, so the watched dialog still paints itself.
    return false;
  }
};

TEST_F(MivowfTest, EscapeStopsALongJobWhileTheWindowPaintsAndTakesNoOtherInput) {
  // Reading never reaches an end, so the job is sure to be running still when the timer acts.
  fs::create_symlink("/dev/zero", "endless.txt");  // an input that never ends
  std::vector<SeenBox> seen;
  bool okPressed = false, ranDuringJob = false, stayedOpen = false, painted = false;
  PaintCounter counter;
  // The timer and the counter live outside the lambda, so they exist for as long as the dialog
  // does.
  QTimer during;
  int code = RunProgram([&](QDialog* dialog) {
    Retype(ControlOf<QLineEdit>(dialog, 101), "endless.txt");
    Retype(ControlOf<QLineEdit>(dialog, 102), "endless.lst");
    Retype(ControlOf<QLineEdit>(dialog, 106), "1");  // the file keeps page 1 alone
    dialog->installEventFilter(&counter);
    // The timer's handler holds these locals by reference, so it must be stopped before the Return
    // click below comes back. -1 marks the first tick.
    int paintsBefore = -1, ticks = 0;
    QObject::connect(&during, &QTimer::timeout, [&, dialog] {
      ++ticks;
      if (paintsBefore < 0) {
        // Ok was pressed and its handler has not returned: the job runs. What the user does
        // to the window is dropped.
        ranDuringJob = okPressed && fs::exists("endless.lst");
        QTest::mouseClick(ControlOf<QPushButton>(dialog, 2), Qt::LeftButton);
        QTest::mouseClick(ControlOf<QPushButton>(dialog, 1), Qt::LeftButton);
        QTest::keyClick(dialog, Qt::Key_Return);
        dialog->close();
        stayedOpen = dialog->isVisible();
        // Counted after the dropped input, so that only a paint made from now on satisfies the
        // check in later ticks.
        paintsBefore = counter.Paints;
        ticks = 0;
        dialog->update();
        return;
      }
      painted = counter.Paints > paintsBefore;
      // Gives up after 100 ticks of 20 ms, about two seconds, and stops the job anyway so that the
      // test can end.
      if (!painted && ticks < 100) return;
      during.stop();
      // Escape goes to a field and not to the dialog itself; it has to stop the job from there
      // too.
      QTest::keyClick(ControlOf<QLineEdit>(dialog, 101), Qt::Key_Escape);
    });
    during.start(20);
    AnswerBoxes(&seen, 1);
    // Set before the click, because the click does not return until the job has stopped.
    okPressed = true;
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(code, ExitCode::Aborted);
  EXPECT_TRUE(ranDuringJob);
  EXPECT_TRUE(stayedOpen) << "Cancel, Ok, Enter and Close do nothing while the job runs";
  EXPECT_TRUE(painted) << "the window paints while the job runs";
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Text, "Job stopped");
  EXPECT_EQ(seen[0].Caption, "MIVO Message");
  std::string output = Read("endless.lst");
  EXPECT_NE(output.find("endless.txt, Page #   1"), std::string::npos) << "page 1 is kept";
  // A form feed ends each page, so a single one means that nothing of a second page was written.
  EXPECT_EQ(std::count(output.begin(), output.end(), '\f'), 1) << "page 1 whole, no more";
  EXPECT_FALSE(fs::exists(SettingsFileName));
}

TEST_F(MivowfTest, SystemMenuOpensTheAboutBoxWhoseOkReturnsToTheDialog) {
  QStringList entries;
  QStringList aboutTexts;
  QString aboutTitle;
  int code = RunProgram([&](QDialog* dialog) {
    // The waits are nested in the order the windows appear: the menu first, then the About box,
    // then the dialog again.
    WhenMenuOpen([&](QMenu* menu) {
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) entries << action->text();
      }
      // Started before the entry is chosen, since the About box runs its own event loop inside
      // that choice.
      WhenModalUp("MIVOABO", [&, dialog](QWidget* about) {
        aboutTitle = about->windowTitle();
        for (QLabel* label : about->findChildren<QLabel*>()) {
          if (!label->text().isEmpty()) aboutTexts << label->text();
        }
        QTest::keyClick(about, Qt::Key_Return);
        // The delay lets the About box finish closing before the dialog is checked and receives
        // Escape.
        QTimer::singleShot(10, [dialog] {
          EXPECT_TRUE(dialog->isVisible());
          QTest::keyClick(dialog, Qt::Key_Escape);
        });
      });
      ChooseLastEntry(menu);
    });
    // Alt+Space is the usual key for the system menu; the click returns after the menu has closed.
    QTest::keyClick(dialog, Qt::Key_Space, Qt::AltModifier);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(entries, (QStringList{"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize",
                                  "&Close\tAlt+F4", "&About.."}));
  EXPECT_EQ(aboutTitle, "About MIVO");
  EXPECT_EQ(aboutTexts, (QStringList{"Folivane V4.0", "Tarvenco", "Text Formatting Program",
                                     "Windows Front End"}));
  EXPECT_FALSE(fs::exists(SettingsFileName));
}

TEST_F(MivowfTest, RightClickOpensTheSystemMenuWhoseCloseCancels) {
  Write("report.txt", "text\r\n");
  QString last;
  int code = RunProgram([&last](QDialog* dialog) {
    Retype(ControlOf<QLineEdit>(dialog, 101), "report.txt");
    WhenMenuOpen([&last](QMenu* menu) {
      last = menu->actions().last()->text();
      for (QAction* action : menu->actions()) {
        // Close is found by its text because the last entry is About.
        if (action->text().startsWith("&Close")) menu->setActiveAction(action);
      }
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QPoint inside(4, 4);
    // The event carries the position twice, within the dialog and on the screen, and the second
    // tells where to open the menu.
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, dialog->mapToGlobal(inside));
    QApplication::sendEvent(dialog, &click);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(last, "&About..");
  EXPECT_EQ(FindWindow("MIVODLG"), nullptr);
  // A file name was typed before, so a Close that acted like Ok would have left traces here.
  EXPECT_FALSE(fs::exists(SettingsFileName));
}

TEST_F(MivowfTest, TextFieldsTake40CharactersAndNumberFields5Digits) {
  int code = RunProgram([](QDialog* dialog) {
    QLineEdit* header = ControlOf<QLineEdit>(dialog, 107);
    Retype(header, QString(45, 'x'));
    EXPECT_EQ(header->text(), QString(40, 'x'));
    QLineEdit* lines = ControlOf<QLineEdit>(dialog, 103);
    Retype(lines, "123456");
    EXPECT_EQ(lines->text(), "12345");
    QLineEdit* first = ControlOf<QLineEdit>(dialog, 105);
    Retype(first, "-1a2.b");
    // The characters are judged one at a time: the minus and the digits are taken, while a, the
    // dot and b are refused, leaving -12.
    EXPECT_EQ(first->text(), "-12");
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(MivowfTest, SettingsThatCannotBeSavedAreReportedAfterTheRun) {
  Write("report.txt", "text\r\n");
  fs::create_directory(SettingsFileName);  // in the way of the file
  // An entry inside keeps the directory from being replaced by a rename or removed like an empty
  // one.
  fs::create_directory(fs::path(SettingsFileName) / "inside");
  std::vector<SeenBox> seen;
  int code = RunProgram([&seen](QDialog* dialog) {
    Retype(ControlOf<QLineEdit>(dialog, 101), "report.txt");
    Retype(ControlOf<QLineEdit>(dialog, 102), "out.lst");
    AnswerBoxes(&seen, 2);
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  // The job itself succeeded, so the failed save is reported but does not change the exit code.
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Text, "MIVO processing ended!");
  EXPECT_EQ(seen[1].Caption, "MIVO Error!");
  // Searching backwards from position 0 tests the start of the text only; what follows is the
  // reason, which depends on the system.
  EXPECT_EQ(
      seen[1].Text.rfind("Settings not saved. The settings could not be saved in mivof.cfg: ", 0),
      0u)
      << seen[1].Text;
  // Saving comes after the main window has closed, so this box appears without it.
  EXPECT_FALSE(seen[1].MainWindowOpen);
}

TEST_F(MivowfTest, ScreenshotOfTheDialogAndTheAboutBox) {
  const fs::path folder = MIVOWF_SCREENSHOT_DIR;
  int code = RunProgram([&folder](QDialog* dialog) {
    Retype(ControlOf<QLineEdit>(dialog, 101), "report.txt");
    // Taken while the dialog is idle, before the menu is opened over it.
    EXPECT_TRUE(dialog->grab().save(QString::fromStdString((folder / "mivowf.png").string())));
    WhenMenuOpen([&folder, dialog](QMenu* menu) {
      WhenModalUp("MIVOABO", [&folder, dialog](QWidget* about) {
        EXPECT_TRUE(
            about->grab().save(QString::fromStdString((folder / "mivowf-about.png").string())));
        QTest::keyClick(about, Qt::Key_Return);
        QTimer::singleShot(10, [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
      });
      ChooseLastEntry(menu);
    });
    QTest::keyClick(dialog, Qt::Key_Space, Qt::AltModifier);
  });
  EXPECT_EQ(code, 0);
  // Shows merely that pictures of a plausible size were written; their content is not compared.
  EXPECT_GT(fs::file_size(folder / "mivowf.png"), 1000u);
  EXPECT_GT(fs::file_size(folder / "mivowf-about.png"), 1000u);
}

}  // namespace
}  // namespace mivo

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The last argument 0 keeps a platform already set in the environment, so the tests can also run
  // on a visible display. It has to come before the instance is created, because Qt reads the
  // variable at start-up.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // A local of main, so it outlives the test run that uses it through TheInstance.
  mivo::gui::Instance instance(argc, argv);
  mivo::TheInstance = &instance;
  return RUN_ALL_TESTS();
}
