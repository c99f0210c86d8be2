// Whole element chains through the real dialogs: the command after every step, the
// registers, the operations added and the one repaint at the end.
#include "dialog_driver.h"

namespace {

// Expected operations are "d1 d2 d3 | t1 t2 t3 | hand", worked out by hand from the
// rotation parts and translations of each element (a place in quarters gives twice
// itself as translation: 1/4 gives 1/2, 1/2 gives 1).
struct Chain {
    const char* row;
    bool monoclinic;
    Qt::Key key;
    QStringList steps;
    QStringList commands;  // comm(1) after the menu step, then after each dialog step
    QStringList operations;
    const char* registers;
    const char* centring = nullptr;  // entered first, as a d glide needs
};

const Chain kChains[] = {
    {"mirror-a-at-0", false, Qt::Key_M, {"Line a", "Plane 0"}, {"m", "m1", "m10"},
     {"-1 1 1 | 0 0 0 | -1"}, "req=Mirror mirror=1 glide=0 axis=1 screw=0 intersect=0 cent=0 prev=P"},
    {"mirror-a-at-quarter", false, Qt::Key_M, {"Line a", "Plane 1/4"}, {"m", "m1", "m11"},
     {"-1 1 1 | 0.5 0 0 | -1"}, "req=Mirror mirror=1 glide=0 axis=1 screw=0 intersect=1 cent=0 prev=P"},
    {"mirror-c-at-half", false, Qt::Key_M, {"Line c", "Plane 1/2"}, {"m", "m3", "m32"},
     {"1 1 -1 | 0 0 1 | -1"}, "req=Mirror mirror=1 glide=0 axis=3 screw=0 intersect=2 cent=0 prev=P"},
    {"n-glide-b-at-quarter", false, Qt::Key_G, {"Line b", "Plane 1/4", "Glide n"},
     {"g", "g2", "g21", "g213"}, {"1 -1 1 | 0.5 0.5 0.5 | -1"},
     "req=Glide mirror=0 glide=3 axis=2 screw=0 intersect=1 cent=0 prev=P"},
    {"b-glide-c-at-half", false, Qt::Key_G, {"Line c", "Plane 1/2", "Glide b"},
     {"g", "g3", "g32", "g322"}, {"1 1 -1 | 0 0.5 1 | -1"},
     "req=Glide mirror=0 glide=2 axis=3 screw=0 intersect=2 cent=0 prev=P"},
    {"c-glide-a-at-half", false, Qt::Key_G, {"Line a", "Plane 1/2", "Glide c"},
     {"g", "g1", "g12", "g122"}, {"-1 1 1 | 1 0 0.5 | -1"},
     "req=Glide mirror=0 glide=2 axis=1 screw=0 intersect=2 cent=0 prev=P"},
    {"rotation-a", false, Qt::Key_R, {"Line a", "Point y=1/2 z=1/4"}, {"r", "r1", "r1021"},
     {"1 -1 -1 | 0 1 0.5 | 1"}, "req=Rotation mirror=0 glide=0 axis=1 screw=0 intersect=0 cent=0 prev=P"},
    {"rotation-b", false, Qt::Key_R, {"Line b", "Point x=1/4 z=1/2"}, {"r", "r2", "r2102"},
     {"-1 1 -1 | 0.5 0 1 | 1"}, "req=Rotation mirror=0 glide=0 axis=2 screw=0 intersect=0 cent=0 prev=P"},
    {"screw-c", false, Qt::Key_T, {"Line c", "Point x=1/4"}, {"s", "s3", "s3100"},
     {"-1 -1 1 | 0.5 0 0.5 | 1"}, "req=Screw mirror=0 glide=0 axis=3 screw=1 intersect=0 cent=0 prev=P"},
    {"inversion-origin", false, Qt::Key_I, {"Point"}, {"i0", "i0000"},
     {"-1 -1 -1 | 0 0 0 | -1"}, "req= mirror=0 glide=0 axis=0 screw=0 intersect=0 cent=0 prev=P"},
    {"inversion-quarter", false, Qt::Key_I, {"Point x=1/4 y=1/4 z=1/4"}, {"i0", "i0111"},
     {"-1 -1 -1 | 0.5 0.5 0.5 | -1"}, "req= mirror=0 glide=0 axis=0 screw=0 intersect=0 cent=0 prev=P"},
    {"centering-F", false, Qt::Key_L, {"Center F"}, {"L", "L5"},
     {"1 1 1 | 0.5 0.5 0 | 1", "1 1 1 | 0.5 0 0.5 | 1"},
     "req=Centering mirror=0 glide=0 axis=0 screw=0 intersect=0 cent=5 prev=F"},
    // The P centring's operation is the identity, which the table holds already.
    {"centering-P", false, Qt::Key_L, {"Center P"}, {"L", "L0"},
     {}, "req=Centering mirror=0 glide=0 axis=0 screw=0 intersect=0 cent=0 prev=P"},
    {"mono-mirror", true, Qt::Key_M, {"Plane 1/4"}, {"m2", "m21"},
     {"1 -1 1 | 0 0.5 0 | -1"}, "req=Mirror mirror=1 glide=0 axis=2 screw=0 intersect=1 cent=0 prev=P"},
    {"mono-c-glide", true, Qt::Key_G, {"Plane 1/4", "Glide c"}, {"g2", "g21", "g212"},
     {"1 -1 1 | 0 0.5 0.5 | -1"}, "req=Glide mirror=0 glide=2 axis=2 screw=0 intersect=1 cent=0 prev=P"},
    {"mono-rotation", true, Qt::Key_R, {"Point x=1/4 z=1/2"}, {"r2", "r2102"},
     {"-1 1 -1 | 0.5 0 1 | 1"}, "req=Rotation mirror=0 glide=0 axis=2 screw=0 intersect=0 cent=0 prev=P"},
    {"mono-screw", true, Qt::Key_T, {"Point x=1/4"}, {"s2", "s2100"},
     {"-1 1 -1 | 0.5 0.5 0 | 1"}, "req=Screw mirror=0 glide=0 axis=2 screw=1 intersect=0 cent=0 prev=P"},
    {"mono-inversion", true, Qt::Key_I, {"Point"}, {"i0", "i0000"},
     {"-1 -1 -1 | 0 0 0 | -1"}, "req= mirror=0 glide=0 axis=0 screw=0 intersect=0 cent=0 prev=P"},
    {"mono-centering-C", true, Qt::Key_L, {"Center C"}, {"L", "L3"},
     {"1 1 1 | 0.5 0.5 0 | 1"}, "req=Centering mirror=0 glide=0 axis=0 screw=0 intersect=0 cent=3 prev=C"},
    // Cell choice 3 of the monoclinic groups.
    {"mono-centering-I", true, Qt::Key_L, {"Center I"}, {"L", "L4"},
     {"1 1 1 | 0.5 0.5 0.5 | 1"}, "req=Centering mirror=0 glide=0 axis=0 screw=0 intersect=0 cent=4 prev=I"},
    // Fdd2's d glide -x+1/4,y+1/4,z+1/4: at 1/8 the place is half a quarter, written in
    // eighths once the glide is known. Its square is the A translation.
    {"d-glide-a-at-1/8", false, Qt::Key_G, {"Line a", "Plane 1/8", "Glide d"},
     {"g", "g1", "g11", "g114/8"}, {"-1 1 1 | 0.25 0.25 0.25 | -1"},
     "req=Glide mirror=0 glide=4 axis=1 screw=0 intersect=0.5 cent=1 prev=A", "L1"},
    {"mirror-b-at-3/8", false, Qt::Key_M, {"Line b", "Plane 3/8"}, {"m", "m2", "m23/8"},
     {"1 -1 1 | 0 0.75 0 | -1"}, "req=Mirror mirror=1 glide=0 axis=2 screw=0 intersect=1.5 cent=0 prev=P"},
    // Fddd's d glide x+1/4,y+1/4,-z (origin 2) lies at a quarter place; its square is C.
    {"d-glide-c-at-0", false, Qt::Key_G, {"Line c", "Plane 0", "Glide d"},
     {"g", "g3", "g30", "g304"}, {"1 1 -1 | 0.25 0.25 0 | -1"},
     "req=Glide mirror=0 glide=4 axis=3 screw=0 intersect=0 cent=3 prev=C", "L3"},
};

}  // namespace

Q_DECLARE_METATYPE(const Chain*)

class TestDialogChains : public QObject {
    Q_OBJECT
private slots:
    void chainBuildsItsCommandStepByStep_data()
    {
        QTest::addColumn<const Chain*>("chain");
        for (const Chain& chain : kChains)
            QTest::newRow(chain.row) << &chain;
    }

    void chainBuildsItsCommandStepByStep()
    {
        QFETCH(const Chain*, chain);
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        if (chain->monoclinic)
            window->SymmetryMonoclinic()->trigger();
        QCOMPARE(Module1::is_monoclinic(), chain->monoclinic);
        const QStringList first = chain->centring ? QStringList{chain->centring} : QStringList();
        QVERIFY(EngineTesting::applyAll(first));
        const Module1::Integer nsymBefore = Module1::nsym;
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);

        Driver::shortcut(window.get(), chain->key);
        QCOMPARE(EngineTesting::commands(), first + QStringList{chain->commands.first()});
        for (qsizetype i = 0; i < chain->steps.size(); ++i) {
            QCOMPARE(repaints.count(), 0);
            QCOMPARE(Module1::nsym, nsymBefore);
            // A repaint between two steps must leave the chain's registers alone.
            const QString before = Driver::registers();
            QVERIFY(Driver::paintViews());
            QCOMPARE(Driver::registers(), before);

            const QString error = Driver::step(chain->steps[i]);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(EngineTesting::commands(), first + QStringList{chain->commands[i + 1]});
        }
        QCOMPARE(repaints.count(), 1);
        QCOMPARE(Driver::operationsAfter(nsymBefore), chain->operations);
        QCOMPARE(Driver::registers(), QString::fromLatin1(chain->registers));
        Driver::settle();
        QCOMPARE(Driver::openDialogs(), QStringList());
    }

    // A d glide in a P cell: OK on the last window refuses the element with the reason,
    // and the diagram, Undo and Redo stay as they were, as after Cancel.
    void refusedElementTellsWhy()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QStringList notices;
        Dialogs::setNoticeSeam([&notices](const QString& message) { notices << message; });
        QVERIFY(EngineTesting::applyAll({"r1000", "r3000"}));
        QVERIFY(Module1::undo());
        const QStringList operations = EngineTesting::operations(), positions = EngineTesting::positions();
        const QString registers = Driver::registers();
        Driver::shortcut(window.get(), Qt::Key_G);
        for (const char* s : {"Line a", "Plane 1/8", "Glide d"}) {
            const QString error = Driver::step(QString::fromLatin1(s));
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        Dialogs::setNoticeSeam(nullptr);
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices[0].contains(QStringLiteral("A-centred")) && notices[0].contains(QStringLiteral("A centring first")),
                 qPrintable(notices[0]));
        QCOMPARE(EngineTesting::commands(), QStringList{"r1000"});
        QCOMPARE(EngineTesting::operations(), operations);
        QCOMPARE(EngineTesting::positions(), positions);
        QCOMPARE(Driver::registers(), registers);
        QCOMPARE(Module1::redoable(), std::vector<std::string>{"r3000"});
        Driver::settle();
        QCOMPARE(Driver::openDialogs(), QStringList());
    }

    // The next window is shown before the current one closes, and OK without a choice
    // takes the first button of each group.
    void okWithoutChoosingTakesTheFirstButtons()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        Driver::shortcut(window.get(), Qt::Key_G);
        for (const char* kind : {"Line", "Plane", "Glide"}) {
            QPointer<QWidget> current = Driver::dialog(QString::fromLatin1(kind));
            QVERIFY(current != nullptr && current->isVisible());
            Driver::pressReturn(current);
            Driver::settle();
            QVERIFY2(current.isNull(), kind);
        }
        QCOMPARE(EngineTesting::commands(), QStringList{"g101"});
    }

    // Arrow keys move the choice inside a group; Return answers OK.
    void keyboardOnlyChain()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        Driver::shortcut(window.get(), Qt::Key_R);
        auto* line = Toolkit::existing<WindowLine>();
        QVERIFY(QTest::qWaitForWindowActive(line));
        QTest::keyClick(line->focusWidget(), Qt::Key_Right);
        QTest::keyClick(line->focusWidget(), Qt::Key_Right);
        QVERIFY(line->Radiobutton3()->isChecked());
        Driver::pressReturn(line);
        QCOMPARE(EngineTesting::commands(), QStringList{"r3"});

        auto* point = Toolkit::existing<WindowPoint>();
        QVERIFY(QTest::qWaitForWindowActive(point));
        QCOMPARE(point->focusWidget(), point->RadioButton(1));
        QTest::keyClick(point->focusWidget(), Qt::Key_Down);
        QVERIFY(point->RadioButton(2)->isChecked());
        Driver::pressReturn(point);
        QCOMPARE(EngineTesting::commands(), QStringList{"r3100"});
    }

    // The Overview's mirror: the repaint shows solid lines at a = 1/4 and 3/4 in the ab view.
    void repaintAfterTheChainDrawsTheNewElement()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        Module1::RecordingGraphics empty(400, 300);
        window->Canvas1_Paint(empty);
        Driver::shortcut(window.get(), Qt::Key_M);
        QVERIFY(Driver::step("Line a").isEmpty());
        QVERIFY(Driver::step("Plane 1/4").isEmpty());
        Module1::RecordingGraphics after(400, 300);
        window->Canvas1_Paint(after);
        const auto linesBefore = empty.calls(Module1::RecordingGraphics::Kind::Line);
        const auto linesAfter = after.calls(Module1::RecordingGraphics::Kind::Line);
        QVERIFY(linesAfter.size() > linesBefore.size());
        // View 1 runs a down the page: y = ybord + f * (height - 2 ybord) = 30 + f * 240.
        QList<double> rows;
        for (const auto& call : linesAfter)
            if (call.args[1] == call.args[3] && (call.args[1] == 90 || call.args[1] == 210))
                rows << call.args[1];
        QVERIFY2(rows.contains(90) && rows.contains(210), "no horizontal lines at a = 1/4 and 3/4");
    }
};

QTEST_MAIN(TestDialogChains)
#include "test_chains.moc"
