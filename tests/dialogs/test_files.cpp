// Diagram files in the main window: a diagram built through the dialogs saved and opened
// again, the title, Redo, the question before unsaved changes go, refused files, drops,
// Open Recent, Export… and Copy.
#include "dialog_driver.h"
#include "../output/poppler.h"

#include "groups/catalogue.h"
#include "output/output.h"
#include "ui/auxiliary/settings.h"
#include "ui/exportchoice.h"
#include "ui/groups/exerciseui.h"
#include "ui/groups/loading.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <sys/stat.h>

namespace {

// A question no step of a test expects is answered Cancel and remembered, rather than
// left to a message box that would wait for ever.
QStringList unexpected;
// Installs a choice seam that records each question's message in unexpected and answers 3, which
// the data tables here use for Cancel. Since cleanup requires unexpected to be empty, any question
// a test did not arrange an Answerer for still gets a harmless answer but fails the test at its
// end.
void refuseUnexpected()
{
    Toolkit::setChoiceSeam([](const Toolkit::ChoiceRequest& request) {
        unexpected << request.message;
        return Module1::Integer(3);
    });
}
// The file-dialog seam answers with an empty path, the same answer a Files object gives once its
// answers run out. Each title and each report is added to unexpected, so a dialog or message that
// appears outside a Files object fails in cleanup.
void refuseUnexpectedFiles()
{
    Output::setFileDialog([](const Output::FileRequest& request) {
        unexpected << request.title;
        return QString();
    });
    Output::setReport([](const QString& message) { unexpected << message; });
}

// Answers the confirmation questions; afterwards any further question is unexpected.
struct Answerer : Driver::Answerer {
    // Passes refuseUnexpected to the base so that, as the comment above says, questions after this
    // answerer's own are recorded in unexpected instead of getting its answer.
    explicit Answerer(Module1::Integer answer) : Driver::Answerer(answer, refuseUnexpected) {}
};

// Answers the file dialogs with the next path and remembers what they asked.
struct Files {
    // The seams capture this, so a Files must be created before the action that opens a dialog and
    // must stay alive until that action returns. Answers are used front first, and an empty path
    // is returned once they run out, so a second dialog in the same action acts as if it were
    // cancelled.
    Files()
    {
        Output::setFileDialog([this](const Output::FileRequest& r) {
            requests << r;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
        Output::setReport([this](const QString& message) { told << message; });
    }
    // Reinstalls the refusing seams so nothing keeps the captured this after the object is gone,
    // and any later dialog or report counts as unexpected again.
    ~Files() { refuseUnexpectedFiles(); }
    // Paths given to the file dialogs in order; the answer may have no suffix, as in
    // saveNewOpenGivesTheSameDiagram, where the window adds ".orbelle".
    QStringList answers;
    // Every dialog request in order, kept so tests can check title, proposedName, folder and the
    // save flag.
    QList<Output::FileRequest> requests;
    // Every message reported to the user while this object is installed; an empty list means the
    // file operations succeeded without complaint.
    QStringList told;
};

// What the real message box showed before the test pressed a key in it.
struct SeenBox {
    // The box's main text, checked against the question a loss row expects.
    QString text;
    // Empty when the box has no default button, so a comparison with "Cancel" then fails.
    QString defaultButton;
    // Sorted so the comparison does not depend on the order the style lays the buttons out;
    // "Cancel", "Discard", "Save…" and "Cancel", "Erase", "Save…" are already in that order.
    QStringList buttons;
};

// Presses key in the next message box once it is up, as a user would; a box still open
// a while later is closed, so a wrong answer fails instead of hanging.
void pressInNextBox(Qt::Key key, SeenBox& seen)
{
    // Polls every 10 ms on the heap, because the caller's next call blocks inside the modal box
    // and only the box's own event loop can run the timer.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, key, &seen] {
        // Nothing is done while no modal QMessageBox is active; the next tick tries again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        // Stopped before the key is pressed so a later tick cannot read a second box into the same
        // SeenBox or press the key twice.
        poll->stop();
        poll->deleteLater();
        // Everything is read before the key press, because the press can close the box and then
        // destroy it.
        seen.text = box->text();
        seen.defaultButton = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        seen.buttons.sort();
        // The QPointer becomes null when the box is destroyed, so the delayed close below never
        // touches a box that has already gone.
        QPointer<QMessageBox> guard(box);
        // Return activates the default button, which is how returnKeepsTheDiagram shows that the
        // default keeps the work.
        QTest::keyClick(box, key);
        // If the key did not close the box, done(0) closes it after three seconds, so the
        // comparisons afterwards fail and the test does not wait for ever.
        QTimer::singleShot(3000, [guard] {
            if (guard)
                guard->done(0);
        });
    });
    poll->start(10);
}

// WriteOnly truncates an existing file, and the QFile flushes and closes at the end of scope, so
// the bytes are on disk before the caller opens the path.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Pnma as a student builds it: two screw axes and an inversion centre, the positions
// shown and the general point moved.
void buildPnma(Window1& window)
{
    // Each Driver::step answers one chain window by the label it gives; an empty string means the
    // step was taken, and anything else is the driver's complaint.
    Driver::shortcut(&window, Qt::Key_T);
    QCOMPARE(Driver::step("Line c"), QString());
    QCOMPARE(Driver::step("Point x=1/4"), QString());
    Driver::shortcut(&window, Qt::Key_T);
    QCOMPARE(Driver::step("Line a"), QString());
    QCOMPARE(Driver::step("Point y=1/2 z=1/4"), QString());
    Driver::shortcut(&window, Qt::Key_I);
    QCOMPARE(Driver::step("Point"), QString());
    // The equivalent-positions switch is toggled only when it is off, so it always ends on
    // whatever state it started in; saveNewOpenGivesTheSameDiagram relies on it being on in the
    // saved file.
    if (!window.Windowequ()->isChecked())
        Driver::shortcut(&window, Qt::Key_E);
    // The general point (0.3, 0.15, 0.05) is part of the saved diagram; the reopened file must
    // give pos(1, 1) == 0.3 again.
    QVERIFY(Module1::set_general(0.3f, 0.15f, 0.05f));
    Toolkit::requestRepaint();
}

// Four switch states in a fixed order, so that two calls can be compared as lists before and after
// a save and reopen.
QList<bool> switchMarks(Window1& w)
{
    return {w.Windowsym()->isChecked(), w.Windowequ()->isChecked(), w.Windowall()->isChecked(),
            w.SymmetryMonoclinic()->isChecked()};
}

}  // namespace

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    // Test mode makes QStandardPaths return test locations, so the settings and recent files these
    // tests write stay out of the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Settings are reset before the window starts, so each test begins with an empty recent-files
    // list (openRecent expects Open Recent to be disabled). Then unexpected is cleared and the
    // refusing seams are installed after the window is up.
    void init()
    {
        Settings::values() = Settings::Values{};
        window_ = Fixture::startAndPressOK();
        unexpected.clear();
        refuseUnexpected();
        refuseUnexpectedFiles();
    }
    // Every seam is set back to null, and the next test's init installs them again; the exercise
    // mode is ended so that a test that started one does not affect the next.
    void cleanup()
    {
        QCOMPARE(unexpected, QStringList());
        window_.reset();
        Toolkit::setMainWindow(nullptr);
        Toolkit::setChoiceSeam(nullptr);
        Toolkit::setUnsavedExplanation(nullptr);
        ExerciseUi::end();
        ExportChoice::setSeam(nullptr);
        Output::setFileDialog(nullptr);
        Output::setReport(nullptr);
    }

    // Slots ending in _data supply the rows for the slot of the same name; all of them are defined
    // below, outside the class.
    void saveNewOpenGivesTheSameDiagram();
    void titleShowsFileAndMark();
    void redoThroughTheMenu();
    void openAsksBeforeUnsavedChangesGo_data();
    void openAsksBeforeUnsavedChangesGo();
    void eraseQuestionsNameTheFile();
    void returnKeepsTheDiagram_data();
    void returnKeepsTheDiagram();
    void saveFirstThenGoOn_data();
    void saveFirstThenGoOn();
    void quitAsksOnlyWithUnsavedChanges();
    void refusedFileLeavesTheWindowAlone_data();
    void refusedFileLeavesTheWindowAlone();
    void droppedFileOpens();
    void commandLineNamesTheFile_data();
    void commandLineNamesTheFile();
    void openRecent();
    void saveAsReplacesOnlyFiles_data();
    void saveAsReplacesOnlyFiles();
    void openCifOffersItsSites();
    void openCifKeepsItsOrigin();
    void exportNamesTheViewAndGroup();
    void copyPutsTheSheetOnTheClipboard();
    void aCifNamesTheDiagram_data();
    void aCifNamesTheDiagram();
    void exportRemembersTheFormat();

private:
    // Created anew in init for each test and destroyed in cleanup.
    std::unique_ptr<Window1> window_;
    // One temporary folder for the whole run, shared by every test, so names such as other.orbelle
    // are written again by each test that uses them.
    QTemporaryDir dir_;
};

// Builds Pnma, saves it with Save As, erases it with New, turns the equivalent-positions switch
// off, then opens the file. Afterwards the diagram, the switches and the general point must all
// match what was built, and the window must count as unmodified.
void TestFiles::saveNewOpenGivesTheSameDiagram()
{
    buildPnma(*window_);
    const Driver::Diagram built = Driver::Diagram::now();
    const QList<bool> marks = switchMarks(*window_);
    const QString path = dir_.filePath("pnma");  // the suffix is added
    Files files;
    files.answers << path;
    Driver::shortcut(window_.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(files.requests.size(), 1);
    QVERIFY(files.requests[0].save);
    // The answer had no suffix, so both the window's file name and the file on disk carry the one
    // the window added.
    QCOMPARE(window_->fileName(), path + ".orbelle");
    QVERIFY(QFile::exists(path + ".orbelle"));

    {
        // The scope destroys the Erase answerer before the Discard answerer below is created, so
        // each question gets its own answer.
        Answerer erase(1);
        Driver::shortcut(window_.get(), Qt::Key_N);
    }
    QCOMPARE(Module1::nc, 0);
    QVERIFY(window_->fileName().isEmpty());
    if (window_->Windowequ()->isChecked())
        Driver::shortcut(window_.get(), Qt::Key_E);  // off again: the file must turn it back on
    QVERIFY(!window_->Windowequ()->isChecked());

    files.answers << path + ".orbelle";
    Answerer discard(1);  // the switch just turned off is a change
    Driver::shortcut(window_.get(), Qt::Key_O);
    // Exactly one question, the one caused by the switch change; a second would show the open
    // asking more than once.
    QCOMPARE(discard.asked.size(), 1);
    QCOMPARE(files.told, QStringList());
    const QString difference = Driver::Diagram::now().differenceFrom(built);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(switchMarks(*window_), marks);
    QCOMPARE(Module1::pos(1, 1), 0.3f);
    // A diagram just opened from its file is unmodified, even though loading it repainted and
    // reset the switches.
    QVERIFY(!window_->isModified());
}

// The mark compares the diagram with what was saved instead of keeping a dirty flag: turning D off
// again, or undoing back to the saved state, removes the " * " a change added.
void TestFiles::titleShowsFileAndMark()
{
    QCOMPARE(window_->windowTitle(), QStringLiteral("Orbelle"));
    // apply_command returns an error text, empty on success. The title is checked only after a
    // repaint request.
    QVERIFY(Module1::apply_command("m10").empty());
    Toolkit::requestRepaint();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Untitled * — Orbelle"));
    QVERIFY(window_->saveTo(dir_.filePath("mirror.orbelle")));
    QCOMPARE(window_->windowTitle(), QStringLiteral("mirror.orbelle — Orbelle"));
    Driver::shortcut(window_.get(), Qt::Key_D);  // a display switch is part of the file
    QCOMPARE(window_->windowTitle(), QStringLiteral("mirror.orbelle * — Orbelle"));
    Driver::shortcut(window_.get(), Qt::Key_D);
    QCOMPARE(window_->windowTitle(), QStringLiteral("mirror.orbelle — Orbelle"));
    QVERIFY(Module1::apply_command("m20").empty());
    Toolkit::requestRepaint();
    QVERIFY(window_->windowTitle().contains(" * "));
    // Undone back to what was saved, the diagram is unchanged again.
    Driver::shortcut(window_.get(), Qt::Key_Z);
    QCOMPARE(window_->windowTitle(), QStringLiteral("mirror.orbelle — Orbelle"));
}

// Three commands and two undos leave m10. Redo brings back r3110, and the mirror entered next
// through the dialogs discards the L5 still waiting, so the last redo does nothing and the list
// ends m10, r3110, m30.
void TestFiles::redoThroughTheMenu()
{
    for (const char* c : {"m10", "r3110", "L5"})
        QVERIFY(Module1::apply_command(c).empty());
    Driver::shortcut(window_.get(), Qt::Key_Z);
    Driver::shortcut(window_.get(), Qt::Key_Z);
    QCOMPARE(EngineTesting::commands(), QStringList{"m10"});
    Driver::shortcut(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(EngineTesting::commands(), (QStringList{"m10", "r3110"}));
    // A new element forgets what was undone.
    Driver::shortcut(window_.get(), Qt::Key_M);
    QCOMPARE(Driver::step("Line c"), QString());
    QCOMPARE(Driver::step("Plane 0"), QString());
    Driver::shortcut(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(EngineTesting::commands(), (QStringList{"m10", "r3110", "m30"}));
}

// Answer codes as the seam gives them: 1 is the loss button, 2 is Save…, 3 is Cancel and 0 is a
// dismissed box. Only Save… writes mine before other opens.
void TestFiles::openAsksBeforeUnsavedChangesGo_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("savedFirst");
    QTest::newRow("Discard") << 1 << true << false;
    QTest::newRow("Save") << 2 << true << true;
    QTest::newRow("Cancel") << 3 << false << false;
    QTest::newRow("dismissed") << 0 << false << false;
}

// Both files first hold i0000, then m10 makes mine unsaved. openFile's result says whether other
// replaced it. The question names both files, and the answer decides whether mine ends up
// containing m10.
void TestFiles::openAsksBeforeUnsavedChangesGo()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(bool, savedFirst);
    const QString other = dir_.filePath("other.orbelle");
    QVERIFY(Module1::apply_command("i0000").empty());
    QVERIFY(window_->saveTo(other));
    const QString mine = dir_.filePath("mine.orbelle");
    QVERIFY(window_->saveTo(mine));
    QVERIFY(Module1::apply_command("m10").empty());
    Toolkit::requestRepaint();

    Answerer answerer(answer);
    // openFile returns whether other was opened: true after Discard or Save…, false after Cancel
    // or a dismissed box.
    QVERIFY(window_->openFile(other) == opened);
    QCOMPARE(answerer.asked.size(), 1);
    QCOMPARE(answerer.asked[0], (QStringList{"Open “other.orbelle”?",
                                             "The changes to “mine.orbelle” are not saved.",
                                             "Discard", "Save…", "Cancel"}));
    QCOMPARE(EngineTesting::commands(), opened ? QStringList{"i0000"} : (QStringList{"i0000", "m10"}));
    if (!opened)
        return;
    // Nothing is unsaved now: no second question, and mine holds what Save wrote.
    QVERIFY(window_->openFile(mine));
    QCOMPARE(answerer.asked.size(), 1);
    QCOMPARE(EngineTesting::commands(), savedFirst ? (QStringList{"i0000", "m10"}) : QStringList{"i0000"});
}

// With the diagram saved, the explanation and the Save… entries are empty strings. After m20, one
// Cancel answerer answers both New and the cell switch, and both questions name lesson.orbelle, so
// nothing is erased.
void TestFiles::eraseQuestionsNameTheFile()
{
    QVERIFY(Module1::apply_command("m10").empty());
    QVERIFY(window_->saveTo(dir_.filePath("lesson.orbelle")));
    {
        // Saved: New asks its own question alone.
        Answerer cancel(3);
        Driver::shortcut(window_.get(), Qt::Key_N);
        QCOMPARE(cancel.asked, (QList<QStringList>{{"Start a new diagram?", "", "Erase", "", "Cancel"}}));
    }
    QVERIFY(Module1::apply_command("m20").empty());
    Toolkit::requestRepaint();
    Answerer cancel(3);
    Driver::shortcut(window_.get(), Qt::Key_N);
    window_->SymmetryMonoclinic()->trigger();
    const QString explanation = QStringLiteral("The changes to “lesson.orbelle” are not saved.");
    QCOMPARE(cancel.asked, (QList<QStringList>{
                               {"Start a new diagram?", explanation, "Erase", "Save…", "Cancel"},
                               {"Changing the crystal system requires starting over.", explanation, "Erase", "Save…", "Cancel"}}));
    QCOMPARE(EngineTesting::commands(), (QStringList{"m10", "m20"}));
}

// Every question before unsaved work goes: the way to it, what it asks and what it calls
// the button that loses the work.
using Leave = std::function<void(Window1&, const QString& other)>;

// Shared rows for two tests. Each row holds a lambda that leads to a question, the question text
// and the label of the button that loses work: Discard for the rows that leave the file (quit,
// close box, open) and Erase for the rows that start over. Only the open row uses other.
void addLossQuestions()
{
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("loss");
    QTest::newRow("quit") << Leave([](Window1& w, const QString&) { Driver::shortcut(&w, Qt::Key_Q); })
                          << "Quit Orbelle?" << "Discard";
    QTest::newRow("close-box") << Leave([](Window1& w, const QString&) { w.close(); }) << "Quit Orbelle?"
                               << "Discard";
    QTest::newRow("open") << Leave([](Window1& w, const QString& other) { w.openFile(other); })
                          << "Open “other.orbelle”?" << "Discard";
    QTest::newRow("new") << Leave([](Window1& w, const QString&) { Driver::shortcut(&w, Qt::Key_N); })
                         << "Start a new diagram?" << "Erase";
    QTest::newRow("new-exercise") << Leave([](Window1&, const QString&) {
        ExerciseUi::start(*Groups::find_entry("Pnma"), false);
    }) << "Start a new exercise?" << "Erase";
    QTest::newRow("space-group") << Leave([](Window1&, const QString&) {
        GroupsUi::load(*Groups::find_entry("Pnma"));
    }) << "Start a new diagram?" << "Erase";
    QTest::newRow("crystal-system") << Leave([](Window1& w, const QString&) { w.SymmetryMonoclinic()->trigger(); })
                                    << "Changing the crystal system requires starting over." << "Erase";
}

// The same rows as saveFirstThenGoOn_data, answered here through the real message box.
void TestFiles::returnKeepsTheDiagram_data()
{
    addLossQuestions();
}

// The real message box, answered with Return as a hurried user does.
void TestFiles::returnKeepsTheDiagram()
{
    // With m10 and m20 unsaved, whichever way leads to the question, pressing Return must keep the
    // commands, the cell, the window and its file name, and no quit may be requested.
    QFETCH(Leave, leave);
    QFETCH(QString, question);
    QFETCH(QString, loss);
    const QString other = dir_.filePath("other.orbelle");
    QVERIFY(window_->saveTo(other));
    QVERIFY(Module1::apply_command("m10").empty());
    QVERIFY(Module1::apply_command("m20").empty());
    Toolkit::requestRepaint();
    // Without a seam the real QMessageBox appears; pressInNextBox has to be armed before leave,
    // because leave does not return until the box closes.
    Toolkit::setChoiceSeam(nullptr);
    QSignalSpy quits(&Toolkit::notifier(), &Toolkit::Signals::quitRequested);

    SeenBox seen;
    pressInNextBox(Qt::Key_Return, seen);
    leave(*window_, other);

    QCOMPARE(seen.text, question);
    QCOMPARE(seen.buttons, (QStringList{"Cancel", loss, "Save…"}));
    QCOMPARE(seen.defaultButton, QStringLiteral("Cancel"));
    QCOMPARE(EngineTesting::commands(), (QStringList{"m10", "m20"}));
    QVERIFY(!Module1::is_monoclinic());
    QCOMPARE(quits.count(), 0);
    QVERIFY(window_->isVisible());
    QCOMPARE(window_->fileName(), other);
}

// The same rows as returnKeepsTheDiagram_data, answered here with Save….
void TestFiles::saveFirstThenGoOn_data()
{
    addLossQuestions();
}

// Save… keeps the work in its file, then does what was asked.
void TestFiles::saveFirstThenGoOn()
{
    // Answering Save… must write m10 into other, the diagram's own file, and then go on with the
    // action.
    QFETCH(Leave, leave);
    QFETCH(QString, question);
    const QString other = dir_.filePath("other.orbelle");
    QVERIFY(window_->saveTo(other));
    QVERIFY(Module1::apply_command("m10").empty());
    Toolkit::requestRepaint();
    Answerer save(2);
    QSignalSpy quits(&Toolkit::notifier(), &Toolkit::Signals::quitRequested);
    leave(*window_, other);
    QCOMPARE(save.asked.size(), 1);
    QCOMPARE(save.asked[0][0], question);
    // In the recorded question, index 3 is the Save… button: the list is question, explanation,
    // loss button, Save…, Cancel.
    QCOMPARE(save.asked[0][3], QStringLiteral("Save…"));
    // Saved where the diagram's file is, without a dialog.
    QFile file(other);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("m10"));
    // Only the quit and close-box rows request a quit, once each.
    const bool quitting = question == QLatin1String("Quit Orbelle?");
    QCOMPARE(quits.count(), quitting ? 1 : 0);
    // The open row is left out because other now holds m10 after the save, so reopening it gives
    // {"m10"} again and this check could not tell that the open happened.
    if (!quitting && !question.startsWith(QLatin1String("Open")))
        QVERIFY(EngineTesting::commands() != QStringList{"m10"} || Module1::is_monoclinic());
}

// With nothing entered Quit asks nothing and quits. After m10, Cancel asks once and does not quit,
// and the close box then asks a second time. Only Discard raises the quit count to two.
void TestFiles::quitAsksOnlyWithUnsavedChanges()
{
    QSignalSpy quits(&Toolkit::notifier(), &Toolkit::Signals::quitRequested);
    {
        Answerer never(3);
        window_->FileQuit()->trigger();
        QCOMPARE(never.asked.size(), 0);
        QCOMPARE(quits.count(), 1);
    }
    QVERIFY(Module1::apply_command("m10").empty());
    {
        Answerer cancel(3);
        window_->FileQuit()->trigger();
        QCOMPARE(cancel.asked.size(), 1);
        QCOMPARE(cancel.asked[0][0], QStringLiteral("Quit Orbelle?"));
        QCOMPARE(quits.count(), 1);
        QVERIFY(!window_->close());  // the close box asks the same
        QCOMPARE(cancel.asked.size(), 2);
    }
    Answerer discard(1);
    window_->FileQuit()->trigger();
    QCOMPARE(quits.count(), 2);
}

// Each row gives the file's bytes and a word the report about it must contain.
void TestFiles::refusedFileLeavesTheWindowAlone_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("not-json") << QByteArray("hello") << "not JSON";
    QTest::newRow("second-centering")
        << QByteArray(R"({"format": "orbelle-diagram", "version": 1, "cell": "orthorhombic",
                         "commands": ["L3", "L4"], "generalPosition": [0.1, 0.1, 0.1]})")
        << "second centering";
    QTest::newRow("newer") << QByteArray(R"({"format": "orbelle-diagram", "version": 7})") << "newer Orbelle";
}

// kept.orbelle holds g213 with the switch off; turning it on afterwards is an unsaved change.
// Discard lets the open go on to read the bad file. The refusal must report once, naming the file
// and its problem, and leave the diagram, title, file name and switch as they were.
void TestFiles::refusedFileLeavesTheWindowAlone()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, problem);
    QVERIFY(Module1::apply_command("g213").empty());
    if (window_->Windowequ()->isChecked())
        Driver::shortcut(window_.get(), Qt::Key_E);
    QVERIFY(window_->saveTo(dir_.filePath("kept.orbelle")));
    Driver::shortcut(window_.get(), Qt::Key_E);  // a change since the save, on screen
    const Driver::Diagram before = Driver::Diagram::now();
    const QString title = window_->windowTitle();
    const QString bad = dir_.filePath("bad.orbelle");
    writeFile(bad, text);
    Files files;
    Answerer discard(1);
    QVERIFY(!window_->openFile(bad));
    QCOMPARE(files.told.size(), 1);
    QVERIFY2(files.told[0].contains("“bad.orbelle”") && files.told[0].contains(problem),
             qPrintable(files.told[0]));
    QVERIFY(Driver::Diagram::now().differenceFrom(before).isEmpty());
    QCOMPARE(window_->windowTitle(), title);
    QVERIFY(window_->fileName().endsWith("kept.orbelle"));
    QVERIFY(window_->Windowequ()->isChecked());
}

// The fresh diagram after New needs no question, so a question during the drop would fail cleanup
// through unexpected. A dragged file is accepted and opened, and dragged text is refused.
void TestFiles::droppedFileOpens()
{
    const QString path = dir_.filePath("dropped.orbelle");
    QVERIFY(Module1::apply_command("s3100").empty());
    QVERIFY(window_->saveTo(path));
    Answerer erase(1);
    Driver::shortcut(window_.get(), Qt::Key_N);
    QCOMPARE(Module1::nc, 0);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The point is mapped from the canvas into window coordinates, because the events are sent to
    // the window.
    const QPoint at = window_->Canvas1()->mapTo(window_.get(), QPoint(20, 20));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &drop);
    QCOMPARE(EngineTesting::commands(), QStringList{"s3100"});
    QCOMPARE(window_->fileName(), path);

    QMimeData words;
    words.setText("m10");
    QDragEnterEvent refused(at, Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
    // The flag is cleared first, so an unaccepted event can only mean the window turned the text
    // down.
    refused.setAccepted(false);
    QApplication::sendEvent(window_.get(), &refused);
    QVERIFY(!refused.isAccepted());
}

void TestFiles::commandLineNamesTheFile_data()
{
    // The data rows cover plain ASCII, valid UTF-8 and bytes that are not UTF-8, all used
    // unchanged as the name on disk.
    QTest::addColumn<QByteArray>("name");  // the argument's bytes: a file there holds Pnma
    QTest::addColumn<bool>("opens");
    QTest::newRow("plain") << QByteArray("pnma.orbelle") << true;
    QTest::newRow("UTF-8 letters") << QByteArray("Gr\xc3\xb6\xc3\x9f" "e \xce\xb1.orbelle") << true;
    // Latin-1 bytes are no UTF-8: Qt's decoding gives them back as other bytes, so the
    // file that exists by them could never be found.
    QTest::newRow("bytes that are no text") << QByteArray("Gr\xf6\xdf" "e.orbelle") << false;
}

// "orbelle FILE": the bytes the shell passed name the file, or the user is told why not.
void TestFiles::commandLineNamesTheFile()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, opens);
    buildPnma(*window_);
    const Driver::Diagram built = Driver::Diagram::now();
    const QString saved = dir_.filePath(QStringLiteral("saved.orbelle"));
    QVERIFY(window_->saveTo(saved));
    const QByteArray path = QFile::encodeName(dir_.path()) + '/' + name;
    QVERIFY(::rename(QFile::encodeName(saved).constData(), path.constData()) == 0);
    {
        Answerer erase(1);
        Driver::shortcut(window_.get(), Qt::Key_N);
    }
    QCOMPARE(Module1::nc, 0);

    Files files;
    // openArgument gets the raw bytes, as they would come from the shell.
    QCOMPARE(window_->openArgument(path), opens);
    if (opens) {
        QVERIFY2(files.told.isEmpty(), qPrintable(files.told.join('\n')));
        const QString difference = Driver::Diagram::now().differenceFrom(built);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // Encoding the stored file name must give back the same bytes, so saving again writes to
        // the same file.
        QCOMPARE(QFile::encodeName(window_->fileName()), path);
    } else {
        // One report that names the encoding and does not claim the file is absent, which
        // separates a name that cannot be decoded from a path that does not exist.
        QCOMPARE(files.told.size(), 1);
        QVERIFY2(files.told[0].contains(QStringLiteral("not valid text")), qPrintable(files.told[0]));
        QVERIFY2(!files.told[0].contains(QStringLiteral("No such file")), qPrintable(files.told[0]));
        QCOMPARE(Module1::nc, 0);
    }
}

// The newest save comes first, and opening an entry moves it to the front. An entry whose file is
// gone is reported and removed. The list and the diagram folder are written to a settings file,
// cleared and read back.
void TestFiles::openRecent()
{
    QVERIFY(!window_->FileOpenRecent()->isEnabled());
    QVERIFY(Module1::apply_command("m10").empty());
    QVERIFY(window_->saveTo(dir_.filePath("first.orbelle")));
    QVERIFY(Module1::apply_command("m20").empty());
    QVERIFY(window_->saveTo(dir_.filePath("second.orbelle")));
    QCOMPARE(Window1::recentFiles(), (QStringList{dir_.filePath("second.orbelle"), dir_.filePath("first.orbelle")}));
    QMenu* list = window_->FileOpenRecent()->menu();
    QVERIFY(window_->FileOpenRecent()->isEnabled());
    QCOMPARE(list->actions().size(), 2);
    QCOMPARE(list->actions()[1]->text(), QStringLiteral("first.orbelle"));
    // No question is asked, because second.orbelle was just saved.
    list->actions()[1]->trigger();
    QCOMPARE(EngineTesting::commands(), QStringList{"m10"});
    QCOMPARE(Window1::recentFiles().first(), dir_.filePath("first.orbelle"));

    // A file gone since is refused and leaves the list.
    QFile::remove(dir_.filePath("second.orbelle"));
    Files files;
    // The menu is fetched again after the list changed, and entry 1 is now second.orbelle.
    list = window_->FileOpenRecent()->menu();
    list->actions()[1]->trigger();
    QCOMPARE(files.told.size(), 1);
    QCOMPARE(Window1::recentFiles(), QStringList{dir_.filePath("first.orbelle")});

    // The list and the folder are kept in the one settings file, and come back from it.
    const QString kept = dir_.filePath("orbelle.ini");
    Settings::useFile(kept);
    // save returns an error text and load a list of problems; both are empty on success.
    QCOMPARE(Settings::save(), QString());
    Settings::values() = Settings::Values{};
    QCOMPARE(Settings::load(), QStringList());
    Settings::useNoFile();
    QCOMPARE(Window1::recentFiles(), QStringList{dir_.filePath("first.orbelle")});
    QCOMPARE(Settings::values().diagramFolder, dir_.path());
}

// Save As onto a name that leads to a named pipe (itself or through a link) or a folder is
// refused with the reason; what is there stays, and the diagram stays unsaved.
void TestFiles::saveAsReplacesOnlyFiles_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("reason");
    QTest::newRow("link-to-pipe") << "link" << "it is a named pipe, not a file";
    QTest::newRow("pipe") << "pipe" << "it is a named pipe, not a file";
    QTest::newRow("folder") << "folder" << "it is a folder, not a file";
}

// A folder of its own, so the listing at the end sees only what this test made. Exactly two
// entries must be left there, so the refused save created no other file.
void TestFiles::saveAsReplacesOnlyFiles()
{
    QFETCH(QString, made);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString pipe = QDir(dir.path()).filePath("pipe");
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0644) == 0);
    const QString name = QDir(dir.path()).filePath("lesson.orbelle");
    if (made == "link")
        QVERIFY(QFile::link(pipe, name));
    else if (made == "pipe")
        QVERIFY(::mkfifo(QFile::encodeName(name).constData(), 0644) == 0);
    else
        QVERIFY(QDir(dir.path()).mkdir("lesson.orbelle"));
    QVERIFY(Module1::apply_command("m10").empty());
    Files files;
    files.answers << name;
    // FileSaveAs_Action returns whether the save happened, and false is expected for all three
    // kinds of name.
    QVERIFY(!window_->FileSaveAs_Action());
    QCOMPARE(files.told.size(), 1);
    QVERIFY2(files.told[0].contains(reason), qPrintable(files.told[0]));
    QVERIFY(window_->isModified());
    QVERIFY(window_->fileName().isEmpty());
    QCOMPARE(QFileInfo(name).isSymLink(), made == "link");
    QCOMPARE(QFileInfo(name).isDir(), made == "folder");
    struct stat info {};
    QVERIFY(::stat(QFile::encodeName(pipe).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{"lesson.orbelle", "pipe"}));
}

// The site chooser is replaced so it records the offered sites and picks index 1, Si1. Each site
// is shown with four decimals, so 0.25 becomes 0.2500, and pos(1, 1) is then Si1's x.
void TestFiles::openCifOffersItsSites()
{
    const QString path = dir_.filePath("olivine.cif");
    writeFile(path, "data_x\n_symmetry_space_group_name_H-M 'P b n m'\nloop_\n_atom_site_label\n"
                    "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                    "Mg1 0 0 0\nSi1 0.4262 0.0940 0.25\n");
    QStringList offered;
    Window1::setSiteChoice([&offered](const QStringList& sites) {
        offered = sites;
        return std::optional<int>(1);
    });
    Files files;
    files.answers << path;
    Driver::shortcut(window_.get(), Qt::Key_O);
    // The hook is reset right after the open, so later opens use the normal chooser.
    Window1::setSiteChoice(nullptr);
    QCOMPARE(files.told, QStringList());
    QCOMPARE(offered, (QStringList{"Mg1  (0.0000, 0.0000, 0.0000)", "Si1  (0.4262, 0.0940, 0.2500)"}));
    QCOMPARE(window_->StatusLine()->text(), QStringLiteral("Pnma (No. 62), setting P b n m"));
    QCOMPARE(Module1::pos(1, 1), 0.4262f);
    // Named by the CIF and the site (more of that in aCifNamesTheDiagram).
    QCOMPARE(window_->windowTitle(), QStringLiteral("olivine.cif, site Si1 * — Orbelle"));

    // A cubic CIF is refused with its reason and changes nothing.
    const Driver::Diagram before = Driver::Diagram::now();
    const QString cubic = dir_.filePath("salt.cif");
    writeFile(cubic, "data_x\n_symmetry_space_group_name_H-M 'F m -3 m'\n");
    // Discard answers the question caused by the unsaved CIF diagram, so the refusal comes from
    // the cubic file itself.
    Answerer discard(1);
    QVERIFY(!window_->openFile(cubic));
    QCOMPARE(files.told.size(), 1);
    QVERIFY2(files.told[0].contains("“salt.cif”") && files.told[0].contains("cubic"), qPrintable(files.told[0]));
    QVERIFY(Driver::Diagram::now().differenceFrom(before).isEmpty());
}

// Fddd in origin choice 2 is drawn at origin 2 with the site where the file has it; Pnma
// at an origin the Tables do not use is moved, and the sites are offered where they are
// drawn and where the file has them.
void TestFiles::openCifKeepsItsOrigin()
{
    const QString sulfur = dir_.filePath("sulfur.cif");
    writeFile(sulfur, "data_x\n_symmetry_space_group_name_H-M 'F d d d :2'\nloop_\n_atom_site_label\n"
                      "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nS1 0.8554 0.9526 0.9516\n");
    QStringList offered;
    Window1::setSiteChoice([&offered](const QStringList& sites) {
        offered = sites;
        return std::optional<int>(0);
    });
    QVERIFY(window_->openFile(sulfur));
    QCOMPARE(offered, QStringList{"S1  (0.8554, 0.9526, 0.9516)"});
    QCOMPARE(window_->StatusLine()->text(), QStringLiteral("Fddd (No. 70), origin 2"));
    QCOMPARE(Module1::pos(1, 1), 0.8554f);
    QCOMPARE(Module1::pos(3, 1), 0.9516f);

    // Pnma with its origin an eighth along a.
    const QString shifted = dir_.filePath("shifted.cif");
    writeFile(shifted, "data_x\nloop_\n_space_group_symop_operation_xyz\n'x,y,z'\n'-x+1/4,-y,z+1/2'\n"
                       "'x+1/2,-y+1/2,-z+1/2'\n'-x+3/4,y+1/2,-z'\n'-x+3/4,-y,-z'\n'x+1/2,y,-z+1/2'\n"
                       "'-x+1/4,y+1/2,z+1/2'\n'x,-y+1/2,z'\nloop_\n_atom_site_label\n"
                       "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nO1 0.2 0.25 0.1\n");
    // Discard answers the question caused by the unsaved sulfur diagram.
    Answerer discard(1);
    QVERIFY(window_->openFile(shifted));
    Window1::setSiteChoice(nullptr);
    QCOMPARE(offered.size(), 1);
    QVERIFY2(offered[0].startsWith(QStringLiteral("O1  (")) && offered[0].endsWith(QStringLiteral(
                 ", in the file (0.2000, 0.2500, 0.1000)")), qPrintable(offered[0]));
    QVERIFY2(!offered[0].startsWith(QStringLiteral("O1  (0.2000")), qPrintable(offered[0]));
    QCOMPARE(window_->StatusLine()->text(), QStringLiteral("Pnma (No. 62)"));
}

// The seam picks view 2 and SVG. The answer has no suffix, and the file written is view.svg. The
// second export is cancelled; it only shows which folder is offered next.
void TestFiles::exportNamesTheViewAndGroup()
{
    QVERIFY(Groups::load(*Groups::find_entry("Pnma")).empty());
    Toolkit::requestRepaint();
    ExportChoice::setSeam([] { return std::optional<ExportChoice::Answer>({2, Export::Format::Svg}); });
    Files files;
    files.answers << dir_.filePath("view");
    Driver::shortcut(window_.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(files.requests.size(), 1);
    QCOMPARE(files.requests[0].title, QStringLiteral("Export the bc view"));
    QCOMPARE(files.requests[0].proposedName, QStringLiteral("Pnma-bc.svg"));
    QFile svg(dir_.filePath("view.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QVERIFY(svg.readAll().contains("<svg"));
    // The next export starts in the folder this one used.
    files.answers << QString();
    Driver::shortcut(window_.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(files.requests[1].folder, dir_.path());
}

// The clipboard is cleared first, so the image and SVG found must come from Copy. The image has
// the sheet's size, and the SVG names the group.
void TestFiles::copyPutsTheSheetOnTheClipboard()
{
    QVERIFY(Groups::load(*Groups::find_entry("Cmce")).empty());
    QApplication::clipboard()->clear();
    Driver::shortcut(window_.get(), Qt::Key_C);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    QVERIFY(data->hasImage());
    QCOMPARE(qvariant_cast<QImage>(data->imageData()).size(), Export::kSheetSize.toSize());
    const QByteArray svg = data->data("image/svg+xml");
    QVERIFY(svg.contains("<svg"));
    QVERIFY(svg.contains("Cmce"));
}

// The slots defined after this point are already declared in the class, so moc and the test runner
// still see them.
QTEST_MAIN(TestFiles)
#include "test_files.moc"

void TestFiles::aCifNamesTheDiagram_data()
{
    // %1 in named and stem is filled with the label of the chosen site.
    QTest::addColumn<QString>("cif");
    QTest::addColumn<int>("site");
    QTest::addColumn<QString>("named");  // title and sheet
    QTest::addColumn<QString>("stem");   // proposed file names
    QTest::newRow("LaMnO3-La1") << "lamno3_pbnm.cif" << 0 << "lamno3_pbnm.cif, site La1" << "lamno3_pbnm-La1";
    QTest::newRow("monazite-second-site") << "monazite_p21n.cif" << 1 << "monazite_p21n.cif, site %1"
                                          << "monazite_p21n-%1";
}

// A CIF's diagram carries the file's name and the site: the title, the names Save As and
// Export propose, and the sheet; both dialogs open in the CIF's folder. Once the diagram
// is no longer what the CIF gave, the name goes.
void TestFiles::aCifNamesTheDiagram()
{
    QFETCH(QString, cif);
    QFETCH(int, site);
    QFETCH(QString, named);
    QFETCH(QString, stem);
    const QString path = dir_.filePath(cif);
    QVERIFY(QFile::copy(QStringLiteral(ORBELLE_TEST_DATA "/") + cif, path));
    QString label;
    Window1::setSiteChoice([&](const QStringList& sites) {
        // The label is the text before the first space, so an offer such as "Mg1  (0.0000, 0.0000,
        // 0.0000)" gives "Mg1".
        label = sites.value(site).section(QLatin1Char(' '), 0, 0);
        return std::optional<int>(site);
    });
    QVERIFY(window_->openFile(path));
    Window1::setSiteChoice(nullptr);
    named = named.arg(label);
    stem = stem.arg(label);
    QCOMPARE(window_->windowTitle(), named + QStringLiteral(" * — Orbelle"));

    // The dialogs start beside the CIF, wherever the last export went.
    QSettings().setValue(QStringLiteral("lastExportFolder"), QDir::tempPath());
    Files files;
    const QString sheet = dir_.filePath(QStringLiteral("sheet.pdf"));
    // Save As is cancelled with an empty path, and Export then writes the sheet PDF.
    files.answers << QString() << sheet;
    window_->FileSaveAs()->trigger();
    ExportChoice::setSeam([] { return std::optional<ExportChoice::Answer>({Export::kSheet, Export::Format::Pdf}); });
    window_->FileExport()->trigger();
    QCOMPARE(files.told, QStringList());
    QCOMPARE(files.requests.size(), 2);
    QCOMPARE(files.requests[0].proposedName, stem + QStringLiteral(".orbelle"));
    QCOMPARE(files.requests[1].proposedName, stem + QStringLiteral("-sheet.pdf"));
    for (const Output::FileRequest& r : files.requests)
        QCOMPARE(QDir(r.folder), QDir(dir_.path()));
    // The sheet's text is read with pdftotext through the poppler helper, and the test is skipped
    // when that tool cannot run.
    const QString text = poppler(QStringLiteral("pdftotext"), {sheet, QStringLiteral("-")});
    if (text == QLatin1String("(missing)"))
        QSKIP("pdftotext is not installed");
    QVERIFY2(text.contains(QStringLiteral("From ") + named), qPrintable(text.left(300)));

    // An element of the student's own: no longer the CIF's diagram.
    QVERIFY(Module1::apply_command("i0000").empty() || Module1::apply_command("m10").empty());
    Toolkit::requestRepaint();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Untitled * — Orbelle"));
}

// Export offers the format it last wrote, kept with the settings.
void TestFiles::exportRemembersTheFormat()
{
    const Settings::Values before = Settings::values();
    QVERIFY(Groups::load(*Groups::find_entry("Pnma")).empty());
    for (const Export::Format format : {Export::Format::Svg, Export::Format::Png, Export::Format::Pdf}) {
        ExportChoice::setSeam([format] { return std::optional<ExportChoice::Answer>({1, format}); });
        Files files;
        files.answers << dir_.filePath(QStringLiteral("view"));
        window_->FileExport()->trigger();
        QCOMPARE(files.told, QStringList());
        QCOMPARE(ExportChoice::proposed().format, format);
        QCOMPARE(Settings::values().exportFormat, Export::suffix(format).toStdString());
    }
    // A cancelled export keeps the last format.
    ExportChoice::setSeam([] { return std::optional<ExportChoice::Answer>({1, Export::Format::Svg}); });
    {
        Files files;
        // No answers are given, so the path is empty and nothing is written, and Pdf, the last
        // format actually written, stays proposed although the seam chose Svg.
        window_->FileExport()->trigger();
    }
    QCOMPARE(ExportChoice::proposed().format, Export::Format::Pdf);
    Settings::values() = before;
}
