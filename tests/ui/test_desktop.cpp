// What a desktop user expects of Orbelle: the positions showing from the
// start, a question before quitting loses a diagram, a window that fits its screen, access
// letters, F10, F1 and its help page, keys that do not clash, and a tooltip on every
// control of every dialog.
#include "startup_fixture.h"

#include "render/recording_graphics.h"
#include "render/view.h"
#include "ui/auxiliary/settings.h"
#include "ui/auxiliary/update_platform.h"
#include "ui/auxiliary/windowdownload.h"
#include "ui/auxiliary/windowhelp.h"
#include "ui/auxiliary/windowpreferences.h"
#include "ui/dialogs/planedialogs.h"
#include "ui/dialogs/pointdialogs.h"
#include "ui/dialogs/windowlocation.h"
#include "ui/groups/windowspacegroup.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {

// Answers the question before quitting and remembers what was asked.
struct Answerer {
    // Installs a choice seam that records each question's message and always returns the fixed
    // answer. Every quit test below makes exactly one question-ask, so the recorded list shows
    // both that a question came and how many.
    explicit Answerer(Module1::Integer answer)
    {
        // The lambda keeps a pointer to this object, so the Answerer must stay in place and
        // outlive every question asked while it is installed. The tests keep it on the stack for
        // that reason and never copy it.
        Toolkit::setChoiceSeam([this, answer](const Toolkit::ChoiceRequest& request) {
            asked << request.message;
            return answer;
        });
    }
    // Removing the seam here keeps a later question from writing into a destroyed list. cleanup
    // also clears the seam, which covers a test that fails before this runs.
    ~Answerer() { Toolkit::setChoiceSeam(nullptr); }
    QStringList asked;
};

// The exact text the seam must receive; a reworded question fails every quit test.
const QString kQuitQuestion = QStringLiteral("Quit Orbelle?");

// Counts the ovals drawn when the given view is painted into a 400 x 300 recording canvas.
// positionsShowAtStart expects view 1 to go from one oval to two after the element "m10" is
// entered.
int circlesIn(Module1::Integer view)
{
    Module1::RecordingGraphics g(400, 300);
    Module1::display(g, view);
    return static_cast<int>(g.calls(Module1::RecordingGraphics::Kind::Oval).size());
}

// The window's outer rectangle lies on its screen's free area.
bool onScreen(const QWidget* window)
{
    // A window not yet on a screen falls back to the primary screen. The frame geometry includes
    // the title bar and borders, so a title bar above the free area counts as off screen.
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry().contains(window->frameGeometry());
}

// The menu items a user can choose: no separators, no submenus' titles.
QList<QAction*> items(const QMenu* menu)
{
    // Only separators are dropped, and the menu's own order is kept. accessLetter uniqueness is
    // then checked over exactly these actions.
    QList<QAction*> out;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            out << a;
    return out;
}

// Gives the lower-cased letter after the first '&', or a null QChar when there is no '&' or it
// ends the text. For example, "Orbelle &Help" gives 'h', and "Quit&" gives null.
QChar accessLetter(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

// Every control a user works with, in any window, says what it does.
QStringList withoutTooltip(const QWidget* window)
{
    // findChildren searches the whole tree, so controls inside group boxes and layouts count too.
    // Each miss is reported as "class objectName", for example "QPushButton PushButton1", so the
    // failing row names the control.
    QStringList missing;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                             || qobject_cast<QComboBox*>(w) || qobject_cast<QGroupBox*>(w)
                             || qobject_cast<QTextBrowser*>(w) || qobject_cast<QTreeWidget*>(w)
                             || qobject_cast<QProgressBar*>(w);
        // A combo box's list and a line edit's clear button are parts of those controls.
        if (control && w->parentWidget() != nullptr
            && (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QLineEdit*>(w->parentWidget())))
            continue;
        // A tooltip made only of spaces counts as missing because of trimmed().
        if (control && w->toolTip().trimmed().isEmpty())
            missing << QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName());
    }
    return missing;
}

}  // namespace

// init gives each test and data row a freshly started main window. cleanup tears down in order:
// dialogs first, then the choice seam, then the main window and the toolkit's link to it, and last
// the settings.
class TestDesktop : public QObject {
    Q_OBJECT

    std::unique_ptr<Window1> window_;

private slots:
    void init() { window_ = Fixture::startAndPressOK(); }
    void cleanup()
    {
        // Only visible top-level windows that delete themselves on close are closed, and never the
        // main window. This way a dialog opened by one row is gone before the next row's init
        // looks it up with Toolkit::existing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window_.get() && w->isVisible() && w->testAttribute(Qt::WA_DeleteOnClose))
                w->close();
        Toolkit::setChoiceSeam(nullptr);
        window_.reset();
        Toolkit::setMainWindow(nullptr);
        // Going back to no settings file and default values keeps the files written by
        // preferenceKeepsTheOldDefault and startFitsTheScreen from reaching later tests.
        Settings::useNoFile();
        Settings::values() = Settings::Values{};
    }

    // ITEM 10: the positions are on at start, so the first element visibly does something.

    void positionsShowAtStart()
    {
        // eqpos, the checked Windowequ action and sym must all agree at start-up.
        QCOMPARE(Module1::eqpos, 1);
        QVERIFY(window_->Windowequ()->isChecked());
        QCOMPARE(Module1::sym, 1);
        // One oval shows before any element is entered. The empty result of apply_command is taken
        // as success, and entering m10 adds one more oval.
        QCOMPARE(circlesIn(1), 1);
        QVERIFY(Module1::apply_command("m10").empty());
        QCOMPARE(circlesIn(1), 2);
    }

    // The old default is one preference away.
    void preferenceKeepsTheOldDefault()
    {
        // The window is destroyed first so that the next start-up reads the saved preference anew.
        // The temporary directory lives until the test ends, which covers both the save and the
        // start-up.
        window_.reset();
        Settings::values().positionsAtStart = false;
        QTemporaryDir dir;
        Settings::useFile(dir.filePath(QStringLiteral("orbelle.ini")));
        Settings::save();
        window_ = Fixture::startAndPressOK();
        QCOMPARE(Module1::eqpos, 0);
        QVERIFY(!window_->Windowequ()->isChecked());
    }

    // ITEM 9: quitting asks before a diagram that holds elements is lost.

    void quittingAsksFirst_data()
    {
        // Three ways of leaving crossed with three answers gives nine rows. By the row names,
        // answer 1 is Quit, 3 is Cancel and 0 is a dismissed question.
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");
        for (const char* way : {"ctrl+q", "close-box", "about-quit"}) {
            QTest::addRow("%s-Quit", way) << QString::fromLatin1(way) << 1;
            QTest::addRow("%s-Cancel", way) << QString::fromLatin1(way) << 3;
            QTest::addRow("%s-dismissed", way) << QString::fromLatin1(way) << 0;
        }
    }

    void quittingAsksFirst()
    {
        QFETCH(QString, way);
        QFETCH(int, answer);
        // The element makes the diagram hold work, so quitting must ask. The Answerer is installed
        // after it so that no earlier question is recorded.
        QVERIFY(Module1::apply_command("m10").empty());
        Answerer answerer(answer);
        QSignalSpy quits(&Toolkit::notifier(), &Toolkit::Signals::quitRequested);
        Window1* w = window_.get();
        // The lambda copies w and way, so it can run later from the event loop through
        // exitCodeAfter.
        const auto leave = [w, way] {
            if (way == QLatin1String("ctrl+q")) {
                QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
            } else if (way == QLatin1String("close-box")) {
                w->close();
            } else {
                // The "about-quit" way opens the introduction window as About and presses its
                // second button.
                w->FileAbout()->trigger();
                Toolkit::existing<WindowIntro>()->PushButton2()->click();
            }
        };
        // Only a Quit answer runs the real event loop. Exit code 0 shows the loop ended by
        // quitting and not through the five-second guard's 99, and quitRequested is emitted once.
        if (answer == 1) {
            QCOMPARE(Fixture::exitCodeAfter(leave), 0);
            QCOMPARE(quits.count(), 1);
        } else {
            // On Cancel or dismissal, leave() is called outside the loop. The window must still be
            // shown, no quit is requested, and the single element (nc == 1) is kept.
            leave();
            QCOMPARE(quits.count(), 0);
            QVERIFY(w->isVisible());
            QCOMPARE(Module1::nc, 1);
        }
        // Holds for all nine rows: one question, with exactly this text.
        QCOMPARE(answerer.asked, QStringList{kQuitQuestion});
    }

    void anEmptyDiagramQuitsWithoutAsking()
    {
        // Answer 3 would cancel, so an exit code of 0 alone proves the question was never asked.
        // The empty list confirms it.
        Answerer answerer(3);
        Window1* w = window_.get();
        QCOMPARE(Fixture::exitCodeAfter([w] { QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier); }), 0);
        QCOMPARE(answerer.asked, QStringList());
        QVERIFY(!Toolkit::wouldLoseWork());
    }

    // ITEM 7: the window fits its screen.

    void fitted_data()
    {
        // window is the rectangle without its frame, frame the margins added around it, free the
        // screen's available area, smallest the least size allowed, and place the expected result.
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("free");
        QTest::addColumn<QSize>("smallest");
        QTest::addColumn<QRect>("place");
        // 800 x 600 views with a 41-pixel menu and status line at 200 %: a 1920 x 1200
        // screen is 960 x 600, and the window was 800 x 641, its status line off the screen.
        QTest::newRow("200%-on-1920x1200") << QRect(80, 0, 800, 641) << QMargins() << QRect(0, 0, 960, 600)
                                           << QSize(640, 521) << QRect(80, 0, 800, 600);
        // The frame counts toward fitting. With a 28-pixel top margin and 2 at the bottom, 600 -
        // 30 leaves a height of 570, and y becomes 28 so the frame's top sits at 0.
        QTest::newRow("frame-counts") << QRect(80, 30, 800, 641) << QMargins(2, 28, 2, 2)
                                      << QRect(0, 0, 960, 600) << QSize(640, 521) << QRect(80, 28, 800, 570);
        // A window hanging past the right and bottom edges is moved back without shrinking: x =
        // 960 - 400 = 560 and y = 600 - 300 = 300.
        QTest::newRow("moved-back-on") << QRect(700, 500, 400, 300) << QMargins() << QRect(0, 0, 960, 600)
                                       << QSize(100, 100) << QRect(560, 300, 400, 300);
        // When the screen is smaller than the least size, the screen wins. The result is 683 x 384
        // even though smallest asks for 640 x 521.
        QTest::newRow("screen-smaller-than-smallest") << QRect(0, 0, 800, 641) << QMargins()
                                                      << QRect(0, 0, 683, 384) << QSize(640, 521)
                                                      << QRect(0, 0, 683, 384);
        // A free area starting at y 32 pushes the window down below the panel.
        QTest::newRow("panel-at-the-top") << QRect(0, 0, 640, 480) << QMargins() << QRect(0, 32, 1366, 736)
                                          << QSize(640, 480) << QRect(0, 32, 640, 480);
        QTest::newRow("fits-untouched") << QRect(10, 20, 640, 480) << QMargins() << QRect(0, 0, 1366, 768)
                                        << QSize(640, 480) << QRect(10, 20, 640, 480);
    }

    void fitted()
    {
        QFETCH(QRect, window);
        QFETCH(QMargins, frame);
        QFETCH(QRect, free);
        QFETCH(QSize, smallest);
        QFETCH(QRect, place);
        // Toolkit::fitted is checked as a pure function of its four inputs, with no window
        // involved.
        QCOMPARE(Toolkit::fitted(window, frame, free, smallest), place);
    }

    // A size kept from a larger screen is fitted at start; the status line shows.
    void startFitsTheScreen()
    {
        window_.reset();
        QTemporaryDir dir;
        Settings::useFile(dir.filePath(QStringLiteral("orbelle.ini")));
        // A kept size far larger than any test screen, saved to a fresh file that the next
        // start-up reads.
        Settings::values().window = QSize(3000, 2500);
        Settings::save();
        window_ = Fixture::startAndPressOK();
        QVERIFY2(onScreen(window_.get()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(window_->frameGeometry().x())
                                                          .arg(window_->frameGeometry().y())
                                                          .arg(window_->frameGeometry().width())
                                                          .arg(window_->frameGeometry().height())));
        // The status bar's rectangle in screen coordinates. It must lie in the free area, not just
        // inside the window.
        const QRect status(window_->statusBar()->mapToGlobal(QPoint(0, 0)), window_->statusBar()->size());
        QVERIFY(window_->screen()->availableGeometry().contains(status));
        // Each view follows the fitted area at half its width; for example, a 1280-wide area gives
        // a canvaswidth of 640. QTRY_COMPARE waits for the resize handling to run.
        QVERIFY(window_->StatusLine()->isVisible());
        // The views follow the fitted size.
        QTRY_COMPARE(Module1::canvaswidth, Module1::Integer(Toolkit::mainSize().width() / 2));
    }

    // A row of Preferences larger than the screen gives as much as fits.
    void preferencesSizeFitsTheScreen()
    {
        window_->Windowpref()->trigger();
        QComboBox* popup = Toolkit::existing<WindowPreferences>()->PopupMenu1();
        // setCurrentIndex does not emit activated, so the signal a user's choice would send is
        // emitted by hand.
        popup->setCurrentIndex(6);  // 1920 x 1080
        emit popup->activated(6);
        QTRY_VERIFY(onScreen(window_.get()));
        const QSize free = window_->screen()->availableGeometry().size();
        // The window width beyond the canvas area is added to 1920 and then capped by the free
        // width. For example, with 1366 free, the frame becomes 1366 wide.
        QCOMPARE(window_->frameGeometry().width(), std::min(free.width(), 1920 + window_->width() - Toolkit::mainSize().width()));
    }

    // Small enough for any screen, large enough to read the key and the status line.
    void smallestSize()
    {
        // The canvas area is asked to be smaller than its least size; the short wait lets the
        // resize run, and the area stays at kSmallestArea.
        QCOMPARE(window_->centralWidget()->minimumSize(), Toolkit::kSmallestArea);
        Toolkit::setMainWidth(300);
        Toolkit::setMainHeight(200);
        QTest::qWait(20);
        QCOMPARE(Toolkit::mainSize(), Toolkit::kSmallestArea);
    }

    // ITEM 8: access letters, F10, F1 and keys that keep to desktop habits.

    void everyMenuHasAccessLetters()
    {
        // Letters must differ among the menu bar titles, and within each menu among its items. The
        // same letter may appear in two different menus.
        QSet<QChar> titles;
        for (QAction* title : window_->menu()->actions()) {
            const QChar letter = accessLetter(title->text());
            QVERIFY2(!letter.isNull(), qPrintable(title->text()));
            QVERIFY2(!titles.contains(letter), qPrintable(title->text()));
            titles << letter;
            QSet<QChar> letters;
            for (QAction* item : items(title->menu())) {
                const QChar l = accessLetter(item->text());
                QVERIFY2(!l.isNull(), qPrintable(item->text()));
                QVERIFY2(!letters.contains(l), qPrintable(item->text()));
                letters << l;
            }
        }
        // The bar must have exactly four titles, matching the four Alt rows below.
        QCOMPARE(window_->menu()->actions().size(), 4);
    }

    void altLetterOpensItsMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+F") << int(Qt::Key_F) << "FileMenu";
        QTest::newRow("Alt+S") << int(Qt::Key_S) << "SymmetryMenu";
        QTest::newRow("Alt+D") << int(Qt::Key_D) << "WindowMenu";
        QTest::newRow("Alt+H") << int(Qt::Key_H) << "HelpMenu";
    }

    void altLetterOpensItsMenu()
    {
        QFETCH(int, key);
        QFETCH(QString, menu);
        // Each Alt+letter must open the menu found by that object name.
        QTest::keyClick(window_.get(), static_cast<Qt::Key>(key), Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(window_->menu()->menu(menu)));
        // The popup is closed so that it does not stay active into the next row.
        QApplication::activePopupWidget()->close();
    }

    void f10ReachesTheMenuBar()
    {
        QTest::keyClick(window_.get(), Qt::Key_F10);
        // F10 opens the first menu and marks the File title as the bar's active action.
        QTRY_COMPARE(QApplication::activePopupWidget(),
                     static_cast<QWidget*>(window_->menu()->menu(QStringLiteral("FileMenu"))));
        QCOMPARE(window_->menu()->activeAction(), window_->FileMenu());
        // And on from there with the keyboard: Escape leaves it.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }

    // F1 shows the help page shipped with the program.
    void f1OpensTheHelp()
    {
        // F1 must open the help window at once. The window's title, source and first text line are
        // all checked against the shipped page.
        QTest::keyClick(window_.get(), Qt::Key_F1);
        WindowHelp* help = Toolkit::existing<WindowHelp>();
        QVERIFY(help != nullptr);
        QVERIFY(help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Orbelle Help"));
        QCOMPARE(help->TextBrowser1()->source(), WindowHelp::kPage);
        QVERIFY(help->TextBrowser1()->toPlainText().startsWith(QStringLiteral("Orbelle Help")));
        QCOMPARE(window_->HelpContents()->text(), QStringLiteral("Orbelle &Help"));
        QTest::keyClick(help, Qt::Key_Escape);
        // Escape closes the help window, and it must then be gone, not merely hidden.
        QTRY_VERIFY(Toolkit::existing<WindowHelp>() == nullptr);
    }

    // What a student needs: building a group, every symbol, a worked example, the keys;
    // nothing from the network.
    void helpPageTeachesWhatItShould()
    {
        window_->HelpContents()->trigger();
        QTextBrowser* browser = Toolkit::existing<WindowHelp>()->TextBrowser1();
        const QString text = browser->toPlainText();
        // These phrases are checked in the page's plain text, so markup between words would break
        // a match.
        for (const char* words : {"Building a group", "Select Axis", "Select Plane", "Select Glide",
                                  "Select Point", "mirror plane", "glide plane whose translation is normal",
                                  "diagonal glide", "double glide plane e", "2-fold rotation axis",
                                  "screw axis", "inversion centre", "comma", "opposite hand", ".5+",
                                  "Worked example: Pnma", "Pmn2", "Pnma (No. 62)", "step index", "Keys"})
            QVERIFY2(text.contains(QString::fromUtf8(words)), words);
        // The key picture, from the resources, is part of the page.
        const QVariant key = browser->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/orbelle_key.png")));
        QVERIFY(key.isValid());
        // Each teaching aid has its section and its picture.
        for (const char* words : {"Where an element comes from", "entered", "Reflection conditions",
                                  "systematically absent"})
            QVERIFY2(text.contains(QString::fromUtf8(words)), words);
        // Each picture must both resolve as a resource and decode to a non-null image.
        for (const char* picture : {"qrc:/help/element-origin.png", "qrc:/help/reflection-conditions.png"}) {
            const QVariant image = browser->document()->resource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(picture)));
            QVERIFY2(image.isValid() && !image.value<QImage>().isNull(), picture);
        }
        QFile page(QStringLiteral(":/help/orbelle_help.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        // The raw HTML is read straight from the resources, so a web link anywhere in the markup
        // fails, even one that is never shown.
        QVERIFY(!html.contains(QStringLiteral("http:")) && !html.contains(QStringLiteral("https:")));
        // Every key of the menus is in the page's table of keys.
        for (QAction* title : window_->menu()->actions())
            for (QAction* item : items(title->menu()))
                for (const QKeySequence& key : item->shortcuts())
                    QVERIFY2(text.contains(key.toString(QKeySequence::PortableText)),
                             qPrintable(key.toString(QKeySequence::PortableText)));
    }

    // A link to the page's own sections is followed; one to the web is not.
    void helpFollowsOnlyItsOwnLinks()
    {
        window_->HelpContents()->trigger();
        WindowHelp* help = Toolkit::existing<WindowHelp>();
        // The click signal is emitted directly. For both the web link and the "#keys" fragment,
        // only checks that the source stays kPage.
        emit help->TextBrowser1()->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
        QCOMPARE(help->TextBrowser1()->source(), WindowHelp::kPage);
        emit help->TextBrowser1()->anchorClicked(QUrl(QStringLiteral("#keys")));
        QCOMPARE(help->TextBrowser1()->source(), WindowHelp::kPage);
    }

    // Ctrl+A is "select all" almost everywhere; "all symmetry elements" moved beside Ctrl+D.
    void keysKeepToDesktopHabits()
    {
        // Ctrl+A must leave allelements at 0. All symmetry elements are reached with Ctrl+Shift+D
        // instead, which also checks Windowall.
        QTest::keyClick(window_.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(Module1::allelements, 0);
        QTest::keyClick(window_.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Module1::allelements, 1);
        QVERIFY(window_->Windowall()->isChecked());
        // Preferences keeps Ctrl+Y and has the conventional Ctrl+, beside it.
        QTest::keyClick(window_.get(), Qt::Key_Comma, Qt::ControlModifier);
        QTRY_VERIFY(Toolkit::existing<WindowPreferences>() != nullptr);
        // The order matters: Ctrl+Y comes first, then Ctrl+,.
        QCOMPARE(window_->Windowpref()->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+,"))}));
    }

    // Every control of every dialog has a tooltip.
    void everyDialogControlHasATooltip_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* w : {"Select Axis (mirror)", "Select Axis (screw)", "Select Plane", "Select Glide",
                              "Select Point (axis)", "Select Point (inversion)", "Select Centering",
                              "position", "Preferences", "About", "Help", "Space group", "Update"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }

    // Each row reaches its dialog the way a user does, through Ctrl+letter or a menu action. Some
    // dialogs are reached only by going through the dialogs before them in a chain.
    void everyDialogControlHasATooltip()
    {
        QFETCH(QString, window);
        Window1* w = window_.get();
        QWidget* shown = nullptr;
        auto press = [w](Qt::Key key) { QTest::keyClick(w, key, Qt::ControlModifier); };
        if (window == "Select Axis (mirror)") {
            press(Qt::Key_M);
            shown = Toolkit::existing<WindowLine>();
        } else if (window == "Select Axis (screw)") {
            press(Qt::Key_T);
            shown = Toolkit::existing<WindowLine>();
        } else if (window == "Select Plane") {
            // Ctrl+M opens the line dialog; its first button leads on to the plane dialog.
            press(Qt::Key_M);
            Toolkit::existing<WindowLine>()->PushButton1()->click();
            shown = Toolkit::existing<WindowPlane>();
        } else if (window == "Select Glide") {
            // The glide dialog comes after two steps, line then plane, each through its first
            // button.
            press(Qt::Key_G);
            Toolkit::existing<WindowLine>()->PushButton1()->click();
            Toolkit::existing<WindowPlane>()->PushButton1()->click();
            shown = Toolkit::existing<WindowGlide>();
        } else if (window == "Select Point (axis)") {
            press(Qt::Key_R);
            Toolkit::existing<WindowLine>()->PushButton1()->click();
            shown = Toolkit::existing<WindowPoint>();
        } else if (window == "Select Point (inversion)") {
            press(Qt::Key_I);
            shown = Toolkit::existing<WindowPoint>();
        } else if (window == "Select Centering") {
            press(Qt::Key_L);
            shown = Toolkit::existing<WindowCenter>();
        } else if (window == "position") {
            w->Windowloc()->trigger();
            shown = Toolkit::existing<WindowLocation>();
        } else if (window == "Preferences") {
            w->Windowpref()->trigger();
            shown = Toolkit::existing<WindowPreferences>();
        } else if (window == "About") {
            w->FileAbout()->trigger();
            shown = Toolkit::existing<WindowIntro>();
        } else if (window == "Help") {
            w->HelpContents()->trigger();
            shown = Toolkit::existing<WindowHelp>();
        } else if (window == "Space group") {
            press(Qt::Key_K);
            shown = Toolkit::existing<WindowSpaceGroup>();
        } else {
            // With no network, the update check still shows its window. Update::reset runs only
            // after that window is found, so the network stub holds while it opens.
            Update::platform().hasNetwork = [] { return false; };
            w->FileCheck()->trigger();
            shown = Toolkit::existing<WindowDownload>();
            Update::reset();
        }
        // A null pointer here means the chain did not open the expected dialog, and the row fails
        // before the tooltip check.
        QVERIFY(shown != nullptr);
        QCOMPARE(withoutTooltip(shown), QStringList());
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init and cleanup around
// every test and data row.
QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
