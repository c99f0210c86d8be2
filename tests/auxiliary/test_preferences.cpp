// The Preferences window: layout and looks, each control's setting and repaint, the
// window-size rows, what opening shows, placement, one instance and reopening.
#include "fixed_window_checks.h"
#include "startup_fixture.h"

#include "render/allelements.h"
#include "ui/auxiliary/settings.h"
#include "ui/auxiliary/windowpreferences.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>

#include <numeric>

namespace {

// Reads back, as an int, the Module1 global or saved Settings value named in a data table, so one
// column can check both kinds; an unknown name stops the run through qFatal instead of comparing
// against a made-up value.
int setting(const QString& name)
{
    if (name == QLatin1String("linethickness"))
        return static_cast<int>(Module1::linethickness);
    if (name == QLatin1String("ifont"))
        return static_cast<int>(Module1::ifont);
    if (name == QLatin1String("ipf"))
        return static_cast<int>(Module1::ipf);
    if (name == QLatin1String("istamp"))
        return Module1::istamp;
    if (name == QLatin1String("istep"))
        return Module1::istep;
    if (name == QLatin1String("derivedcolour"))
        return Module1::derivedcolour;
    if (name == QLatin1String("symbolsAtStart"))
        return Settings::values().symbolsAtStart;
    if (name == QLatin1String("positionsAtStart"))
        return Settings::values().positionsAtStart;
    if (name == QLatin1String("allElementsAtStart"))
        return Settings::values().allElementsAtStart;
    qFatal("unknown setting");
}

QRect placeInWindow(QWidget* control)
{
    // Returns the control's rectangle in its top-level window's coordinates, so controls inside
    // group boxes compare against the window-relative places in the tables.
    return {control->mapTo(control->window(), QPoint(0, 0)), control->size()};
}

// Picks a row in the open pop-up list, as the user does.
void pickRow(QComboBox* popup, int row)
{
    // Opens the list and waits until its window is exposed, so visualRect gives real coordinates;
    // then clicks the row's centre on the viewport and waits for the list to close, as after a
    // user's pick.
    popup->showPopup();
    QAbstractItemView* list = popup->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QRect item = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!list->isVisible());
}

}  // namespace

class TestPreferences : public QObject {
    Q_OBJECT

    std::unique_ptr<Window1> main;

    // Goes through the main window's menu action and returns whichever WindowPreferences then
    // exists, so two calls can show whether the action reuses one window.
    WindowPreferences* open()
    {
        main->Windowpref()->trigger();
        return Toolkit::existing<WindowPreferences>();
    }

private slots:
    void initTestCase()
    {
        // The derived-colour row expects clearing the box to turn 1 into 0, which holds only if
        // derived colour starts on.
        QVERIFY2(Module1::derivedcolour, "derived elements start in colour");
    }

    void init()
    {
        // Each test gets a fresh main window with the introduction dismissed; cleanup hands it to
        // Fixture::closeDown together with the preferences type.
        main = Fixture::startAndPressOK();
    }

    void cleanup()
    {
        Fixture::closeDown<WindowPreferences>(main);
    }

    void controlsSitWhereLaidOut_data()
    {
        // The name column is the objectName findChild looks for; members of a radio set carry
        // their index in brackets.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(9, 5, 257, 64) << "Line thickness";
        QTest::newRow("RadioButton1-0") << "RadioButton1(0)" << QRect(15, 29, 32, 20) << "1";
        QTest::newRow("RadioButton1-4") << "RadioButton1(4)" << QRect(220, 29, 32, 20) << "5";
        QTest::newRow("StaticText3") << "StaticText3" << QRect(64, 49, 59, 20) << "default";
        QTest::newRow("GroupBox2") << "GroupBox2" << QRect(9, 74, 257, 64) << "Font size";
        QTest::newRow("RadioButton2-0") << "RadioButton2(0)" << QRect(15, 98, 43, 20) << "-2";
        QTest::newRow("RadioButton2-2") << "RadioButton2(2)" << QRect(112, 98, 50, 20) << "+0";
        QTest::newRow("RadioButton2-3") << "RadioButton2(3)" << QRect(160, 98, 45, 20) << "+1";
        QTest::newRow("StaticText4") << "StaticText4" << QRect(108, 118, 59, 20) << "default";
        QTest::newRow("Label2") << "Label2" << QRect(20, 146, 88, 20) << "Window size";
        QTest::newRow("PopupMenu1") << "PopupMenu1" << QRect(111, 145, 150, 30) << QString();
        QTest::newRow("GroupBox4") << "GroupBox4" << QRect(9, 173, 257, 64) << "Saving size times window size";
        QTest::newRow("RadioButton4-0") << "RadioButton4(0)" << QRect(15, 197, 43, 20) << "1/2";
        QTest::newRow("RadioButton4-5") << "RadioButton4(5)" << QRect(220, 197, 43, 20) << "5";
        QTest::newRow("Label8") << "Label8" << QRect(176, 217, 59, 20) << "default";
        QTest::newRow("CheckBoxTimestamp") << "CheckBoxTimestamp" << QRect(9, 241, 163, 20) << "Time stamp printing";
        QTest::newRow("StaticText8") << "StaticText8" << QRect(168, 244, 36, 36) << "Live Edit";
        QTest::newRow("CheckBoxStep") << "CheckBoxStep" << QRect(10, 264, 163, 20) << "Show step index";
        QTest::newRow("PushButton1") << "PushButton1" << QRect(206, 252, 60, 30) << "Close";
        QTest::newRow("CheckBoxDerived") << "CheckBoxDerived" << QRect(10, 287, 256, 20)
                                         << "Derived elements in colour";
        // The column beside the design's window: what a new run shows.
        QTest::newRow("GroupBox5") << "GroupBox5" << QRect(275, 5, 182, 92) << "At start, show";
        QTest::newRow("CheckBoxStartSymbols") << "CheckBoxStartSymbols" << QRect(283, 29, 170, 20)
                                              << "symmetry elements";
        QTest::newRow("CheckBoxStartPositions") << "CheckBoxStartPositions" << QRect(283, 51, 170, 20)
                                                << "equivalent positions";
        QTest::newRow("CheckBoxStartAll") << "CheckBoxStartAll" << QRect(283, 73, 170, 20)
                                          << "all symmetry elements";
    }

    void controlsSitWhereLaidOut()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        WindowPreferences* window = open();
        QWidget* control = window->findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(placeInWindow(control), place);
        QString shown;
        // The shown text is a group box's title, a button's text or a label's text; anything else,
        // such as the pop-up, compares as an empty string, which is why PopupMenu1's row expects
        // QString().
        if (auto* box = qobject_cast<QGroupBox*>(control))
            shown = box->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            shown = button->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            shown = label->text();
        QCOMPARE(shown, text);
    }

    void windowKindAndLooks()
    {
        WindowPreferences* window = open();
        checkFixedWindow(window, QStringLiteral("Preferences"), QSize(466, 313));
        QVERIFY(window->PushButton1()->isDefault());

        for (QGroupBox* box : {window->GroupBox1(), window->GroupBox2(), window->GroupBox4(), window->GroupBox5()})
            QVERIFY2(box->font().bold(), qPrintable(box->objectName()));
        for (QRadioButton* member : {window->RadioButton1(0), window->RadioButton2(4), window->RadioButton4(5)})
            QVERIFY2(!member->font().bold(), qPrintable(member->objectName()));
        QVERIFY(window->Label2()->font().bold());
        // Each of these labels is disabled, and its normal WindowText colour must equal the
        // disabled one, so it reads the same dimmed colour in either state.
        for (QLabel* label : {window->StaticText3(), window->StaticText4(), window->Label8(),
                              window->Label2(), window->StaticText8()}) {
            QVERIFY2(!label->isEnabled(), qPrintable(label->objectName()));
            QCOMPARE(label->palette().color(QPalette::WindowText),
                     label->palette().color(QPalette::Disabled, QPalette::WindowText));
        }
        QStringList rows;
        for (int i = 0; i < window->PopupMenu1()->count(); ++i)
            rows << window->PopupMenu1()->itemText(i);
        // Every ratio in lowest terms (the first version wrote 3:2 as "16:10", 4:3 as "16:12").
        QCOMPARE(rows, (QStringList{"640 × 480 (4:3)", "800 × 600 (4:3)", "1024 × 768 (4:3)",
                                    "1200 × 800 (3:2)", "1440 × 900 (8:5)", "1280 × 720 (16:9)",
                                    "1920 × 1080 (16:9)", "1200 × 600 (2:1)"}));
        // Each row's suffix must be width and height divided by their greatest common divisor:
        // 1440 x 900 has divisor 180 and gives 8:5, and 1200 x 800 has divisor 400 and gives 3:2.
        for (const WindowPreferences::WindowSize& row : WindowPreferences::kWindowSizes) {
            const int common = std::gcd(row.width, row.height);
            QVERIFY2(QString::fromUtf8(row.text).endsWith(
                         QStringLiteral("(%1:%2)").arg(row.width / common).arg(row.height / common)),
                     row.text);
        }

        // "Live Edit" is wider than its label and breaks into its two words.
        QLabel* live = window->StaticText8();
        const QFontMetrics metrics(live->font());
        QVERIFY(live->wordWrap());
        // The whole text is wider than the label, each word fits alone and the label is at least
        // two lines high, so word wrap puts the two words on separate lines.
        QVERIFY(metrics.horizontalAdvance(live->text()) > live->width());
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("Live")) <= live->width());
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("Edit")) <= live->width());
        QVERIFY(2 * metrics.height() <= live->height());
    }

    // The longest captions show whole, inside the window, over no other control.
    void checkBoxesReadWhole_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"CheckBoxDerived", "CheckBoxStartSymbols", "CheckBoxStartPositions", "CheckBoxStartAll"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void checkBoxesReadWhole()
    {
        QFETCH(QString, name);
        WindowPreferences* window = open();
        auto* box = window->findChild<QCheckBox*>(name);
        // The size hint fits the box, the box lies inside the window and overlaps no visible
        // sibling under the same parent; hidden siblings are skipped because they draw nothing.
        QVERIFY(box->sizeHint().width() <= box->width());
        QVERIFY(box->sizeHint().height() <= box->height());
        QVERIFY(window->rect().contains(placeInWindow(box)));
        for (QWidget* other : box->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != box && !other->isHidden())
                QVERIFY2(!placeInWindow(other).intersects(placeInWindow(box)), qPrintable(other->objectName()));
        }
    }

    void eachControlWritesItsSetting_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("repaints");
        // The value column is the stored number, not the index: thickness index 0..4 stores 1..5,
        // font index 0, 1, 3, 4 stores -2, 0, 4, 6, and saving index 0, 1, 5 stores 0, 1, 5.
        QTest::newRow("thickness-1") << "RadioButton1(0)" << "linethickness" << 1 << true;
        QTest::newRow("thickness-3") << "RadioButton1(2)" << "linethickness" << 3 << true;
        QTest::newRow("thickness-5") << "RadioButton1(4)" << "linethickness" << 5 << true;
        // Already selected at start-up: nothing becomes selected, nothing runs.
        QTest::newRow("thickness-2-already-selected") << "RadioButton1(1)" << "linethickness" << 2 << false;
        QTest::newRow("font-minus-2") << "RadioButton2(0)" << "ifont" << -2 << true;
        QTest::newRow("font-minus-1") << "RadioButton2(1)" << "ifont" << 0 << true;
        QTest::newRow("font-plus-1") << "RadioButton2(3)" << "ifont" << 4 << true;
        QTest::newRow("font-plus-2") << "RadioButton2(4)" << "ifont" << 6 << true;
        QTest::newRow("saving-half") << "RadioButton4(0)" << "ipf" << 0 << true;
        QTest::newRow("saving-1") << "RadioButton4(1)" << "ipf" << 1 << true;
        QTest::newRow("saving-5") << "RadioButton4(5)" << "ipf" << 5 << true;
        // The stamp shows only on saved and printed plots.
        QTest::newRow("time-stamp-cleared") << "CheckBoxTimestamp" << "istamp" << 0 << false;
        QTest::newRow("step-index-cleared") << "CheckBoxStep" << "istep" << 0 << true;
        QTest::newRow("derived-colour-cleared") << "CheckBoxDerived" << "derivedcolour" << 0 << true;
        // For the next run only: this run's views do not change.
        QTest::newRow("start-symbols-cleared") << "CheckBoxStartSymbols" << "symbolsAtStart" << 0 << false;
        QTest::newRow("start-positions-cleared") << "CheckBoxStartPositions" << "positionsAtStart" << 0 << false;
        QTest::newRow("start-all-ticked") << "CheckBoxStartAll" << "allElementsAtStart" << 1 << false;
    }

    void eachControlWritesItsSetting()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, value);
        QFETCH(bool, repaints);
        WindowPreferences* window = open();
        auto* button = window->findChild<QAbstractButton*>(control);
        QVERIFY(button != nullptr);
        // The main window's size is recorded before the click, and afterwards it must be
        // unchanged: no control in this table resizes anything.
        const QSize size = Toolkit::mainSize();
        QSignalSpy repaint(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(setting(name), value);
        // Exactly one repaint request is expected for the rows that repaint, and none for the
        // others.
        QCOMPARE(repaint.count(), repaints ? 1 : 0);
        QCOMPARE(Toolkit::mainSize(), size);
    }

    void checkBoxesTurnBackOn()
    {
        WindowPreferences* window = open();
        // Two clicks per box must leave each global true again, so the boxes write on ticking as
        // well as on clearing.
        for (QCheckBox* box : {window->CheckBoxTimestamp(), window->CheckBoxStep(), window->CheckBoxDerived()}) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::mouseClick(box, Qt::LeftButton);
        }
        QVERIFY(Module1::istamp);
        QVERIFY(Module1::istep);
        QVERIFY(Module1::derivedcolour);
    }

    void radioSetsExcludeOnlyWithinThemselves()
    {
        WindowPreferences* window = open();
        QTest::mouseClick(window->RadioButton1(4), Qt::LeftButton);
        QTest::mouseClick(window->RadioButton2(0), Qt::LeftButton);
        QTest::mouseClick(window->RadioButton4(0), Qt::LeftButton);
        // One choice per set stays checked; each set's own group-box parent is what keeps Qt's
        // auto-exclusive radio buttons from clearing the other sets.
        QVERIFY(window->RadioButton1(4)->isChecked());
        QVERIFY(window->RadioButton2(0)->isChecked());
        QVERIFY(window->RadioButton4(0)->isChecked());
        QVERIFY(!window->RadioButton1(1)->isChecked());
        QCOMPARE(window->RadioButton1(0)->parentWidget(), window->GroupBox1());
        QCOMPARE(window->RadioButton2(0)->parentWidget(), window->GroupBox2());
        QCOMPARE(window->RadioButton4(0)->parentWidget(), window->GroupBox4());
    }

    // Each row sets the canvas area, width then height, as far as the screen allows
    // (the first version set it past the screen's edge).
    void windowSizeRowsResizeTheMainWindow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QSize>("size");
        QTest::newRow("640x480") << 0 << QSize(640, 480);
        QTest::newRow("800x600") << 1 << QSize(800, 600);
        QTest::newRow("1024x768") << 2 << QSize(1024, 768);
        QTest::newRow("1200x800") << 3 << QSize(1200, 800);
        QTest::newRow("1440x900") << 4 << QSize(1440, 900);
        QTest::newRow("1280x720") << 5 << QSize(1280, 720);
        QTest::newRow("1920x1080-beyond-screen") << 6 << QSize(1920, 1080);
        QTest::newRow("1200x600") << 7 << QSize(1200, 600);
    }

    void windowSizeRowsResizeTheMainWindow()
    {
        QFETCH(int, row);
        QFETCH(QSize, size);
        if (row == 1)
            QVERIFY(Fixture::setArea({900, 700}));  // so that 800x600 is a change
        WindowPreferences* window = open();
        QSignalSpy repaint(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        // Chrome is the frame size minus the canvas area, and room is the available screen minus
        // the chrome; for example, 1920 x 1080 on a 1920 x 1040 available area with 40 x 60 of
        // chrome is bounded to 1880 x 980.
        const QSize chrome = main->frameGeometry().size() - Toolkit::mainSize();
        const QSize room = main->screen()->availableGeometry().size() - chrome;
        const QSize expected = size.boundedTo(room);
        pickRow(window->PopupMenu1(), row);
        QTRY_COMPARE(Toolkit::mainSize(), expected);
        // The whole frame, not just the canvas, must end up inside the screen's available area.
        QVERIFY(main->screen()->availableGeometry().contains(main->frameGeometry()));
        QVERIFY(!repaint.isEmpty());
        // The main window laid its three views out again.
        QTRY_COMPARE(Module1::canvaswidth, Module1::Integer(expected.width() / 2));
        QCOMPARE(Module1::canvasheight, Module1::Integer(expected.height() / 2));
    }

    // Only the width picks the row, but for 1200; other widths show 1024x768.
    void openingShowsTheMainWindowsSize_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QString>("row");
        // Traced: 900 wide matches no row and shows 1024 × 768; 800 x 650 shows 800 × 600 whatever
        // the height; the two 1200 rows split on height, 600 giving 2:1 and 750 giving 3:2.
        QTest::newRow("900x700-other") << QSize(900, 700) << "1024 × 768 (4:3)";
        QTest::newRow("1200x600") << QSize(1200, 600) << "1200 × 600 (2:1)";
        QTest::newRow("1200x750") << QSize(1200, 750) << "1200 × 800 (3:2)";
        QTest::newRow("800x650-width-only") << QSize(800, 650) << "800 × 600 (4:3)";
        QTest::newRow("640x480") << QSize(640, 480) << "640 × 480 (4:3)";
        QTest::newRow("1440x900") << QSize(1440, 900) << "1440 × 900 (8:5)";
        QTest::newRow("1280x700") << QSize(1280, 700) << "1280 × 720 (16:9)";
        QTest::newRow("1920x1080") << QSize(1920, 1080) << "1920 × 1080 (16:9)";
        QTest::newRow("1024x768") << QSize(1024, 768) << "1024 × 768 (4:3)";
    }

    void openingShowsTheMainWindowsSize()
    {
        QFETCH(QSize, area);
        QFETCH(QString, row);
        QVERIFY(Fixture::setArea(area));
        QSignalSpy repaint(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        WindowPreferences* window = open();
        QCOMPARE(window->PopupMenu1()->currentText(), row);
        // Showing the matching row does not apply it: nothing repaints, and the area stays as set.
        QCOMPARE(repaint.count(), 0);
        QCOMPARE(Toolkit::mainSize(), area);
    }

    void openingShowsTheSettings_data()
    {
        QTest::addColumn<int>("thickness");
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("saving");
        QTest::addColumn<bool>("stamp");
        QTest::addColumn<bool>("step");
        QTest::addColumn<bool>("derived");
        // Members are the expected checked index in each set: thickness t gives t - 1, font f
        // gives f / 2 + 1 (-2 gives 0, 6 gives 4), and saving gives ipf itself.
        QTest::addColumn<QList<int>>("members");
        QTest::newRow("start-up") << 2 << 2 << 4 << true << true << true << QList<int>{1, 2, 4};
        QTest::newRow("smallest") << 1 << -2 << 0 << false << false << false << QList<int>{0, 0, 0};
        QTest::newRow("largest") << 5 << 6 << 5 << true << false << true << QList<int>{4, 4, 5};
        QTest::newRow("font-0-and-4") << 3 << 0 << 1 << false << true << false << QList<int>{2, 1, 1};
        QTest::newRow("font-4") << 4 << 4 << 3 << true << true << true << QList<int>{3, 3, 3};
    }

    void openingShowsTheSettings()
    {
        QFETCH(int, thickness);
        QFETCH(int, font);
        QFETCH(int, saving);
        QFETCH(bool, stamp);
        QFETCH(bool, step);
        QFETCH(bool, derived);
        QFETCH(QList<int>, members);
        Module1::linethickness = thickness;
        Module1::ifont = font;
        Module1::ipf = saving;
        Module1::istamp = stamp;
        Module1::istep = step;
        Module1::derivedcolour = derived;
        QSignalSpy repaint(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        WindowPreferences* window = open();
        QVERIFY(window->RadioButton1(members[0])->isChecked());
        QVERIFY(window->RadioButton2(members[1])->isChecked());
        QVERIFY(window->RadioButton4(members[2])->isChecked());
        QCOMPARE(window->CheckBoxTimestamp()->isChecked(), stamp);
        QCOMPARE(window->CheckBoxStep()->isChecked(), step);
        QCOMPARE(window->CheckBoxDerived()->isChecked(), derived);
        // Showing the values wrote none of them back.
        QCOMPARE(Module1::linethickness, Module1::Integer(thickness));
        QCOMPARE(Module1::ifont, Module1::Integer(font));
        QCOMPARE(Module1::ipf, Module1::Integer(saving));
        QCOMPARE(Module1::derivedcolour, derived);
        QCOMPARE(repaint.count(), 0);
    }

    // 15 pixels right of the main window, bottoms level, pushed left to end at the main
    // screen's right edge, and no other clamping.
    void placedBesideTheMainWindow_data()
    {
        // Edge is the primary screen's width; the expected place depends on it in the rows near
        // the right side.
        const int edge = QGuiApplication::primaryScreen()->geometry().width();
        QTest::addColumn<QRect>("mainPlace");
        QTest::addColumn<QPoint>("place");
        // The window is 466 x 313.
        QTest::newRow("beside") << QRect(0, 200, 300, 300) << QPoint(315, 187);
        // Here edge - 881 + 400 + 15 = edge - 466, which ends exactly at the screen edge, so no
        // push is needed; y = 50 + 300 - 313 = 37.
        QTest::newRow("just-fits") << QRect(edge - 881, 50, 400, 300) << QPoint(edge - 466, 37);
        // Here edge - 500 + 500 + 15 = edge + 15 would start off screen, so the window is pushed
        // back to edge - 466; y = 100 + 400 - 313 = 187.
        QTest::newRow("touching-screen-edge") << QRect(edge - 500, 100, 500, 400) << QPoint(edge - 466, 187);
        // The top works out to 0 + 200 - 313 = -113 and is kept: only the right edge is clamped.
        QTest::newRow("above-screen-top") << QRect(0, 0, 300, 200) << QPoint(315, -113);
    }

    void placedBesideTheMainWindow()
    {
        QFETCH(QRect, mainPlace);
        QFETCH(QPoint, place);
        QWidget plain;
        plain.setGeometry(mainPlace);
        Toolkit::setMainWindow(&plain);
        // Toolkit::shared builds the window without the menu action, placed against a plain
        // widget; it is deleted here, before that local widget goes out of scope.
        WindowPreferences* window = Toolkit::shared<WindowPreferences>();
        QCOMPARE(window->pos(), place);
        delete window;
    }

    void askingAgainRaisesTheSameWindow()
    {
        WindowPreferences* window = open();
        window->PopupMenu1()->setCurrentIndex(0);  // opening steps again would undo this
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        // The second open must hand back the same window and make it active, with the pop-up
        // choice left as it was.
        QCOMPARE(open(), window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(window->PopupMenu1()->currentIndex(), 0);
        // Finding the window among the main window's children shows it is parented there, and that
        // there is exactly one.
        QCOMPARE(main->findChildren<WindowPreferences*>().size(), 1);
    }

    void reopeningShowsTheLastChoices()
    {
        QPointer<WindowPreferences> window = open();
        QTest::mouseClick(window->RadioButton1(2), Qt::LeftButton);  // "3"
        QTest::mouseClick(window->RadioButton2(4), Qt::LeftButton);  // "+2"
        QTest::mouseClick(window->RadioButton4(0), Qt::LeftButton);  // "1/2"
        QTest::mouseClick(window->CheckBoxTimestamp(), Qt::LeftButton);
        QTest::mouseClick(window->CheckBoxStep(), Qt::LeftButton);
        QTest::mouseClick(window->CheckBoxDerived(), Qt::LeftButton);
        // Close must destroy the window, so the open below builds a new one, which has to read the
        // last choices back from the globals.
        QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
        QTRY_VERIFY(window.isNull());

        WindowPreferences* again = open();
        QVERIFY(again->RadioButton1(2)->isChecked());
        QVERIFY(again->RadioButton2(4)->isChecked());
        QVERIFY(again->RadioButton4(0)->isChecked());
        QVERIFY(!again->CheckBoxTimestamp()->isChecked());
        QVERIFY(!again->CheckBoxStep()->isChecked());
        QVERIFY(!again->CheckBoxDerived()->isChecked());
    }

    void everyWayOfClosingDestroysTheWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Close-button") << "button";
        QTest::newRow("Return-key") << "return";
        QTest::newRow("Escape-key") << "escape";
        QTest::newRow("close-box") << "box";
    }

    void everyWayOfClosingDestroysTheWindow()
    {
        QFETCH(QString, how);
        // Each way of closing must destroy the window, request no repaint and leave no instance,
        // so the next open makes a new one.
        QPointer<WindowPreferences> window = open();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QSignalSpy repaint(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        if (how == QLatin1String("button"))
            QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
        else if (how == QLatin1String("return"))
            QTest::keyClick(window, Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(window, Qt::Key_Escape);
        else
            window->close();
        QTRY_VERIFY(window.isNull());
        QCOMPARE(repaint.count(), 0);
        QCOMPARE(Toolkit::existing<WindowPreferences>(), nullptr);
    }
};

QTEST_MAIN(TestPreferences)
#include "test_preferences.moc"
