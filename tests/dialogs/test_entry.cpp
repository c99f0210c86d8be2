// The Symmetry and File menu commands around the chains: New, the cell switches, Undo,
// broken-off chains, and a second element started while a chain is open.
#include "dialog_driver.h"

#include <QAction>

namespace {

// Answers the confirmation question for the user and remembers what was asked.
struct Answerer {
    explicit Answerer(Module1::Integer answer)
    {
        Toolkit::setChoiceSeam([this, answer](const Toolkit::ChoiceRequest& request) {
            asked << QStringList{request.message, request.explanation, request.actionCaption,
                                 request.alternateCaption, request.cancelCaption};
            return answer;
        });
    }
    ~Answerer() { Toolkit::setChoiceSeam(nullptr); }
    QList<QStringList> asked;
};

const QStringList kEraseQuestion{"Start a new diagram?", "", "Erase", "", "Cancel"};
const QStringList kCellQuestion{"Changing lattice types requires starting over.", "", "Erase", "",
                                "Cancel"};

void enter(const QString& command)
{
    const std::string error = Module1::apply_command(command.toStdString());
    QVERIFY2(error.empty(), error.c_str());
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
        QCOMPARE(Module1::nsym, switches ? 1 : 2);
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

    // Only broken-off chains, which added no operation: erased without a question.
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
                 QStringLiteral("Select Centering | Which type of lattice centering? | Centering: *P C"));
        QVERIFY(Driver::step("Center C").isEmpty());
        QCOMPARE(EngineTesting::commands(), QStringList{"L3"});
    }

    void undoOnAnEmptyListDoesNothing()
    {
        QSignalSpy beeps(&Toolkit::notifier(), &Toolkit::Signals::beeped);
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        const QStringList positions = EngineTesting::positions();
        Driver::shortcut(window_.get(), Qt::Key_Z);
        QCOMPARE(beeps.count(), 0);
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
        QCOMPARE(beeps.count(), 1);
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

    void closeBoxLeavesTheCommandShortened_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("closed");
        QTest::addColumn<QString>("shortened");
        QTest::newRow("mirror-at-axis") << int(Qt::Key_M) << QStringList{} << "Line" << "m";
        QTest::newRow("glide-at-plane") << int(Qt::Key_G) << QStringList{"Line b"} << "Plane" << "g2";
        QTest::newRow("glide-at-direction") << int(Qt::Key_G) << QStringList{"Line a", "Plane 1/4"}
                                            << "Glide" << "g11";
        QTest::newRow("rotation-at-point") << int(Qt::Key_R) << QStringList{"Line c"} << "Point" << "r3";
        QTest::newRow("inversion") << int(Qt::Key_I) << QStringList{} << "Point" << "i0";
        QTest::newRow("centering") << int(Qt::Key_L) << QStringList{} << "Center" << "L";
    }

    // Broken off after a complete mirror: no operation added, no repaint; Undo then
    // takes the shortened command and leaves the mirror's operation in place.
    void closeBoxLeavesTheCommandShortened()
    {
        QFETCH(int, key);
        QFETCH(QStringList, steps);
        QFETCH(QString, closed);
        QFETCH(QString, shortened);
        enter("m10");
        const QStringList operations = EngineTesting::operations();
        const QStringList positions = EngineTesting::positions();
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        Driver::shortcut(window_.get(), Qt::Key(key));
        for (const QString& s : steps)
            QVERIFY(Driver::step(s).isEmpty());
        QWidget* w = Driver::dialog(closed);
        QVERIFY(w != nullptr && w->isVisible());
        QVERIFY(w->close());
        Driver::settle();
        QCOMPARE(Driver::openDialogs(), QStringList());
        QCOMPARE(EngineTesting::commands(), (QStringList{"m10", shortened}));
        QCOMPARE(EngineTesting::operations(), operations);
        QCOMPARE(repaints.count(), 0);

        QSignalSpy beeps(&Toolkit::notifier(), &Toolkit::Signals::beeped);
        Driver::shortcut(window_.get(), Qt::Key_Z);
        QCOMPARE(beeps.count(), 1);
        QCOMPARE(repaints.count(), 1);
        QCOMPARE(EngineTesting::commands(), QStringList{"m10"});
        QCOMPARE(EngineTesting::operations(), operations);
        QCOMPARE(EngineTesting::positions(), positions);
    }

    // Escape is the close box too.
    void escapeBreaksTheChainOff()
    {
        Driver::shortcut(window_.get(), Qt::Key_R);
        auto* line = Toolkit::existing<WindowLine>();
        QTest::keyClick(line, Qt::Key_Escape);
        QVERIFY(!line->isVisible());
        QCOMPARE(EngineTesting::commands(), QStringList{"r"});
    }

    // "Mirror", then "Rotation" before OK: the axis window comes to the front as it was,
    // and its OK extends the newer command.
    void secondElementWhileAChainIsOpen()
    {
        Driver::shortcut(window_.get(), Qt::Key_M);
        QPointer<WindowLine> line = Toolkit::existing<WindowLine>();
        QVERIFY(Driver::click(line->Radiobutton2()));
        const QString shown = Driver::describe(line);
        QCOMPARE(shown, "Select Axis | Which axis is normal to the mirror plane? | Mirror: a *b c");

        Driver::shortcut(window_.get(), Qt::Key_R);
        QCOMPARE(EngineTesting::commands(), (QStringList{"m", "r"}));
        QCOMPARE(Toolkit::existing<WindowLine>(), line.data());
        QVERIFY(line->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(line));
        QCOMPARE(Driver::describe(line), shown);

        Driver::pressReturn(line);
        QCOMPARE(EngineTesting::commands(), (QStringList{"m", "r2"}));
        QCOMPARE(Driver::describe(Toolkit::existing<WindowPoint>()),
                 "Select Point | What are the fractional coordinates in ac plane | for the "
                 "intersection of the axis? | x =: *0 1/4 1/2 | z =: *0 1/4 1/2");
        QVERIFY(Driver::step("Point x=1/2 z=1/4").isEmpty());
        QCOMPARE(EngineTesting::commands(), (QStringList{"m", "r2201"}));
        QCOMPARE(Driver::operationsAfter(1), QStringList{"-1 1 -1 | 1 0 0.5 | 1"});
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
        QCOMPARE(EngineTesting::commands(), (QStringList{"m", "r"}));
    }

    // An OK whose step no longer fits the last command closes without changing anything.
    void staleWindowClosesWithoutChange()
    {
        Driver::shortcut(window_.get(), Qt::Key_G);
        QVERIFY(Driver::step("Line a").isEmpty());
        Driver::shortcut(window_.get(), Qt::Key_I);  // Select Plane stays open for "g1"
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        auto* plane = Toolkit::existing<WindowPlane>();
        QVERIFY(plane != nullptr && plane->isVisible());
        Driver::pressReturn(plane);
        QVERIFY(!plane->isVisible());
        QCOMPARE(EngineTesting::commands(), (QStringList{"g1", "i0"}));
        QCOMPARE(repaints.count(), 0);
        Driver::settle();
        QCOMPARE(Driver::openDialogs(), QStringList{"Point"});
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
