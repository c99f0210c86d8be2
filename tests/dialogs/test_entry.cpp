// The Symmetry and File menu commands around the chains: New, the cell switches, Undo,
// chains broken off, and a second element started while a chain is open.
#include "dialog_driver.h"

#include <QAction>

namespace {

using Driver::Answerer;

// An unsaved diagram: Save… keeps it before it goes.
const QStringList kEraseQuestion{"Start a new diagram?", "This diagram has not been saved.", "Erase", "Save…", "Cancel"};
// The crystal system, not the lattice type (P, C, I, F), is what changes.
const QStringList kCellQuestion{"Changing the crystal system requires starting over.", "This diagram has not been saved.", "Erase", "Save…",
                                "Cancel"};

// Enters a finished element as loading a group does, repaint included.
void enter(const QString& command)
{
    const std::string error = Module1::apply_command(command.toStdString());
    QVERIFY2(error.empty(), error.c_str());
    Toolkit::requestRepaint();
}

// A chain to break off, with a choice made in each of its windows.
struct Chain {
    const char* row;
    bool monoclinic;
    Qt::Key key;
    QStringList steps;
};

const Chain kChains[] = {
    {"mirror", false, Qt::Key_M, {"Line c", "Plane 1/4"}},
    {"glide", false, Qt::Key_G, {"Line b", "Plane 1/4", "Glide n"}},
    {"rotation", false, Qt::Key_R, {"Line c", "Point x=1/4 y=1/2"}},
    {"screw", false, Qt::Key_T, {"Line a", "Point y=1/4"}},
    {"inversion", false, Qt::Key_I, {"Point x=1/2 z=1/4"}},
    {"centering", false, Qt::Key_L, {"Center F"}},
    // In a monoclinic cell the menu step itself writes the axis field.
    {"mono-glide", true, Qt::Key_G, {"Plane 1/2", "Glide c"}},
    {"mono-screw", true, Qt::Key_T, {"Point x=1/4"}},
    {"mono-centering", true, Qt::Key_L, {"Center C"}},
};

const QStringList kWaysOut{"close box", "Escape", "Cancel", "Return on Cancel"};

QString windowOf(const QString& step)
{
    return step.section(QLatin1Char(' '), 0, 0);
}

QList<bool> cellMarks(Window1& window)
{
    return {window.SymmetryMonoclinic()->isChecked(), window.SymmetryOrthorhombic()->isChecked()};
}

}  // namespace

class TestDialogEntry : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        window_ = Fixture::startAndPressOK();
        // A general position of the user's, which erasing must keep.
        QVERIFY(Module1::set_general(0.3f, 0.2f, 0.15f));
    }
    void cleanup()
    {
        window_.reset();
        Toolkit::setChoiceSeam(nullptr);
    }

    void fileNew_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("erased");
        QTest::newRow("Erase") << 1 << true;
        QTest::newRow("Cancel") << 3 << false;
        QTest::newRow("dismissed") << 0 << false;
    }

    void fileNew()
    {
        QFETCH(int, answer);
        QFETCH(bool, erased);
        window_->SymmetryMonoclinic()->trigger();
        enter("m21");
        enter("L3");
        const QStringList positions = EngineTesting::positions();
        Answerer answerer(answer);
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        Driver::shortcut(window_.get(), Qt::Key_N);
        QCOMPARE(answerer.asked, QList<QStringList>{kEraseQuestion});
        QCOMPARE(repaints.count(), erased ? 1 : 0);
        QCOMPARE(EngineTesting::commands(), erased ? QStringList() : (QStringList{"m21", "L3"}));
        QCOMPARE(Module1::nsym, erased ? 1 : 3);
        QCOMPARE(EngineTesting::positions(),
                 erased ? QStringList{"0.3000 0.2000 0.1500 +1"} : positions);
        // The lattice type stays with New.
        QVERIFY(Module1::is_monoclinic());
        QCOMPARE(cellMarks(*window_), (QList<bool>{true, false}));
    }

    void cellSwitch_data()
    {
        QTest::addColumn<bool>("toMonoclinic");
        QTest::addColumn<QString>("command");  // entered first in the other cell, or none
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("switches");
        QTest::newRow("mono-fresh-no-question") << true << "" << 1 << false << true;
        QTest::newRow("mono-with-operations-Erase") << true << "m10" << 1 << true << true;
        QTest::newRow("mono-with-operations-Cancel") << true << "m10" << 3 << true << false;
        QTest::newRow("mono-with-operations-dismissed") << true << "m10" << 0 << true << false;
        QTest::newRow("ortho-fresh-no-question") << false << "" << 1 << false << true;
        QTest::newRow("ortho-with-operations-Erase") << false << "L3" << 1 << true << true;
        QTest::newRow("ortho-with-operations-Cancel") << false << "L3" << 3 << true << false;
        // The P centring adds no operation, but it is an entered command all the same.
        QTest::newRow("mono-with-P-centring-Cancel") << true << "L0" << 3 << true << false;
    }

    void cellSwitch()
    {
        QFETCH(bool, toMonoclinic);
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(bool, asks);
        QFETCH(bool, switches);
        if (!toMonoclinic)
            window_->SymmetryMonoclinic()->trigger();
        if (!command.isEmpty())
            enter(command);
        const QStringList commands = EngineTesting::commands();
        const Module1::Integer operations = Module1::nsym;
        Answerer answerer(answer);
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);

        (toMonoclinic ? window_->SymmetryMonoclinic() : window_->SymmetryOrthorhombic())->trigger();

        QCOMPARE(answerer.asked, asks ? QList<QStringList>{kCellQuestion} : QList<QStringList>());
        QCOMPARE(repaints.count(), 1);  // in every case
        const bool mono = switches ? toMonoclinic : !toMonoclinic;
        QCOMPARE(Module1::is_monoclinic(), mono);
        QCOMPARE(Module1::aa, mono ? 0.05f : 0.0f);
        QCOMPARE(cellMarks(*window_), (QList<bool>{mono, !mono}));
        QCOMPARE(EngineTesting::commands(), switches ? QStringList() : commands);
        QCOMPARE(Module1::nsym, switches ? 1 : operations);
        QCOMPARE(Module1::pos(1, 1), 0.3f);
    }

    void sameCellAgainChangesNothing()
    {
        window_->SymmetryMonoclinic()->trigger();
        enter("m21");
        Answerer answerer(1);
        window_->SymmetryMonoclinic()->trigger();
        QCOMPARE(answerer.asked.size(), 0);
        QCOMPARE(EngineTesting::commands(), QStringList{"m21"});
        QCOMPARE(cellMarks(*window_), (QList<bool>{true, false}));
    }

    // A chain broken off leaves no operation behind, so nothing is asked.
    void brokenOffChainsAloneAreErasedSilently()
    {
        Driver::shortcut(window_.get(), Qt::Key_M);
        Toolkit::existing<WindowLine>()->close();
        Answerer answerer(3);
        window_->SymmetryMonoclinic()->trigger();
        QCOMPARE(answerer.asked.size(), 0);
        QVERIFY(Module1::is_monoclinic());
        QCOMPARE(Module1::nc, 0);
    }

    // A chain open while the cell changes was asked for the other cell; it closes, and the
    // next centering offers only P and C.
    void cellChangeClosesAnOpenChain()
    {
        Driver::shortcut(window_.get(), Qt::Key_L);
        QVERIFY(Driver::click(Toolkit::existing<WindowCenter>()->RadioButton(6)));
        window_->SymmetryMonoclinic()->trigger();
        Driver::settle();
        QCOMPARE(Driver::openDialogs(), QStringList());
        Driver::shortcut(window_.get(), Qt::Key_L);
        QCOMPARE(Driver::describe(Toolkit::existing<WindowCenter>()),
                 QStringLiteral("Select Centering | Which type of lattice centering? | Centering: *P A C I"));
        QVERIFY(Driver::step("Center C").isEmpty());
        QCOMPARE(EngineTesting::commands(), QStringList{"L3"});
    }

    // The beep means "nothing to undo" (the first version was silent here and beeped on
    // every real undo).
    void undoOnAnEmptyListOnlyBeeps()
    {
        QSignalSpy beeps(&Toolkit::notifier(), &Toolkit::Signals::beeped);
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        const QStringList positions = EngineTesting::positions();
        Driver::shortcut(window_.get(), Qt::Key_Z);
        QCOMPARE(beeps.count(), 1);
        QCOMPARE(repaints.count(), 0);
        QCOMPARE(Module1::nc, 0);
        QCOMPARE(Module1::nsym, 1);
        QCOMPARE(EngineTesting::positions(), positions);
    }

    void undoRemovesTheLastCommand_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<int>("nsymAfter");
        QTest::addColumn<QString>("prevAfter");
        QTest::newRow("mirror") << QStringList{"L4", "m10"} << 2 << "I";
        QTest::newRow("F-takes-two") << QStringList{"m10", "L5"} << 2 << "P";
        QTest::newRow("C") << QStringList{"L3"} << 1 << "P";
    }

    void undoRemovesTheLastCommand()
    {
        QFETCH(QStringList, commands);
        QFETCH(int, nsymAfter);
        QFETCH(QString, prevAfter);
        for (const QString& c : commands)
            enter(c);
        QSignalSpy beeps(&Toolkit::notifier(), &Toolkit::Signals::beeped);
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        Driver::shortcut(window_.get(), Qt::Key_Z);
        QCOMPARE(beeps.count(), 0);  // something was undone: no beep
        QCOMPARE(repaints.count(), 1);
        QCOMPARE(EngineTesting::commands(), commands.mid(0, commands.size() - 1));
        QCOMPARE(Module1::nsym, nsymAfter);
        QCOMPARE(QString::fromStdString(Module1::prev), prevAfter);
        // Positions are recomputed from the general position under what is left.
        const QStringList left = EngineTesting::positions();
        Module1::startup(800, 600);
        QVERIFY(Module1::set_general(0.3f, 0.2f, 0.15f));
        for (const QString& c : commands.mid(0, commands.size() - 1))
            enter(c);
        QCOMPARE(left, EngineTesting::positions());
    }

    void breakingOffLeavesNoTrace_data()
    {
        QTest::addColumn<const Chain*>("chain");
        QTest::addColumn<int>("at");  // the step whose window is left
        QTest::addColumn<QString>("way");
        for (const Chain& chain : kChains)
            for (int at = 0; at < chain.steps.size(); ++at)
                for (const QString& way : kWaysOut)
                    QTest::addRow("%s-at-%s-%s", chain.row, qPrintable(windowOf(chain.steps[at])),
                                  qPrintable(way)) << &chain << at << way;
    }

    // Left at any window, by any way but OK, an element is gone at once: the diagram, its
    // drawing and the status line are those of before it was started, after one repaint,
    // and the next Undo takes the element finished before it.
    void breakingOffLeavesNoTrace()
    {
        QFETCH(const Chain*, chain);
        QFETCH(int, at);
        QFETCH(QString, way);
        if (chain->monoclinic)
            window_->SymmetryMonoclinic()->trigger();
        enter(chain->monoclinic ? "L3" : "L1");
        const Driver::Diagram first = Driver::Diagram::now();
        enter(chain->monoclinic ? "g212" : "r3110");
        const Driver::Diagram before = Driver::Diagram::now();
        const QString registers = Driver::registers();

        Driver::shortcut(window_.get(), chain->key);
        for (int i = 0; i < at; ++i)
            QVERIFY(Driver::step(chain->steps[i]).isEmpty());
        QVERIFY(Driver::choose(chain->steps[at]).isEmpty());
        const QString kind = windowOf(chain->steps[at]);
        QCOMPARE(Driver::openDialogs(), QStringList{kind});
        QCOMPARE(Module1::nc, before.commands.size() + 1);
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);

        Driver::leave(Driver::dialog(kind), way);
        Driver::settle();
        QCOMPARE(Driver::openDialogs(), QStringList());
        QCOMPARE(repaints.count(), 1);
        const QString left = Driver::Diagram::now().differenceFrom(before);
        QVERIFY2(left.isEmpty(), qPrintable(left));
        QCOMPARE(Driver::registers(), registers);

        QSignalSpy beeps(&Toolkit::notifier(), &Toolkit::Signals::beeped);
        Driver::shortcut(window_.get(), Qt::Key_Z);
        QCOMPARE(beeps.count(), 0);
        const QString undone = Driver::Diagram::now().differenceFrom(first);
        QVERIFY2(undone.isEmpty(), qPrintable(undone));
    }

    // A mirror broken off at "Select Plane", then a 2-fold axis along c: the views and the
    // status line show the axis alone, and Undo leaves the empty diagram.
    void brokenOffMirrorThenRotation()
    {
        Toolkit::requestRepaint();
        const Driver::Diagram empty = Driver::Diagram::now();
        enter("r3000");
        const Driver::Diagram rotation = Driver::Diagram::now();
        QVERIFY(Module1::undo());
        Toolkit::requestRepaint();
        QVERIFY(Driver::Diagram::now().differenceFrom(empty).isEmpty());

        Driver::shortcut(window_.get(), Qt::Key_M);
        QVERIFY(Driver::step("Line a").isEmpty());
        QCOMPARE(EngineTesting::commands(), QStringList{"m1"});
        QTest::keyClick(Toolkit::existing<WindowPlane>(), Qt::Key_Escape);
        Driver::shortcut(window_.get(), Qt::Key_R);
        QVERIFY(Driver::step("Line c").isEmpty());
        QVERIFY(Driver::step("Point").isEmpty());
        const QString shown = Driver::Diagram::now().differenceFrom(rotation);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));

        Driver::shortcut(window_.get(), Qt::Key_Z);
        const QString undone = Driver::Diagram::now().differenceFrom(empty);
        QVERIFY2(undone.isEmpty(), qPrintable(undone));
    }

    // Undo while a chain is open takes the element being entered, window and all; the
    // next Undo takes the element finished before it.
    void undoWhileAChainIsOpen()
    {
        enter("m10");
        const Driver::Diagram mirror = Driver::Diagram::now();
        Driver::shortcut(window_.get(), Qt::Key_G);
        QVERIFY(Driver::step("Line a").isEmpty());
        QCOMPARE(EngineTesting::commands(), (QStringList{"m10", "g1"}));
        QSignalSpy beeps(&Toolkit::notifier(), &Toolkit::Signals::beeped);
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);

        Driver::shortcut(window_.get(), Qt::Key_Z);
        QCOMPARE(beeps.count(), 0);
        QCOMPARE(repaints.count(), 1);
        QCOMPARE(Driver::openDialogs(), QStringList());
        const QString left = Driver::Diagram::now().differenceFrom(mirror);
        QVERIFY2(left.isEmpty(), qPrintable(left));

        Driver::shortcut(window_.get(), Qt::Key_Z);
        QCOMPARE(EngineTesting::commands(), QStringList());
        QCOMPARE(Module1::nsym, 1);
    }

    // "Mirror", then "Rotation" before OK: the mirror is abandoned, and the axis window
    // opens afresh for the rotation.
    void secondElementWhileAChainIsOpen()
    {
        Driver::shortcut(window_.get(), Qt::Key_M);
        QPointer<WindowLine> mirrorLine = Toolkit::existing<WindowLine>();
        QVERIFY(Driver::click(mirrorLine->Radiobutton2()));
        QCOMPARE(Driver::describe(mirrorLine),
                 "Select Axis | Which axis is normal to the mirror plane? | Mirror: a *b c");

        Driver::shortcut(window_.get(), Qt::Key_R);
        QCOMPARE(EngineTesting::commands(), QStringList{"r"});
        QVERIFY(mirrorLine.isNull());
        QCOMPARE(Driver::openDialogs(), QStringList{"Line"});
        auto* line = Toolkit::existing<WindowLine>();
        QCOMPARE(Driver::describe(line),
                 "Select Axis | What axis is parallel to the rotation axis? | Rotation: *a b c");
        QVERIFY(Driver::step("Line b").isEmpty());
        QVERIFY(Driver::step("Point x=1/2 z=1/4").isEmpty());
        QCOMPARE(EngineTesting::commands(), QStringList{"r2201"});
        QCOMPARE(Driver::operationsAfter(1), QStringList{"-1 1 -1 | 1 0 0.5 | 1"});
    }

    // A window of an element abandoned for another closes with it and must not take the
    // newer element along.
    void laterElementSurvivesTheEarlierWindow()
    {
        enter("m10");
        Driver::shortcut(window_.get(), Qt::Key_G);
        QVERIFY(Driver::step("Line a").isEmpty());
        QPointer<WindowPlane> plane = Toolkit::existing<WindowPlane>();
        Driver::shortcut(window_.get(), Qt::Key_I);
        QVERIFY(plane.isNull());
        QCOMPARE(EngineTesting::commands(), (QStringList{"m10", "i0"}));
        QCOMPARE(Driver::openDialogs(), QStringList{"Point"});
        QVERIFY(Driver::step("Point x=1/4").isEmpty());
        QCOMPARE(EngineTesting::commands(), (QStringList{"m10", "i0100"}));
    }

    // The chain windows are not modal, so the menus' keys work from inside them too.
    void menuKeysWorkWhileAChainWindowIsActive()
    {
        Driver::shortcut(window_.get(), Qt::Key_M);
        QPointer<WindowLine> line = Toolkit::existing<WindowLine>();
        QVERIFY(QTest::qWaitForWindowActive(line));
        const Module1::Integer shown = Module1::eqpos;
        QTest::keyClick(line, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(Module1::eqpos, 1 - shown);
        QTest::keyClick(line, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(EngineTesting::commands(), QStringList{"r"});
    }

    void replacingTheDiagramClosesTheElementWindows_data()
    {
        QTest::addColumn<QString>("by");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("New-Erase") << "New" << 1 << true;
        QTest::newRow("New-Cancel") << "New" << 3 << false;
        QTest::newRow("New-dismissed") << "New" << 0 << false;
        // No operation yet: the cell item clears without asking .
        QTest::newRow("same-cell") << "same-cell" << 1 << true;
        QTest::newRow("other-cell") << "other-cell" << 1 << true;
    }

    // New, or a cell item, empties the diagram; the window asking for the element being
    // entered goes with it (New left it open, and its OK then did nothing).
    // A question answered "Cancel" keeps both.
    void replacingTheDiagramClosesTheElementWindows()
    {
        QFETCH(QString, by);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        Driver::shortcut(window_.get(), Qt::Key_G);
        QVERIFY(Driver::step("Line b").isEmpty());
        QCOMPARE(Driver::openDialogs(), QStringList{"Plane"});
        Answerer answerer(answer);
        if (by == QLatin1String("New"))
            Driver::shortcut(window_.get(), Qt::Key_N);
        else if (by == QLatin1String("same-cell"))
            window_->SymmetryOrthorhombic()->trigger();
        else
            window_->SymmetryMonoclinic()->trigger();
        Driver::settle();
        QCOMPARE(Driver::openDialogs(), replaced ? QStringList() : QStringList{"Plane"});
        QCOMPARE(EngineTesting::commands(), replaced ? QStringList() : QStringList{"g2"});
        if (!replaced) {
            QVERIFY(Driver::step("Plane 1/4").isEmpty());
            QVERIFY(Driver::step("Glide c").isEmpty());
            QCOMPARE(EngineTesting::commands(), QStringList{"g212"});
            return;
        }
        // The next element starts afresh and is not disturbed by anything left behind.
        enter(by == QLatin1String("other-cell") ? "m21" : "m10");
        const Driver::Diagram before = Driver::Diagram::now();
        Driver::settle();
        const QString changed = Driver::Diagram::now().differenceFrom(before);
        QVERIFY2(changed.isEmpty(), qPrintable(changed));
    }

    // Centering A, a mirror, then C: one centering command is left, at the end, and the
    // operations are those of the mirror and C.
    void newCenteringReplacesTheEarlierOne()
    {
        Driver::shortcut(window_.get(), Qt::Key_L);
        QVERIFY(Driver::step("Center A").isEmpty());
        Driver::shortcut(window_.get(), Qt::Key_M);
        QVERIFY(Driver::step("Line a").isEmpty());
        QVERIFY(Driver::step("Plane 0").isEmpty());
        QCOMPARE(EngineTesting::commands(), (QStringList{"L1", "m10"}));
        Driver::shortcut(window_.get(), Qt::Key_L);
        QCOMPARE(Driver::describe(Toolkit::existing<WindowCenter>()),
                 "Select Centering | Which type of lattice centering? | Centering: P *A B C I F");
        QVERIFY(Driver::step("Center C").isEmpty());
        QCOMPARE(EngineTesting::commands(), (QStringList{"m10", "L3"}));
        QCOMPARE(Driver::operationsAfter(1),
                 (QStringList{"-1 1 1 | 0 0 0 | -1", "1 1 1 | 0.5 0.5 0 | 1"}));
        QCOMPARE(QString::fromStdString(Module1::prev), QStringLiteral("C"));
    }

private:
    std::unique_ptr<Window1> window_;
};

QTEST_MAIN(TestDialogEntry)
#include "test_entry.moc"
