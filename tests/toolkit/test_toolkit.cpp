// The toolkit layer: shared windows, the confirmation dialog, dark mode, pictures, fitting.
#include "toolkit/toolkit.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// A shared window whose constructor stands for its opening steps.
class Probe : public QWidget {
public:
    // Counts every Probe built during the run; each test that reads it sets it to 0 first. After
    // two requests, a count of 1 means the window was reused and a count of 2 means a fresh one
    // was built.
    static inline int opened = 0;
    // Each construction bumps the count and sets a known title. A test that retitles the window
    // can then tell a reused object (it keeps the changed title) from a new one (it reads "as
    // opened").
    explicit Probe(QWidget* parent = nullptr) : QWidget(parent)
    {
        ++opened;
        setWindowTitle(QStringLiteral("as opened"));
    }
};

// Answers the next message box once it is up; closes it after a while if the answer
// did not, so a wrong answer fails instead of hanging.
void answerMessageBox(std::function<void(QMessageBox*)> answer)
{
    // Parentless timer that polls every 10 ms. It stops and schedules its own deletion only once a
    // message box has become the active modal widget.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        // A modal that is not a QMessageBox, such as a file dialog, casts to null and is passed
        // over, so polling goes on until a message box shows up.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        // Stopped before the answer runs, so a box that is still up on the next tick is not
        // answered a second time.
        poll->stop();
        poll->deleteLater();
        // The box may already be destroyed when the fallback fires; the QPointer then reads null
        // and done(0) is skipped.
        QPointer<QMessageBox> guard(box);
        answer(box);
        QTimer::singleShot(3000, [guard] {
            if (guard)
                guard->done(0);
        });
    });
    // Must be started before the call that opens the box. That call blocks inside the dialog's own
    // event loop, and that loop is where this timer fires.
    poll->start(10);
}

// Compares captions exactly and returns the first match, or nullptr when no button carries the
// text.
QPushButton* buttonWithText(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

}  // namespace

class TestToolkit : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test. It clears the choice seam, deletes any shared Probe still alive and
    // forgets the main window, so no test finds state left by the one before.
    void cleanup()
    {
        Toolkit::setChoiceSeam(nullptr);
        // existing only looks and never creates. A Probe left alive here would be handed back by
        // the next test's showShared and throw off its counts.
        if (Probe* probe = Toolkit::existing<Probe>())
            delete probe;
        Toolkit::setMainWindow(nullptr);
    }

    void sharedWindowIsCreatedOnceAndShownUnchanged()
    {
        Probe::opened = 0;
        // Precondition: cleanup left no Probe behind.
        QCOMPARE(Toolkit::existing<Probe>(), nullptr);
        Probe* first = Toolkit::showShared<Probe>();
        QVERIFY(first->isVisible());
        QVERIFY(first->isWindow());
        QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(Probe::opened, 1);

        first->setWindowTitle(QStringLiteral("changed by the user"));
        // A second request returns the same object, and shared agrees. The count staying at 1 and
        // the title staying changed show the window was neither rebuilt nor reset.
        QCOMPARE(Toolkit::showShared<Probe>(), first);
        QCOMPARE(Toolkit::shared<Probe>(), first);
        QCOMPARE(Probe::opened, 1);
        QCOMPARE(first->windowTitle(), QStringLiteral("changed by the user"));
    }

    void closedSharedWindowIsDeletedAndOpenedAfresh()
    {
        Probe::opened = 0;
        QPointer<Probe> first = Toolkit::showShared<Probe>();
        first->setWindowTitle(QStringLiteral("changed"));
        // WA_DeleteOnClose makes close schedule deletion rather than perform it. QTRY polls for up
        // to 2000 ms until the QPointer reads null.
        first->close();
        QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 2000);
        QCOMPARE(Toolkit::existing<Probe>(), nullptr);

        // With the old window gone, a new Probe is built: the count reaches 2 and the title is
        // back to "as opened".
        Probe* second = Toolkit::showShared<Probe>();
        QCOMPARE(Probe::opened, 2);
        QCOMPARE(second->windowTitle(), QStringLiteral("as opened"));
    }

    void reopenedInTheTurnOfItsCloseIsAFreshWindow()
    {
        Probe::opened = 0;
        QPointer<Probe> first = Toolkit::showShared<Probe>();
        first->close();
        // The closed window is deleted later; asking again before that must not hand
        // back the doomed one.
        QPointer<Probe> second = Toolkit::showShared<Probe>();
        // The closed window still exists at this point, so a different pointer proves a new Probe
        // was built instead of the pending one being returned.
        QVERIFY(second != first);
        QCOMPARE(Probe::opened, 2);
        // The old window's later deletion must neither destroy the new one nor unregister it; the
        // next three checks confirm both.
        QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 2000);
        QVERIFY(!second.isNull());
        QVERIFY(second->isVisible());
        QCOMPARE(Toolkit::existing<Probe>(), second.data());
    }

    void closingTheLastSmallWindowGivesTheKeysBackToTheMainWindow()
    {
        QMainWindow main;
        // Registered before showing, so the toolkit has a window to hand activation back to.
        Toolkit::setMainWindow(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QPointer<Probe> probe = Toolkit::showShared<Probe>();
        // Activation is moved to the Probe and awaited. The final check then proves a transfer
        // back, not that main never lost activation.
        probe->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(probe));
        probe->close();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &main, 2000);
        Toolkit::setMainWindow(nullptr);
    }

    void keysComeBackAfterAModalDialog_data()
    {
        // The row string chooses the dialog; a value ending in "small-window" also opens a Probe
        // first.
        QTest::addColumn<QString>("dialog");
        QTest::newRow("question") << "question";
        QTest::newRow("file-dialog") << "file-dialog";
        QTest::newRow("question-over-a-small-window") << "question-over-a-small-window";
    }

    // Once a message box or file dialog closes, the main window has the keyboard again,
    // window manager or none: Ctrl+Z works without a click.
    void keysComeBackAfterAModalDialog()
    {
        QFETCH(QString, dialog);
        QMainWindow main;
        Toolkit::setMainWindow(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QPointer<Probe> probe;
        if (dialog.endsWith(QLatin1String("small-window"))) {
            probe = Toolkit::showShared<Probe>();
            QVERIFY(QTest::qWaitForWindowExposed(probe));
        }
        // Parented to main so it is destroyed with main. It answers whichever modal appears first:
        // Escape for a message box, reject for any other dialog, such as the file dialog.
        auto* poll = new QTimer(&main);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            poll->stop();
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                QTest::keyClick(box, Qt::Key_Escape);
            else if (auto* files = qobject_cast<QDialog*>(modal))
                files->reject();
        });
        poll->start(10);
        // exec blocks in a nested event loop, which is where the polling timer fires.
        if (dialog == QLatin1String("file-dialog")) {
            QFileDialog files(&main, QStringLiteral("Open"));
            files.exec();
        } else {
            // 3 is the cancel answer, the same code the messageBox rows expect for both Cancel and
            // Escape.
            QCOMPARE(Module1::choice("Start a new diagram?", "", "Erase", "", "Cancel"), 3);
        }
        // A small window still open keeps its place in front; otherwise the main window.
        QWidget* expected = probe ? static_cast<QWidget*>(probe.data()) : &main;
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), expected, 2000);
        delete probe;
        Toolkit::setMainWindow(nullptr);
    }

    void sharedWindowIsOwnWindowAndGoesWithTheMainWindow()
    {
        // Allocated on the heap so the test can destroy it partway through.
        auto* main = new QMainWindow;
        Toolkit::setMainWindow(main);
        // shared builds the Probe without showing it. Its parent is the registered main window,
        // yet it is a top-level window, and deleting main deletes it as a child.
        QPointer<Probe> probe = Toolkit::shared<Probe>();
        QCOMPARE(probe->parentWidget(), main);
        QVERIFY(probe->isWindow());
        delete main;
        QVERIFY(probe.isNull());
        // The toolkit's record of the main window reads null after main is destroyed, without any
        // call to setMainWindow(nullptr).
        QCOMPARE(Toolkit::mainWindow(), nullptr);
    }

    void choiceSeamSeesTheRequestAndAnswers()
    {
        Toolkit::ChoiceRequest seen;
        // The seam takes the dialog's place: the lambda stores the request and answers 3, and
        // choice returns that value unchanged.
        Toolkit::setChoiceSeam([&seen](const Toolkit::ChoiceRequest& request) {
            seen = request;
            return Module1::Integer{3};
        });
        QCOMPARE(Module1::choice("Start a new diagram?", "", "Erase", "", "Cancel"), 3);
        QCOMPARE(seen.message, QStringLiteral("Start a new diagram?"));
        // Empty arguments arrive as empty QStrings; QString treats null and empty as equal here.
        QCOMPARE(seen.explanation, QString());
        QCOMPARE(seen.actionCaption, QStringLiteral("Erase"));
        QCOMPARE(seen.alternateCaption, QString());
        QCOMPARE(seen.cancelCaption, QStringLiteral("Cancel"));
    }

    void messageBoxReportsTheButton_data()
    {
        QTest::addColumn<QString>("alternate");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("press");  // caption, or a key name
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("defaultButton");
        // Answer codes are action 1, alternate 2, cancel 3. buttons counts the non-empty captions.
        // Cancel is the default whenever a cancel caption is given.
        QTest::newRow("action") << "" << "Cancel" << "Erase" << 2 << 1 << "Cancel";
        QTest::newRow("cancel") << "" << "Cancel" << "Cancel" << 2 << 3 << "Cancel";
        QTest::newRow("alternate") << "Save…" << "Cancel" << "Save…" << 3 << 2 << "Cancel";
        // The action loses work: Return keeps it.
        QTest::newRow("return-takes-cancel") << "" << "Cancel" << "Return" << 2 << 3 << "Cancel";
        QTest::newRow("return-with-save-takes-cancel") << "Save…" << "Cancel" << "Return" << 3 << 3 << "Cancel";
        QTest::newRow("escape-takes-cancel") << "Save…" << "Cancel" << "Escape" << 3 << 3 << "Cancel";
        // With neither an alternate nor a cancel caption, only Erase is shown, and it is also the
        // default.
        QTest::newRow("action-only") << "" << "" << "Erase" << 1 << 1 << "Erase";
    }

    void messageBoxReportsTheButton()
    {
        QFETCH(QString, alternate);
        QFETCH(QString, cancel);
        QFETCH(QString, press);
        QFETCH(int, buttons);
        QFETCH(int, expected);
        QFETCH(QString, defaultButton);

        QMainWindow main;
        Toolkit::setMainWindow(&main);
        // Stays at -1 if the box never appeared, so the button-count comparison fails instead of
        // passing by accident.
        int shownButtons = -1;
        QString message, defaultCaption;
        QWidget* parent = nullptr;
        answerMessageBox([&](QMessageBox* box) {
            shownButtons = static_cast<int>(box->buttons().size());
            message = box->text();
            // defaultButton can be null; the caption is then compared as an empty string.
            defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
            parent = box->parentWidget();
            if (press == QLatin1String("Return"))
                QTest::keyClick(box, Qt::Key_Return);
            else if (press == QLatin1String("Escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else
                buttonWithText(box, press)->click();
        });
        // Blocks until the box closes, after the callback above has answered it.
        const Module1::Integer answer = Module1::choice(
            "Start a new diagram?", "", "Erase", alternate.toStdString(), cancel.toStdString());
        QCOMPARE(answer, expected);
        QCOMPARE(shownButtons, buttons);
        QCOMPARE(message, QStringLiteral("Start a new diagram?"));
        QCOMPARE(defaultCaption, defaultButton);
        // The box's parent must be the window registered with setMainWindow.
        QCOMPARE(parent, &main);
    }

    void darkModeComparesWindowAndText_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("dark");
        // A light 0xEFEFEF window with dark 0x101010 text counts as light; the dark row swaps the
        // roles.
        QTest::newRow("light") << QColor(0xEFEFEF) << QColor(0x101010) << false;
        QTest::newRow("dark") << QColor(0x202020) << QColor(0xF0F0F0) << true;
    }

    void darkModeComparesWindowAndText()
    {
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        QFETCH(bool, dark);
        const QPalette original = QApplication::palette();
        QPalette palette = original;
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::WindowText, text);
        // The palette is restored before comparing, because a failing QCOMPARE returns at once and
        // would leave the altered palette for later tests.
        QApplication::setPalette(palette);
        const bool seen = Toolkit::isDarkMode();
        QApplication::setPalette(original);
        QCOMPARE(seen, dark);
    }

    void picturesComeFromTheResources()
    {
        const QImage key = Toolkit::picture(QStringLiteral("orbelle_key.png"));
        QCOMPARE(key.size(), QSize(1490, 1070));
        QVERIFY(!Toolkit::picture(QStringLiteral("orbelle.png")).isNull());
        // An unknown name yields a null image, not an error.
        QVERIFY(Toolkit::picture(QStringLiteral("no_such_picture.png")).isNull());
    }

    void beepIsAnnounced()
    {
        // The spy counts emissions of beeped on the shared notifier: one beep must give exactly
        // one emission.
        QSignalSpy beeps(&Toolkit::notifier(), &Toolkit::Signals::beeped);
        Toolkit::beep();
        QCOMPARE(beeps.count(), 1);
    }

    void mainScreenWidthIsThePrimaryScreens()
    {
        QCOMPARE(Toolkit::mainScreenWidth(), QGuiApplication::primaryScreen()->geometry().width());
        QVERIFY(Toolkit::mainScreenWidth() > 0);
    }

    void fitFontShrinksOnlyWhatDoesNotFit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("short") << "OK" << false;
        QTest::newRow("long-second-line") << "OK\nVersion 3.30 December 31, 2021  (64 bit) HiDPI." << true;
    }

    void fitFontShrinksOnlyWhatDoesNotFit()
    {
        QFETCH(QString, text);
        QFETCH(bool, shrinks);
        QLabel label(text);
        // 260 px is the width each line must fit. 12 is the starting point size, kept as it is
        // when everything already fits.
        label.resize(260, 40);
        Toolkit::fitFont(&label, 12);
        QCOMPARE(label.font().pointSizeF() < 12, shrinks);
        const QFontMetricsF metrics(label.font());
        // Each line is measured on its own, so the bound applies to the widest line, not to the
        // text as a whole.
        for (const QString& line : text.split(QLatin1Char('\n')))
            QVERIFY2(metrics.horizontalAdvance(line) <= 260, qPrintable(line));
    }

    void canvasNeverTakesFocusAndPaintsThroughItsHandler()
    {
        Toolkit::Canvas canvas;
        QCOMPARE(canvas.focusPolicy(), Qt::NoFocus);
        // A 4×4 red backdrop is painted unscaled at the top-left, and the handler fills x 2..11, y
        // 0..9 in blue on a 12×10 canvas. Pixel (0,0) lies only in the backdrop, so it is red.
        // Pixel (3,3) lies in both, so blue shows the handler paints after the backdrop. Pixel
        // (11,9) lies beyond the 4×4 backdrop, so blue shows the backdrop is not stretched.
        QImage backdrop(4, 4, QImage::Format_RGB32);
        backdrop.fill(Qt::red);
        canvas.setBackdrop(backdrop);
        canvas.setPaintHandler([](QPainter& painter) { painter.fillRect(2, 0, 10, 10, Qt::blue); });
        canvas.resize(12, 10);
        const QImage shot = canvas.grab().toImage();
        QCOMPARE(shot.pixelColor(0, 0), QColor(Qt::red));    // backdrop, unscaled
        QCOMPARE(shot.pixelColor(3, 3), QColor(Qt::blue));   // handler over it
        QCOMPARE(shot.pixelColor(11, 9), QColor(Qt::blue));
    }
};

// QTEST_MAIN builds a QApplication, which these widget tests need.
QTEST_MAIN(TestToolkit)
#include "test_toolkit.moc"
