// Window1 driven as the user drives it: start-up, layouts, resizing, shortcuts, quitting.
#include "startup_fixture.h"

#include "render/painter_graphics.h"
#include "render/recording_graphics.h"

#include <QAction>
#include <QPainter>
#include <QSignalSpy>

using Module1::RecordingGraphics;

namespace {

using Places = QList<QRect>;  // Canvas1..Canvas4; an empty rect for a hidden canvas

// Returns the four canvases' geometries in Canvas1..Canvas4 order. A hidden canvas gives an empty
// rect, so comparing one list checks both which canvases are visible and where they sit.
Places visiblePlaces(Window1& window)
{
    Places places;
    for (Toolkit::Canvas* canvas : {window.Canvas1(), window.Canvas2(), window.Canvas3(), window.Canvas4()})
        places << (canvas->isVisible() ? canvas->geometry() : QRect());
    return places;
}

// The order ab, bc, ca, all three matches Ctrl+1..Ctrl+4 and the rows of the layout tables.
// Module1's accessors find these items through Toolkit::appMenu, so a window must already be
// started.
QList<bool> layoutMarks(Window1& window)
{
    return {window.Windowab()->isChecked(), window.Windowbc()->isChecked(),
            window.Windowca()->isChecked(), window.window3()->isChecked()};
}

// Every layout and content shortcut in the menu table uses Ctrl. The items use an application-wide
// shortcut context, so a click aimed at the main window reaches them.
void press(Window1& window, Qt::Key key)
{
    QTest::keyClick(&window, key, Qt::ControlModifier);
}

}  // namespace

// Each test starts its own window, either hidden with the introduction showing (Orbelle::start) or
// past the introduction (Fixture::startAndPressOK). Module1's globals outlive each window, so a
// test that changes one by hand puts it back.
class TestWindow1 : public QObject {
    Q_OBJECT
private slots:
    void startUpSetsEveryValueAndMarkThenGreets()
    {
        // Leftovers from an earlier diagram must not survive a start-up.
        Module1::aa = 0.05f;
        Module1::sym = 0;
        Module1::eqpos = 1;
        Module1::linethickness = 5;
        Module1::nc = 3;
        // start() leaves the main window hidden and only the introduction visible. The checks
        // below therefore read the values start-up sets before any user step.
        std::unique_ptr<Window1> window = Orbelle::start();

        QVERIFY(!window->isVisible());
        WindowIntro* intro = Toolkit::existing<WindowIntro>();
        QVERIFY(intro != nullptr);
        QVERIFY(intro->isVisible());
        // The main window registers as the toolkit's main window, and its menu bar is also the
        // application menu. That is what lets Module1::Windowab() and the other accessors reach
        // this window's items.
        QCOMPARE(Toolkit::mainWindow(), window.get());
        QCOMPARE(Toolkit::appMenu(), window->menu());
        QCOMPARE(window->menuBar(), window->menu());

        // Start-up puts the window in the all-three layout, so only the fourth mark is set.
        QCOMPARE(layoutMarks(*window), (QList<bool>{false, false, false, true}));
        QVERIFY(window->SymmetryOrthorhombic()->isChecked());
        QVERIFY(!window->SymmetryMonoclinic()->isChecked());
        QVERIFY(window->Windowsym()->isChecked());
        // Positions show from the start (the first version hid them).
        QVERIFY(window->Windowequ()->isChecked());

        QCOMPARE(Module1::CR, std::string("\n"));
        QCOMPARE(Module1::appname, std::string("orbelle(linux)"));
        QCOMPARE(Module1::aa, 0.0f);
        QCOMPARE(Module1::sym, 1);
        QCOMPARE(Module1::eqpos, 1);
        QCOMPARE(Module1::pos(1, 1), 0.1f);
        QCOMPARE(Module1::pos(2, 1), 0.1f);
        QCOMPARE(Module1::pos(3, 1), 0.1f);
        QCOMPARE(Module1::pos(4, 1), 1.0f);
        QCOMPARE(Module1::pf, 1.0);
        QCOMPARE(Module1::ipf, 4);
        QVERIFY(Module1::istamp);
        QVERIFY(Module1::istep);
        QCOMPARE(Module1::linethickness, 2);
        QCOMPARE(Module1::ifont, 2);
        QCOMPARE(Module1::canvaswidth, 400);
        QCOMPARE(Module1::canvasheight, 300);
        QCOMPARE(Module1::xbord, 40);
        QCOMPARE(Module1::ybord, 30);
        QCOMPARE(Module1::nc, 0);
        QCOMPARE(Module1::nsym, 1);
        QCOMPARE(Module1::np, 1);
        QCOMPARE(Module1::version, std::string("3.30 December 31, 2021"));
    }

    // The repaint is asked for after clear and before the introduction window exists.
    void startUpRepaintsAnEmptyDiagramBeforeGreeting()
    {
        // Dirties the state before start: startup sizes the surface and the command makes nc
        // nonzero. Start-up then has to clear both.
        Module1::startup(800, 600);
        Module1::apply_command("m11");
        // These initial values fail both checks below if no repaint is requested during start. A
        // fired probe overwrites them with what it sees at that moment.
        bool greeted = true;
        Module1::Integer commands = -1;
        auto probe = QObject::connect(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested, [&] {
            greeted = Toolkit::existing<WindowIntro>() != nullptr;
            commands = Module1::nc;
        });
        std::unique_ptr<Window1> window = Orbelle::start();
        // The lambda captures locals by reference, so it is disconnected before they go out of
        // scope.
        QObject::disconnect(probe);
        QVERIFY(!greeted);
        QCOMPARE(commands, 0);
    }

    void windowAsCreated()
    {
        std::unique_ptr<Window1> window = Orbelle::start();
        QCOMPARE(window->windowTitle(), QStringLiteral("Orbelle"));
        // The main size is already 800 x 600 while the window is still hidden behind the
        // introduction.
        QCOMPARE(Toolkit::mainSize(), QSize(800, 600));
        // Large enough to read the key and the status line (the first version had 64 x 64).
        QCOMPARE(window->centralWidget()->minimumSize(), QSize(640, 480));
        QCOMPARE(window->centralWidget()->maximumSize(), QSize(32000, 32000));
        // Canvases do not fill their own background, so any pixel no canvas paints shows this
        // white.
        QCOMPARE(window->centralWidget()->palette().color(QPalette::Window), QColor(Qt::white));
        // One entry per canvas, visible or not, so all four exist and are shown at creation.
        QCOMPARE(visiblePlaces(*window).size(), 4);
        // Canvas1 sits top-left, Canvas2 top-right, Canvas3 bottom-right and Canvas4 (the key)
        // bottom-left. Each canvas is a 400 x 300 quarter of the 800 x 600 area.
        const Places atCreation{{0, 0, 400, 300}, {400, 0, 400, 300}, {400, 300, 400, 300}, {0, 300, 400, 300}};
        Toolkit::Canvas* canvases[] = {window->Canvas1(), window->Canvas2(), window->Canvas3(), window->Canvas4()};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(canvases[i]->geometry(), atCreation[i]);
            QCOMPARE(canvases[i]->focusPolicy(), Qt::NoFocus);
            QVERIFY(!canvases[i]->autoFillBackground());
        }
    }

    void introductionOKShowsFourQuarters()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QVERIFY(window->isVisible());
        // The size settles through the event loop after the window is shown, so this polls instead
        // of comparing once.
        QTRY_COMPARE(Toolkit::mainSize(), QSize(800, 600));
        QCOMPARE(visiblePlaces(*window),
                 (Places{{0, 0, 400, 300}, {400, 0, 400, 300}, {400, 300, 400, 300}, {0, 300, 400, 300}}));
    }

    void layoutModeFromShortcut_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<bool>>("marks");
        QTest::addColumn<Places>("places");
        QTest::addColumn<QList<int>>("surface");  // canvaswidth, canvasheight, xbord, ybord
        // In a single-plane mode one canvas takes the whole 800 x 600 area. The borders are a
        // tenth of it: 800 / 10 = 80 and 600 / 10 = 60.
        QTest::newRow("ab-plane") << int(Qt::Key_1) << QList<bool>{true, false, false, false}
                                  << Places{{0, 0, 800, 600}, {}, {}, {}} << QList<int>{800, 600, 80, 60};
        QTest::newRow("bc-plane") << int(Qt::Key_2) << QList<bool>{false, true, false, false}
                                  << Places{{}, {0, 0, 800, 600}, {}, {}} << QList<int>{800, 600, 80, 60};
        QTest::newRow("ca-plane") << int(Qt::Key_3) << QList<bool>{false, false, true, false}
                                  << Places{{}, {}, {0, 0, 800, 600}, {}} << QList<int>{800, 600, 80, 60};
        // Going back to all three halves the surface to 400 x 300, with borders of 40 and 30.
        QTest::newRow("all-three-again") << int(Qt::Key_4) << QList<bool>{false, false, false, true}
                                         << Places{{0, 0, 400, 300}, {400, 0, 400, 300}, {400, 300, 400, 300}, {0, 300, 400, 300}}
                                         << QList<int>{400, 300, 40, 30};
    }

    void layoutModeFromShortcut()
    {
        QFETCH(int, key);
        QFETCH(QList<bool>, marks);
        QFETCH(Places, places);
        QFETCH(QList<int>, surface);
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QTRY_COMPARE(Toolkit::mainSize(), QSize(800, 600));
        // The data column holds the key as an int, so it is cast back here.
        press(*window, static_cast<Qt::Key>(key));
        QCOMPARE(layoutMarks(*window), marks);
        QCOMPARE(visiblePlaces(*window), places);
        QCOMPARE((QList<int>{int(Module1::canvaswidth), int(Module1::canvasheight),
                             int(Module1::xbord), int(Module1::ybord)}),
                 surface);
    }

    // After the full-size bc view, all three must move Canvas2 back to the top-right quarter. It
    // must not keep the 0,0 full-area geometry it had.
    void bcThenAllThreePutsBcBackTopRight()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QTRY_COMPARE(Toolkit::mainSize(), QSize(800, 600));
        press(*window, Qt::Key_2);
        QCOMPARE(window->Canvas2()->geometry(), QRect(0, 0, 800, 600));
        press(*window, Qt::Key_4);
        QCOMPARE(visiblePlaces(*window),
                 (Places{{0, 0, 400, 300}, {400, 0, 400, 300}, {400, 300, 400, 300}, {0, 300, 400, 300}}));
    }

    void resizeKeepsTheLayout_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<Places>("places");
        QTest::addColumn<QList<int>>("surface");
        // 801 / 2 = 400 and 601 / 2 = 300 in integer halves, so the quarters match the 800 x 600
        // case. The extra column and row belong to no canvas.
        QTest::newRow("three-801x601-drops-odd-pixel")
            << int(Qt::Key_4) << QSize(801, 601)
            << Places{{0, 0, 400, 300}, {400, 0, 400, 300}, {400, 300, 400, 300}, {0, 300, 400, 300}}
            << QList<int>{400, 300, 40, 30};
        QTest::newRow("three-smallest-640x480")
            << int(Qt::Key_4) << QSize(640, 480)
            << Places{{0, 0, 320, 240}, {320, 0, 320, 240}, {320, 240, 320, 240}, {0, 240, 320, 240}}
            << QList<int>{320, 240, 32, 24};
        QTest::newRow("three-wide-1400x500")
            << int(Qt::Key_4) << QSize(1400, 500)
            << Places{{0, 0, 700, 250}, {700, 0, 700, 250}, {700, 250, 700, 250}, {0, 250, 700, 250}}
            << QList<int>{700, 250, 70, 25};
        QTest::newRow("three-tall-640x1000")
            << int(Qt::Key_4) << QSize(640, 1000)
            << Places{{0, 0, 320, 500}, {320, 0, 320, 500}, {320, 500, 320, 500}, {0, 500, 320, 500}}
            << QList<int>{320, 500, 32, 50};
        QTest::newRow("ab-1000x500") << int(Qt::Key_1) << QSize(1000, 500)
                                     << Places{{0, 0, 1000, 500}, {}, {}, {}} << QList<int>{1000, 500, 100, 50};
        // In single mode the canvas gets the whole odd size. The borders still round down: 801 /
        // 10 = 80 and 601 / 10 = 60.
        QTest::newRow("bc-801x601") << int(Qt::Key_2) << QSize(801, 601)
                                    << Places{{}, {0, 0, 801, 601}, {}, {}} << QList<int>{801, 601, 80, 60};
        QTest::newRow("ca-smallest-640x480") << int(Qt::Key_3) << QSize(640, 480)
                                             << Places{{}, {}, {0, 0, 640, 480}, {}} << QList<int>{640, 480, 64, 48};
    }

    void resizeKeepsTheLayout()
    {
        QFETCH(int, key);
        QFETCH(QSize, area);
        QFETCH(Places, places);
        QFETCH(QList<int>, surface);
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        press(*window, static_cast<Qt::Key>(key));
        // The spy starts after the layout key, so it counts only repaints caused by the resize.
        // One or more are accepted because a resize may arrive in several steps.
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        QVERIFY(Fixture::setArea(area));
        QVERIFY(repaints.count() >= 1);
        QCOMPARE(visiblePlaces(*window), places);
        QCOMPARE((QList<int>{int(Module1::canvaswidth), int(Module1::canvasheight),
                             int(Module1::xbord), int(Module1::ybord)}),
                 surface);
        // The hidden canvases follow too, so a later mode change finds them sized.
        for (Toolkit::Canvas* canvas : {window->Canvas1(), window->Canvas2(), window->Canvas3(), window->Canvas4()})
            QCOMPARE(canvas->size(), QSize(surface[0], surface[1]));
    }

    // The odd last column and row belong to no canvas and show the white background.
    void oddSizeLeavesWhiteEdge()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QVERIFY(Fixture::setArea(QSize(801, 601)));
        const QImage shot = window->centralWidget()->grab().toImage();
        // The grab is scaled by the device pixel ratio, so dividing compares the size in logical
        // pixels.
        QCOMPARE(shot.size() / shot.devicePixelRatio(), QSize(801, 601));
        // With two 400-pixel columns covering x = 0..799, column 800 is the spare one. Row 600 is
        // the spare one below rows 0..599. Every twentieth pixel is sampled.
        for (int y = 0; y < 601; y += 20)
            QCOMPARE(shot.pixelColor(800, y), QColor(Qt::white));
        for (int x = 0; x < 801; x += 20)
            QCOMPARE(shot.pixelColor(x, 600), QColor(Qt::white));
    }

    // A pixel on the left edge of each view's cell is outline blue; the key quarter
    // holds the key's ink.
    void canvasesPaintTheirViewsAndTheKey()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QTRY_COMPARE(Toolkit::mainSize(), QSize(800, 600));
        const QImage shot = window->centralWidget()->grab().toImage();
        // Each point lies one border (xbord 40) in from a view quarter's left edge, halfway down
        // its row. Canvas1 starts at x = 0, Canvas2 at 400 and Canvas3 at 400 in the lower row,
        // giving the points at 40, 440 and 440.
        for (const QPoint& cellLeftEdge : {QPoint(40, 150), QPoint(440, 150), QPoint(440, 450)}) {
            const QColor c = shot.pixelColor(cellLeftEdge);
            // The thresholds accept antialiased shades of the outline blue. On failure the pixel's
            // rgb is printed in hex.
            QVERIFY2(c.blue() > 200 && c.red() < 160, qPrintable(QString::number(c.rgb(), 16)));
        }
        int inked = 0;
        // Samples every third pixel of the bottom-left key quarter, about 10,000 points. More than
        // 50 of them must be dark (lightness below 128).
        for (int y = 300; y < 600; y += 3)
            for (int x = 0; x < 400; x += 3)
                inked += shot.pixelColor(x, y).lightness() < 128;
        QVERIFY(inked > 50);
    }

    void viewCanvasClearsThenDrawsItsView_data()
    {
        QTest::addColumn<int>("canvas");
        QTest::addColumn<QString>("across");
        QTest::addColumn<QString>("down");
        QTest::newRow("Canvas1-ab") << 1 << "b" << "a";
        QTest::newRow("Canvas2-bc") << 2 << "c" << "b";
        QTest::newRow("Canvas3-ca") << 3 << "a" << "c";
    }

    void viewCanvasClearsThenDrawsItsView()
    {
        QFETCH(int, canvas);
        QFETCH(QString, across);
        QFETCH(QString, down);
        std::unique_ptr<Window1> window = Orbelle::start();
        // Records drawing calls on a 400 x 300 surface, the size of one quarter, so the clearing
        // rectangle can be checked exactly.
        RecordingGraphics g(400, 300);
        // Member pointers to the three view paints, indexed by canvas number minus one.
        const std::array paints{&Window1::Canvas1_Paint, &Window1::Canvas2_Paint, &Window1::Canvas3_Paint};
        ((*window).*paints[canvas - 1])(g);
        const auto& calls = g.calls();
        QVERIFY(!calls.empty());
        QCOMPARE(calls.front().kind, RecordingGraphics::Kind::FilledRectangle);
        QCOMPARE(calls.front().args, (std::vector<double>{0, 0, 400, 300}));
        QCOMPARE(calls.front().color, Module1::kWhite);
        QStringList texts;
        for (const auto& call : g.calls(RecordingGraphics::Kind::Text))
            texts << call.text;
        // Each view writes its two axis letters. In the ab view, for example, b runs across and a
        // runs down.
        QVERIFY(texts.contains(across));
        QVERIFY(texts.contains(down));
    }

    // A screen reader hears what each view shows, from the drawing itself: the mirror
    // normal to a at 1/4 is edge-on in ab and ca and parallel in bc, where its height is
    // written; a new element reaches the description with the next paint.
    void viewsDescribeThemselves()
    {
        Window1::setDescribesViews(true);  // as when a screen reader listens
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QTRY_COMPARE(Toolkit::mainSize(), QSize(800, 600));
        Module1::apply_command("m11");
        window->Refresh();
        // Only the three view canvases are described; the key canvas is not checked here.
        const std::array canvases{window->Canvas1(), window->Canvas2(), window->Canvas3()};
        for (Toolkit::Canvas* canvas : canvases)
            canvas->grab();
        QVERIFY(canvases[0]->accessibleDescription().startsWith(QStringLiteral("ab view")));
        QVERIFY(canvases[0]->accessibleDescription().contains(QStringLiteral("mirror plane normal to a at 1/4, seen edge-on")));
        QVERIFY(canvases[1]->accessibleDescription().contains(QStringLiteral("mirror plane normal to a at 1/4, seen parallel, labelled 1/4")));
        QVERIFY(canvases[2]->accessibleDescription().startsWith(QStringLiteral("ca view")));
        QVERIFY(!canvases[2]->accessibleDescription().contains(QStringLiteral("2-fold")));
        Module1::apply_command("r3000");
        canvases[2]->grab();
        QVERIFY(canvases[2]->accessibleDescription().contains(QStringLiteral("2-fold axis along c through 0, 0, in-page")));
        // The describing switch is static, so it is turned off again for the tests that follow.
        Window1::setDescribesViews(false);
    }

    // A view's pixels are kept between repaints; after an element, a preference or a
    // resize each canvas still shows exactly what drawing it afresh shows.
    void canvasesShowTheDiagramAsItIsNow()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QTRY_COMPARE(Toolkit::mainSize(), QSize(800, 600));
        const std::array canvases{window->Canvas1(), window->Canvas2(), window->Canvas3()};
        const std::array paints{&Window1::Canvas1_Paint, &Window1::Canvas2_Paint, &Window1::Canvas3_Paint};
        // Paints the view from scratch into a transparent image of the canvas's current size, in
        // the same format that shown converts to. QImage equality compares format as well as
        // pixels.
        auto fresh = [&](std::size_t k) {
            QImage image(canvases[k]->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            Module1::PainterGraphics g(painter);
            ((*window).*paints[k])(g);
            return image;
        };
        auto shown = [&](std::size_t k) {
            return canvases[k]->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        // The changes accumulate: each one runs on top of the previous ones, and each must alter
        // all three views.
        const std::vector<std::function<void()>> changes{
            [] { Module1::apply_command("m11"); },
            [] { Module1::apply_command("s3110"); },
            [] { Module1::linethickness = Module1::linethickness + 1; },
            [] { QVERIFY(Fixture::setArea(QSize(900, 640))); },
        };
        for (const auto& change : changes) {
            std::array<QImage, 3> before;
            for (std::size_t k = 0; k < 3; ++k)
                before[k] = shown(k);
            change();
            window->Refresh();
            for (std::size_t k = 0; k < 3; ++k) {
                const QImage now = shown(k);
                QCOMPARE(now, fresh(k));
                // Besides matching a fresh paint, the canvas must differ from its previous pixels.
                // This shows it was redrawn rather than kept.
                QVERIFY(now != before[k]);
            }
        }
        // Undoes the third change, because linethickness is shared with later tests.
        Module1::linethickness = Module1::linethickness - 1;
    }

    // W x H is the canvas area; the key keeps 1490:1070 and sits centred in a quarter.
    void keyPictureFitsItsQuarter_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<std::vector<double>>("box");  // x, y, w, h
        // 800x600: w = 400, h = 400*1070/1490 = 287.2 -> 287, below 300.
        QTest::newRow("default") << QSize(800, 600) << std::vector<double>{0, 6.5, 400, 287};
        // 1400x500 (wide): h = 700*1070/1490 = 502 > 250, so h = 250, w = 250*1490/1070 = 348.1 -> 348.
        QTest::newRow("wide-height-limited") << QSize(1400, 500) << std::vector<double>{176, 0, 348, 250};
        // 640x1000 (tall): w = 320, h = 320*1070/1490 = 229.8 -> 229, well below 500.
        QTest::newRow("tall-width-limited") << QSize(640, 1000) << std::vector<double>{0, 135.5, 320, 229};
    }

    void keyPictureFitsItsQuarter()
    {
        QFETCH(QSize, area);
        QFETCH(std::vector<double>, box);
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QVERIFY(Fixture::setArea(area));
        // The recording surface is one quarter of the area, the space Canvas4 gets in the
        // all-three layout.
        RecordingGraphics g(area.width() / 2.0, area.height() / 2.0);
        window->Canvas4_Paint(g);
        QCOMPARE(g.calls().size(), size_t(1));  // no clearing first
        const auto& picture = g.calls().front();
        QCOMPARE(picture.kind, RecordingGraphics::Kind::Picture);
        std::vector<double> expected = box;
        // The picture call's arguments are the destination box followed by the whole 1490 x 1070
        // source. The box is centred in its quarter: for the default, y = (300 - 287) / 2 = 6.5.
        // For wide, x = (700 - 348) / 2 = 176. For tall, y = (500 - 229) / 2 = 135.5.
        expected.insert(expected.end(), {0, 0, 1490, 1070});
        QCOMPARE(picture.args, expected);
    }

    void allThreeAtStartChangesNothing()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QTRY_COMPARE(Toolkit::mainSize(), QSize(800, 600));
        const Places before = visiblePlaces(*window);
        press(*window, Qt::Key_4);
        QCOMPARE(visiblePlaces(*window), before);
        QCOMPARE(layoutMarks(*window), (QList<bool>{false, false, false, true}));
        // The canvas width is still 400, so choosing the mode that is already active does not redo
        // the layout.
        QCOMPARE(Module1::canvaswidth, 400);
    }

    void contentSwitchesFlipTheirOwnMarks()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        // Ctrl+D toggles sym between 1 and 0 and moves the Windowsym mark with it. Each toggle
        // asks for one repaint, so two presses give two.
        press(*window, Qt::Key_D);
        QCOMPARE(Module1::sym, 0);
        QVERIFY(!window->Windowsym()->isChecked());
        press(*window, Qt::Key_D);
        QCOMPARE(Module1::sym, 1);
        QVERIFY(window->Windowsym()->isChecked());
        QCOMPARE(repaints.count(), 2);

        press(*window, Qt::Key_E);  // positions start on
        QCOMPARE(Module1::eqpos, 0);
        QVERIFY(!window->Windowequ()->isChecked());
        QCOMPARE(Module1::sym, 1);  // independent of each other
        press(*window, Qt::Key_D);
        QCOMPARE(Module1::sym, 0);
        QCOMPARE(Module1::eqpos, 0);
        // Two Ctrl+D presses and one Ctrl+E before this point, plus the Ctrl+D at 413, make four
        // toggles and four repaints.
        QCOMPARE(repaints.count(), 4);
    }

    // Menu titles and separators have no handler; choosing them changes nothing.
    void titlesAndSeparatorsDoNothing()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        const Places before = visiblePlaces(*window);
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        // FileMenu and WindowMenu are the menus' title actions, which share their menu's name.
        // UntitledItem resolves to the separator in File. None of these has a handler connected.
        for (QAction* item : {window->FileMenu(), window->UntitledItem(), window->UntitledMenu1(),
                              window->UntitledSeparator(), window->WindowMenu()})
            item->trigger();
        QCOMPARE(repaints.count(), 0);
        QCOMPARE(visiblePlaces(*window), before);
        QVERIFY(window->isVisible());
    }

    void everyWayOutEndsWithExitCodeZero_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("File-Quit-shortcut") << "ctrl+q";
        QTest::newRow("main-window-close-box") << "close";
        QTest::newRow("introduction-Quit-at-start") << "intro";
        QTest::newRow("About-box-Quit") << "about";
    }

    void everyWayOutEndsWithExitCodeZero()
    {
        QFETCH(QString, way);
        // The introduction-Quit way must find the introduction still open, so it skips pressing
        // OK.
        std::unique_ptr<Window1> window = way == QLatin1String("intro") ? Orbelle::start()
                                                                        : Fixture::startAndPressOK();
        // A raw pointer goes into the lambda because the unique_ptr cannot be copied into it. The
        // window outlives the call.
        Window1* w = window.get();
        QSignalSpy quits(&Toolkit::notifier(), &Toolkit::Signals::quitRequested);
        // Runs the given user action and returns the program's exit code. Each way must give 0.
        const int code = Fixture::exitCodeAfter([w, way] {
            if (way == QLatin1String("ctrl+q")) {
                QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
            } else if (way == QLatin1String("close")) {
                w->close();
            } else {
                // Choosing About brings back a WindowIntro. Its PushButton2 is the same button the
                // introduction path clicks to quit.
                if (way == QLatin1String("about"))
                    w->FileAbout()->trigger();
                Toolkit::existing<WindowIntro>()->PushButton2()->click();
            }
        });
        QCOMPARE(code, 0);
        // Each way out must ask to quit exactly once.
        QCOMPARE(quits.count(), 1);
    }
};

QTEST_MAIN(TestWindow1)
#include "test_window1.moc"
