// The introduction window and about(): texts, layout, the keyboard hint, placement,
// its buttons and close box, and the picture cache.
#include "startup_fixture.h"

#include "render/recording_graphics.h"
#include "ui/auxiliary/about.h"

#include <QLabel>
#include <QUrl>

namespace {

// The design's text: the comma marks a copy of opposite hand made
// by any mirror, glide or inversion (not "inversion"), the angle is beta (not an eszett,
// U+00DF), and the third view is "ca" as in the Display menu.
const QString kExplanation = QStringLiteral(
    "You may display the symmetry elements, the equivalent positions, or both. "
    "Symmetry elements are drawn with the symbols of the International Tables. "
    "Each equivalent position is a circle; a comma in it marks a copy of opposite hand, "
    "made by a mirror, a glide plane or an inversion centre.\n\n"
    "For all views, the origin is at the top left corner.\n"
    "For monoclinic, b is the unique axis (\u03B2 \u2260 90\u00B0).\n"
    "Saving or printing produces the ab, bc and ca views; Export writes one view or "
    "the sheet (views, key, elements and positions).\n"
    "Help (F1) shows how to build a group.");

// Counts the WindowIntro widgets among all the application's widgets, one for each successful
// cast, so a test can tell a second window from a reused one.
int introWindows()
{
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets())
        count += qobject_cast<WindowIntro*>(widget) != nullptr;
    return count;
}

}  // namespace

class TestIntro : public QObject {
    Q_OBJECT
private slots:
    // Deletes any introduction a test left behind and clears the main window, so the next test's
    // about() finds no window to reuse and no main window that is a stack widget already
    // destroyed.
    void cleanup()
    {
        delete Toolkit::existing<WindowIntro>();
        Toolkit::setMainWindow(nullptr);
    }

    void aboutSetsVersionAndUpdateBase()
    {
        // Both globals are emptied first, so the checks below show that about() itself writes
        // them.
        Module1::version.clear();
        Module1::websource.clear();
        Module1::about();
        QCOMPARE(Module1::version, std::string("3.30 December 31, 2021"));
        const QUrl base(QString::fromStdString(Module1::websource));
        QVERIFY(base.isValid());
        QCOMPARE(base.scheme(), QStringLiteral("https"));
        QVERIFY(!base.host().isEmpty());
        // The update base must be an https URL whose path ends in /classes/programs/, the same
        // path tail HttpTestServer::base() serves in the update tests.
        QVERIFY(base.path().endsWith(QStringLiteral("/classes/programs/")));
    }

    void aboutFillsTheTexts_data()
    {
        // The ending is the label's last line after an empty one: "." on a light desktop, " dark
        // mode." on a dark one.
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("ending");
        QTest::newRow("light-desktop") << false << "\n\n.";
        QTest::newRow("dark-desktop") << true << "\n\n dark mode.";
    }

    void aboutFillsTheTexts()
    {
        QFETCH(bool, dark);
        QFETCH(QString, ending);
        const QPalette original = QApplication::palette();
        QPalette palette = original;
        // The dark row gives a dark window with light text, and the light row the reverse.
        palette.setColor(QPalette::Window, dark ? QColor(0x202020) : QColor(0xEEEEEE));
        palette.setColor(QPalette::WindowText, dark ? QColor(0xEEEEEE) : QColor(0x202020));
        QApplication::setPalette(palette);
        Module1::about();
        // The original palette is restored right after about(), so the texts are already chosen
        // and later tests run with the usual palette.
        QApplication::setPalette(original);

        WindowIntro* intro = Toolkit::existing<WindowIntro>();
        QVERIFY(intro != nullptr);
        QCOMPARE(intro->Label2()->text(), kExplanation);
        const QStringList lines = intro->Label3()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 4);
        QVERIFY(!lines[0].isEmpty());  // the copyright line
        QCOMPARE(lines[1], QStringLiteral("Version 3.30 December 31, 2021  (64 bit) HiDPI."));
        QVERIFY(intro->Label3()->text().endsWith(ending));
        // The copyright and version lines are the ones the label's height shows.
        const QFontMetrics metrics(intro->Label3()->font());
        // The label must be at least two line spacings high, and each of the first two lines must
        // fit its width, so neither line is clipped.
        QVERIFY(2 * metrics.lineSpacing() <= intro->Label3()->height());
        for (int i = 0; i < 2; ++i)
            QVERIFY(metrics.horizontalAdvance(lines[i]) <= intro->Label3()->width());
    }

    void windowIsLaidOutAsOpened()
    {
        Module1::about();
        WindowIntro* intro = Toolkit::existing<WindowIntro>();
        QCOMPARE(intro->windowTitle(), QStringLiteral("Orbelle Diagrams"));
        // The window is 350 x 370, its minimum and maximum sizes are equal, and it is not modal,
        // the same checks checkFixedWindow makes for the other windows.
        QCOMPARE(intro->size(), QSize(350, 370));
        QCOMPARE(intro->minimumSize(), intro->maximumSize());
        QVERIFY(!(intro->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(intro->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(intro->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!intro->isModal());
        QCOMPARE(intro->Canvas1()->geometry(), QRect(45, 15, 64, 64));
        QCOMPARE(intro->PushButton1()->geometry(), QRect(199, 287, 70, 30));
        QCOMPARE(intro->PushButton2()->geometry(), QRect(283, 287, 50, 30));
        // The hint's top, 317, is the buttons' bottom edge: 287 + 30.
        QCOMPARE(intro->Label7()->y(), 317);
        QCOMPARE(intro->PushButton1()->text(), QStringLiteral("OK"));
        QCOMPARE(intro->PushButton2()->text(), QStringLiteral("Quit"));
        QVERIFY(intro->PushButton1()->isDefault());
        QCOMPARE(intro->Label1()->text(), QStringLiteral("Monoclinic and Orthorhombic \nOrbelle Diagrams"));
        QVERIFY(intro->Label1()->font().bold());
        QCOMPARE(intro->Label7()->text(), QStringLiteral("(or press Enter)"));
    }

    void programPictureFillsItsCanvas()
    {
        Module1::about();
        WindowIntro* intro = Toolkit::existing<WindowIntro>();
        Module1::RecordingGraphics g(64, 64);
        // Paints the picture canvas into a 64 x 64 recording surface.
        intro->Canvas1_Paint(g);
        QCOMPARE(g.calls().size(), size_t(1));
        const QImage& picture = Module1::orbelle();
        // The one call's arguments are the target rectangle 0, 0, 64, 64 followed by the whole
        // source picture from 0, 0 to its own width and height, so the picture fills the canvas.
        QCOMPARE(g.calls().front().args,
                 (std::vector<double>{0, 0, 64, 64, 0, 0, double(picture.width()), double(picture.height())}));
    }

    void picturesAreLoadedOnceAndKept()
    {
        // Each function must return the same object on every call, as the address comparisons
        // show, so each picture is loaded once and kept; the key picture is 1490 x 1070.
        const QImage* key = &Module1::orbelle_key();
        QCOMPARE(key->size(), QSize(1490, 1070));
        QCOMPARE(&Module1::orbelle_key(), key);
        QVERIFY(!Module1::orbelle().isNull());
        QCOMPARE(&Module1::orbelle(), &Module1::orbelle());
    }

    // Left = main left + main width / 2 - 175, truncated, never below 0.
    void centredOnTheMainWindow_data()
    {
        QTest::addColumn<int>("mainLeft");
        QTest::addColumn<int>("mainWidth");
        QTest::addColumn<int>("left");
        // Each row traced: 100 + 800 / 2 - 175 = 325; 10 + 175.5 - 175 = 10.5, truncated to 10; 0
        // + 175 - 175 = 0; 0 + 100 - 175 = -75, raised to 0; -300 + 400 - 175 = -75, also raised
        // to 0.
        QTest::newRow("centred") << 100 << 800 << 325;
        QTest::newRow("half-pixel-truncated") << 10 << 351 << 10;  // 10 + 175.5 - 175 = 10.5
        QTest::newRow("centre-175-from-edge") << 0 << 350 << 0;
        QTest::newRow("centre-nearer-than-175") << 0 << 200 << 0;
        QTest::newRow("main-partly-off-screen") << -300 << 800 << 0;
    }

    void centredOnTheMainWindow()
    {
        QFETCH(int, mainLeft);
        QFETCH(int, mainWidth);
        QFETCH(int, left);
        QWidget main;  // hidden, as at start-up
        // Only the left edge is checked, so the top and the height play no part in the expected
        // value.
        main.setGeometry(mainLeft, 100, mainWidth, 500);
        Toolkit::setMainWindow(&main);
        Module1::about();
        QCOMPARE(Toolkit::existing<WindowIntro>()->x(), left);
    }

    void keyboardHintShowsOnlyWhileActive()
    {
        Module1::about();
        WindowIntro* intro = Toolkit::existing<WindowIntro>();
        // The hint is visible while the introduction is active, hidden once another window takes
        // focus, and shown again when the introduction is active again; QTRY_ waits because the
        // change follows activation events.
        QVERIFY(QTest::qWaitForWindowActive(intro));
        QVERIFY(intro->Label7()->isVisible());
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(!intro->Label7()->isVisible());
        intro->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(intro));
        QTRY_VERIFY(intro->Label7()->isVisible());
    }

    // Every way of leaving the introduction at start-up shows the main window.
    void leavingTheIntroductionShowsTheMainWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK-button") << "ok";
        QTest::newRow("Return-key") << "return";
        QTest::newRow("close-box") << "close";
        QTest::newRow("Escape-key") << "escape";
    }

    void leavingTheIntroductionShowsTheMainWindow()
    {
        QFETCH(QString, how);
        // Orbelle::start() opens the introduction with the main window still hidden, so the main
        // window becomes visible only after the introduction has gone.
        std::unique_ptr<Window1> window = Orbelle::start();
        QPointer<WindowIntro> intro = Toolkit::existing<WindowIntro>();
        QVERIFY(QTest::qWaitForWindowActive(intro));
        QVERIFY(!window->isVisible());
        // The last branch, close(), stands for the close box.
        if (how == QLatin1String("ok"))
            QTest::mouseClick(intro->PushButton1(), Qt::LeftButton);
        else if (how == QLatin1String("return"))
            QTest::keyClick(intro, Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(intro, Qt::Key_Escape);
        else
            intro->close();
        // The QPointer goes null only when the introduction is destroyed, not merely hidden.
        QTRY_VERIFY(intro.isNull());
        QVERIFY(window->isVisible());
        QCOMPARE(Toolkit::existing<WindowIntro>(), nullptr);
    }

    void aboutTwiceLeavesOneWindowWithFreshTexts()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        // Waits until the start-up introduction is gone, so the count below sees only the About
        // window.
        QTRY_COMPARE(introWindows(), 0);
        window->FileAbout()->trigger();
        WindowIntro* intro = Toolkit::existing<WindowIntro>();
        QVERIFY(intro != nullptr);
        // Overwriting a label shows that a second About refreshes the existing window's texts
        // instead of only raising it.
        intro->Label3()->setText(QStringLiteral("stale"));
        window->FileAbout()->trigger();
        QCOMPARE(Toolkit::existing<WindowIntro>(), intro);
        QCOMPARE(introWindows(), 1);
        QVERIFY(intro->Label3()->text().contains(QStringLiteral("Version 3.30")));

        // "OK" in the About box closes it and leaves the main window up.
        QPointer<WindowIntro> guard(intro);
        intro->PushButton1()->click();
        QTRY_VERIFY(guard.isNull());
        QVERIFY(window->isVisible());
    }
};

QTEST_MAIN(TestIntro)
#include "test_intro.moc"
