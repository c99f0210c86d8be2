// Window1's space-group additions driven as the user drives them: the status line under
// the views, the canvas area it must leave alone, and "all symmetry elements".
#include "../ui/startup_fixture.h"

#include "render/allelements.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>

namespace {

void press(Window1& window, Qt::Key key)
{
    QTest::keyClick(&window, key, Qt::ControlModifier);
}

// "all symmetry elements": Ctrl+Shift+D, beside "symmetry elements" (taken off
// Ctrl+A, "select all" on every desktop).
void pressAllElements(Window1& window)
{
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
}

using Fixture::enter;

// Whether any pixel of the canvas's row y, between x0 and x1, is dark.
bool inkInRow(const QImage& image, int y, int x0, int x1)
{
    for (int x = x0; x <= x1; ++x)
        for (int dy = -1; dy <= 1; ++dy)
            if (qGray(image.pixel(x, y + dy)) < 128)
                return true;
    return false;
}

}  // namespace

class TestGroupsWindow1 : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Toolkit::setChoiceSeam(nullptr); }

    void statusLineAtStartNamesTheTrivialGroup()
    {
        Module1::startup(800, 600);
        Module1::apply_command("m10");  // left from an earlier diagram
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QVERIFY(window->StatusLine()->isVisible());
        QCOMPARE(window->StatusLine()->text(), QStringLiteral("P1 (No. 1)"));
    }

    // Expected names from the Tables: a b glide normal to a and an n glide normal to b,
    // both at 1/4, with a mirror normal to c at 1/4 are Pnma in the axes P b n m; without
    // the mirror their product is a 2₁ along c, P b n 2₁, a setting of Pna2₁ (No. 33).
    void statusLineFollowsEveryChange()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QLabel* status = window->StatusLine();
        enter({"g111", "g213", "m31"});
        QCOMPARE(status->text(), QStringLiteral("Pnma (No. 62), setting P b n m"));

        press(*window, Qt::Key_Z);  // Undo
        QCOMPARE(status->text(), QStringLiteral("Pna2₁ (No. 33), setting P b n 2₁"));

        QList<Toolkit::ChoiceRequest> asked;
        Toolkit::setChoiceSeam([&](const Toolkit::ChoiceRequest& r) {
            asked << r;
            return Module1::Integer(1);
        });
        press(*window, Qt::Key_N);  // New, answered "Erase"
        QCOMPARE(asked.size(), 1);
        QCOMPARE(status->text(), QStringLiteral("P1 (No. 1)"));

        enter({"L3"});
        QCOMPARE(status->text(), QStringLiteral("P1 (No. 1), setting C 1"));
        window->SymmetryMonoclinic()->trigger();  // erases, after asking
        QCOMPARE(asked.size(), 2);
        QCOMPARE(status->text(), QStringLiteral("P1 (No. 1)"));
        // A 2₁ along b through (0, y, 1/4) and a centre at the origin: their product
        // x, -y+1/2, z+1/2 is a c glide, and the group P2₁/c.
        enter({"s2001", "i0000"});
        QCOMPARE(status->text(), QStringLiteral("P2₁/c (No. 14)"));
        window->SymmetryOrthorhombic()->trigger();
        QCOMPARE(status->text(), QStringLiteral("P1 (No. 1)"));
    }

    // The status line sits below the canvas area, which keeps the sizes the layout
    // rules give it: 800 x 600 at start, so four 400 x 300 views.
    void canvasAreaIsTheWholeAreaAboveTheStatusLine()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QTRY_COMPARE(Toolkit::mainSize(), QSize(800, 600));
        QCOMPARE(window->Canvas3()->geometry(), QRect(400, 300, 400, 300));
        QCOMPARE(Module1::canvaswidth, 400);
        QCOMPARE(Module1::canvasheight, 300);
        QStatusBar* bar = window->statusBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->geometry().top() > window->centralWidget()->geometry().bottom());

        // A symbol with subscripts and bars must not change the area.
        enter({"s2001", "i0000"});
        QVERIFY(window->StatusLine()->text().contains(QStringLiteral("₁")));
        QCoreApplication::processEvents();
        QCOMPARE(Toolkit::mainSize(), QSize(800, 600));

        QVERIFY(Fixture::setArea(QSize(1000, 700)));
        QCOMPARE(window->Canvas3()->geometry(), QRect(500, 350, 500, 350));
        QVERIFY(bar->geometry().top() > window->centralWidget()->geometry().bottom());
    }

    void allElementsItemIsOffAtStartAndFlips()
    {
        Module1::allelements = 1;  // left from an earlier run of the start-up
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QCOMPARE(Module1::allelements, 0);
        QVERIFY(window->Windowall()->isCheckable());
        QVERIFY(!window->Windowall()->isChecked());

        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        pressAllElements(*window);
        QCOMPARE(Module1::allelements, 1);
        QVERIFY(window->Windowall()->isChecked());
        QCOMPARE(repaints.count(), 1);
        pressAllElements(*window);
        QCOMPARE(Module1::allelements, 0);
        QVERIFY(!window->Windowall()->isChecked());
        QCOMPARE(repaints.count(), 2);
        // The other switches are their own.
        QCOMPARE(Module1::sym, 1);
        QCOMPARE(Module1::eqpos, 1);
    }

    // Cmcm's b glide normal to a at x = 1/4 is generated, not entered: on screen it is a
    // dashed line across the ab view at yh(1/4) = 90 only with the switch on.
    void allElementsShowOnScreen()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QTRY_COMPARE(Toolkit::mainSize(), QSize(800, 600));
        enter({"m10", "g202", "m31", "L3"});
        const QImage off = window->Canvas1()->grab().toImage();
        pressAllElements(*window);
        const QImage on = window->Canvas1()->grab().toImage();
        pressAllElements(*window);
        // Between the entered c glides at x = 40 and x = 200.
        QVERIFY(!inkInRow(off, 90, 60, 180));
        QVERIFY(inkInRow(on, 90, 60, 180));
        QCOMPARE(window->Canvas1()->grab().toImage(), off);
    }
};

QTEST_MAIN(TestGroupsWindow1)
#include "test_groups_window1.moc"
