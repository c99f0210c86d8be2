// Command list: chains field by field, the engine entry, Undo and centering replacement.
#include "engine_testing.h"

#include "engine/symops.h"

#include <QtTest>

using namespace Module1;
using namespace EngineTesting;

namespace {

// Runs one step written as "start:m", "axis:1", "plane:0", "glide:3", "point:102",
// "centering:5", or in eighths "plane8:1", "point8:330"; returns the dialog that would
// open next.
Next runStep(const QString& step)
{
    const QString verb = step.section(':', 0, 0);
    const QString arg = step.section(':', 1);
    if (verb == "start") return start_command(arg.at(0).toLatin1());
    if (verb == "axis") return choose_axis(arg.toInt());
    if (verb == "plane") return choose_plane(arg.toInt());
    if (verb == "plane8") return choose_plane_eighths(arg.toInt());
    if (verb == "point8")
        return choose_point_eighths(arg.at(0).digitValue(), arg.at(1).digitValue(), arg.at(2).digitValue());
    if (verb == "glide") return choose_glide(arg.toInt());
    if (verb == "centering") return choose_centering(arg.toInt());
    if (verb == "point")
        return choose_point(arg.at(0).digitValue(), arg.at(1).digitValue(), arg.at(2).digitValue());
    if (verb == "undo") { undo(); return Next::None; }
    if (verb == "redo") { redo(); return Next::None; }
    qFatal("unknown step %s", qPrintable(step));
}

// The registers the chains read and write, as one line.
QString registers()
{
    return QStringLiteral("req=%1 mirror=%2 glide=%3 axis=%4 screw=%5 intersect=%6 cent=%7 prev=%8")
        .arg(QString::fromStdString(req)).arg(mirror).arg(glide).arg(axis).arg(screw)
        .arg(double(intersect)).arg(cent).arg(QString::fromStdString(prev));
}

// Every stage at which an element can be left unfinished, as the steps that reach it.
const QList<QStringList> kUnfinished{
    {"start:m"}, {"start:m", "axis:1"},
    {"start:g"}, {"start:g", "axis:2"}, {"start:g", "axis:2", "plane:1"},
    {"start:r"}, {"start:r", "axis:3"},
    {"start:s"}, {"start:s", "axis:1"},
    {"start:i"},
    {"start:L"},
};

QString nextName(Next n)
{
    switch (n) {
    case Next::None: return "none";
    case Next::Line: return "Select Axis";
    case Next::Plane: return "Select Plane";
    case Next::Glide: return "Select Glide";
    case Next::Point: return "Select Point";
    case Next::Center: return "Select Centering";
    case Next::Refused: return "refused";
    }
    return {};
}

}  // namespace

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void chains_data();
    void chains();
    void entryMatchesChains_data();
    void entryMatchesChains();
    void entryRefuses_data();
    void entryRefuses();
    void refusesWhatTheCellCannotHold_data();
    void refusesWhatTheCellCannotHold();
    void acceptedAfterItsCentring_data();
    void acceptedAfterItsCentring();
    void refusedStepAbandonsTheElement();
    void undo_data();
    void undo();
    void undoOnEmptyListDoesNothing();
    void redo_data();
    void redo();
    void redoForgottenByClear();
    void abandon_data();
    void abandon();
    void abandonKeepsFinishedCommands();
    void startingAnotherElementAbandonsTheUnfinishedOne();
    void centeringReplacesEarlierOne();
    void adjacentEarlierCenteringsAllLeave();
    void stepThatDoesNotFitChangesNothing();
    void listGrowsPastTwentyFive();
    void repeatedElementsKeepTheGroupsTable();
};

void TestCommands::chains_data()
{
    QTest::addColumn<bool>("monoclinic");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("texts");      // comm(nc) after each step
    QTest::addColumn<QStringList>("dialogs");    // dialog opened after each step
    // Command texts from the design's worked chains.
    QTest::newRow("mirror-normal-a-at-0") << false << QStringList{"start:m", "axis:1", "plane:0"}
        << QStringList{"m", "m1", "m10"} << QStringList{"Select Axis", "Select Plane", "none"};
    QTest::newRow("glide-normal-c-half-along-b") << false
        << QStringList{"start:g", "axis:3", "plane:2", "glide:2"}
        << QStringList{"g", "g3", "g32", "g322"}
        << QStringList{"Select Axis", "Select Plane", "Select Glide", "none"};
    QTest::newRow("rotation-along-a") << false << QStringList{"start:r", "axis:1", "point:021"}
        << QStringList{"r", "r1", "r1021"} << QStringList{"Select Axis", "Select Point", "none"};
    QTest::newRow("screw-along-b") << false << QStringList{"start:s", "axis:2", "point:102"}
        << QStringList{"s", "s2", "s2102"} << QStringList{"Select Axis", "Select Point", "none"};
    QTest::newRow("inversion") << false << QStringList{"start:i", "point:000"}
        << QStringList{"i0", "i0000"} << QStringList{"Select Point", "none"};
    QTest::newRow("centering-F") << false << QStringList{"start:L", "centering:5"}
        << QStringList{"L", "L5"} << QStringList{"Select Centering", "none"};
    QTest::newRow("mono-mirror") << true << QStringList{"start:m", "plane:1"}
        << QStringList{"m2", "m21"} << QStringList{"Select Plane", "none"};
    QTest::newRow("mono-glide") << true << QStringList{"start:g", "plane:0", "glide:3"}
        << QStringList{"g2", "g20", "g203"} << QStringList{"Select Plane", "Select Glide", "none"};
    QTest::newRow("mono-rotation") << true << QStringList{"start:r", "point:102"}
        << QStringList{"r2", "r2102"} << QStringList{"Select Point", "none"};
    // The point dialog hides the coordinate along the axis, so it stays 0.
    QTest::newRow("mono-screw") << true << QStringList{"start:s", "point:100"}
        << QStringList{"s2", "s2100"} << QStringList{"Select Point", "none"};
    QTest::newRow("mono-inversion") << true << QStringList{"start:i", "point:222"}
        << QStringList{"i0", "i0222"} << QStringList{"Select Point", "none"};
    QTest::newRow("mono-centering-C") << true << QStringList{"start:L", "centering:3"}
        << QStringList{"L", "L3"} << QStringList{"Select Centering", "none"};
    // Cell choices 2 and 3 of the monoclinic groups are A and I centred.
    QTest::newRow("mono-centering-I") << true << QStringList{"start:L", "centering:4"}
        << QStringList{"L", "L4"} << QStringList{"Select Centering", "none"};
    // An odd eighth is written in eighths; the glide step ends the command with "/8".
    QTest::newRow("glide-at-1/8") << false << QStringList{"start:g", "axis:1", "plane8:1", "glide:1"}
        << QStringList{"g", "g1", "g11", "g111/8"} << QStringList{"Select Axis", "Select Plane", "Select Glide", "none"};
    QTest::newRow("mirror-at-3/8") << false << QStringList{"start:m", "axis:3", "plane8:3"}
        << QStringList{"m", "m3", "m33/8"} << QStringList{"Select Axis", "Select Plane", "none"};
    // An even eighth is a quarter and keeps the quarter form.
    QTest::newRow("plane-at-2/8-is-1/4") << false << QStringList{"start:m", "axis:2", "plane8:2"}
        << QStringList{"m", "m2", "m21"} << QStringList{"Select Axis", "Select Plane", "none"};
    QTest::newRow("axis-at-3/8,3/8") << false << QStringList{"start:r", "axis:3", "point8:331"}
        << QStringList{"r", "r3", "r3330/8"} << QStringList{"Select Axis", "Select Point", "none"};
    QTest::newRow("centre-at-even-eighths") << false << QStringList{"start:i", "point8:240"}
        << QStringList{"i0", "i0120"} << QStringList{"Select Point", "none"};
}

void TestCommands::chains()
{
    QFETCH(bool, monoclinic);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, dialogs);
    fresh(monoclinic);
    for (int i = 0; i < steps.size(); ++i) {
        const Next next = runStep(steps[i]);
        QCOMPARE(nc, 1);
        QCOMPARE(QString::fromStdString(comm(1)), texts[i]);
        QCOMPARE(nextName(next), dialogs[i]);
        // Only the finished command adds its operation(s).
        const bool last = i == steps.size() - 1;
        QCOMPARE(nsym, last ? 1 + operation_count(comm(1)) : 1);
    }
}

void TestCommands::entryMatchesChains_data()
{
    QTest::addColumn<bool>("monoclinic");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("centring");  // entered first, as a d glide needs
    QTest::newRow("m10") << false << "m10" << QStringList{"start:m", "axis:1", "plane:0"} << QString();
    QTest::newRow("g213") << false << "g213" << QStringList{"start:g", "axis:2", "plane:1", "glide:3"} << QString();
    QTest::newRow("r3110") << false << "r3110" << QStringList{"start:r", "axis:3", "point:110"} << QString();
    QTest::newRow("s1012") << false << "s1012" << QStringList{"start:s", "axis:1", "point:012"} << QString();
    QTest::newRow("i0222") << false << "i0222" << QStringList{"start:i", "point:222"} << QString();
    QTest::newRow("L5") << false << "L5" << QStringList{"start:L", "centering:5"} << QString();
    QTest::newRow("mono-g212") << true << "g212" << QStringList{"start:g", "plane:1", "glide:2"} << QString();
    QTest::newRow("mono-s2001") << true << "s2001" << QStringList{"start:s", "point:001"} << QString();
    QTest::newRow("g304 d at 0") << false << "g304" << QStringList{"start:g", "axis:3", "plane:0", "glide:4"} << "L3";
    QTest::newRow("g213/8") << false << "g213/8" << QStringList{"start:g", "axis:2", "plane8:1", "glide:3"} << QString();
    QTest::newRow("g135/8") << false << "g135/8" << QStringList{"start:g", "axis:1", "plane8:3", "glide:5"} << "L1";
    QTest::newRow("s2103/8") << false << "s2103/8" << QStringList{"start:s", "axis:2", "point8:103"} << QString();
    QTest::newRow("i0111/8") << false << "i0111/8" << QStringList{"start:i", "point8:111"} << QString();
    QTest::newRow("mono-L1") << true << "L1" << QStringList{"start:L", "centering:1"} << QString();
}

void TestCommands::entryMatchesChains()
{
    QFETCH(bool, monoclinic);
    QFETCH(QString, text);
    QFETCH(QStringList, steps);
    QFETCH(QString, centring);
    const QStringList first = centring.isEmpty() ? QStringList() : QStringList{centring};
    fresh(monoclinic);
    QVERIFY(applyAll(first));
    for (const QString& s : steps)
        runStep(s);
    const QStringList byDialogs = commands(), opsByDialogs = operations(),
                      posByDialogs = positions();
    const Integer axisByDialogs = axis, glideByDialogs = glide;

    fresh(monoclinic);
    QVERIFY(applyAll(first));
    QCOMPARE(QString::fromStdString(apply_command(text.toStdString())), QString());
    QCOMPARE(commands(), byDialogs);
    QCOMPARE(commands(), first + QStringList{text});
    QCOMPARE(operations(), opsByDialogs);
    QCOMPARE(positions(), posByDialogs);
    QCOMPARE(axis, axisByDialogs);
    QCOMPARE(glide, glideByDialogs);
}

void TestCommands::entryRefuses_data()
{
    QTest::addColumn<bool>("monoclinic");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");  // a word the message must contain
    QTest::newRow("empty") << false << "" << "empty";
    QTest::newRow("unknown-kind") << false << "x10" << "unknown";
    QTest::newRow("too-short") << false << "m1" << "characters";
    QTest::newRow("too-long") << false << "m101" << "characters";
    QTest::newRow("non-digit") << false << "m1a" << "non-digit";
    QTest::newRow("axis-0-plane") << false << "m00" << "axis";
    QTest::newRow("axis-4") << false << "r4000" << "axis";
    QTest::newRow("plane-at-3") << false << "m13" << "plane position";
    QTest::newRow("glide-0") << false << "g110" << "glide";
    QTest::newRow("glide-6") << false << "g116" << "glide";
    QTest::newRow("eighths-glide-6") << false << "g116/8" << "glide";
    QTest::newRow("eighths-plane-at-5") << false << "m15/8" << "plane position";
    QTest::newRow("eighths-point-5") << false << "i0500/8" << "coordinates";
    QTest::newRow("eighths-along-axis") << false << "r3111/8" << "along the axis";
    QTest::newRow("eighths-on-centering") << false << "L1/8" << "characters";
    QTest::newRow("eighths-ending-short") << false << "m1/8" << "characters";
    QTest::newRow("other-ending") << false << "m11/4" << "characters";
    QTest::newRow("point-3") << false << "i0300" << "coordinates";
    QTest::newRow("inversion-axis") << false << "i1000" << "axis field";
    QTest::newRow("along-axis-coordinate") << false << "r3112" << "along the axis";
    QTest::newRow("centering-6") << false << "L6" << "centering";
    QTest::newRow("mono-plane-normal-a") << true << "m10" << "monoclinic";
    QTest::newRow("mono-axis-along-c") << true << "s3100" << "monoclinic";
    QTest::newRow("mono-centering-F") << true << "L5" << "monoclinic";
    QTest::newRow("mono-centering-B") << true << "L2" << "monoclinic";
    QTest::newRow("mono-d-glide") << true << "g204" << "no d glide";
    QTest::newRow("mono-d-glide-at-1/8") << true << "g215/8" << "no d glide";
}

void TestCommands::entryRefuses()
{
    QFETCH(bool, monoclinic);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    fresh(monoclinic);
    QVERIFY(applyAll({monoclinic ? "m20" : "m10"}));
    const QStringList before = commands(), ops = operations(), positionsBefore = positions();
    const std::string error = apply_command(text.toStdString());
    QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
    QCOMPARE(commands(), before);
    QCOMPARE(operations(), ops);
    QCOMPARE(positions(), positionsBefore);
}

// Elements whose group holds a translation the cell's centring does not: the engine would
// hold operations whose copies it never draws.
void TestCommands::refusesWhatTheCellCannotHold_data()
{
    QTest::addColumn<QStringList>("entered");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");  // the message holds each
    // -x+1/4,y+1/4,z+1/4 twice is x,y+1/2,z+1/2: the A centring (Fdd2 and Fddd have it in F).
    QTest::newRow("d glide in a P cell") << QStringList{} << "g114/8"
        << QStringList{"d glide ⊥ a at x = 1/8", "A-centred", "square", "(0, 1/2, 1/2)", "A centring first"};
    QTest::newRow("d glide at 0 in a P cell") << QStringList{"r3000"} << "g304"
        << QStringList{"C-centred", "(1/2, 1/2, 0)"};
    // With the A centring the square of a d glide normal to b, (1/2, 0, 1/2), makes F.
    QTest::newRow("second d glide needs F") << QStringList{"L1", "g114/8"} << "g214/8"
        << QStringList{"F-centred", "(1/2, 0, 1/2)", "F centring first"};
    // -x then -x+1/4: the translation (1/4, 0, 0), which no centring has.
    QTest::newRow("mirrors an eighth apart") << QStringList{"m10"} << "m11/8"
        << QStringList{"mirror ⊥ a at x = 1/8", "with the mirror ⊥ a at x = 0", "(1/4, 0, 0)", "no centring"};
    QTest::newRow("mirrors a quarter apart") << QStringList{"m10"} << "m11"
        << QStringList{"(1/2, 0, 0)", "no centring"};
    QTest::newRow("axes along b a quarter apart, monoclinic") << QStringList{"--monoclinic", "r2000"} << "r2100"
        << QStringList{"2-fold axis along b at x = 1/4, z = 0", "(1/2, 0, 0)", "no centring of a monoclinic cell"};
    // A centring replacing the one the d glide needs.
    QTest::newRow("P replaces A under a d glide") << QStringList{"L1", "g114/8"} << "L0"
        << QStringList{"elements entered need an A-centred cell", "(0, 1/2, 1/2)"};
    // With C the n glide is the mirror's product with the centring and adds nothing to the
    // table; without C its product with the mirror is the translation (1/2, 1/2, 0) again.
    QTest::newRow("P replaces C under an n glide the centring made") << QStringList{"L3", "m30", "g303"} << "L0"
        << QStringList{"elements entered need a C-centred cell", "(1/2, 1/2, 0)"};
    // C and the A translation of the d glide make F.
    QTest::newRow("C replaces A under a d glide") << QStringList{"L1", "g114/8"} << "L3"
        << QStringList{"F-centred"};
}

void TestCommands::refusesWhatTheCellCannotHold()
{
    QFETCH(QStringList, entered);
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    const bool monoclinic = entered.removeAll("--monoclinic") > 0;
    fresh(monoclinic);
    QVERIFY(applyAll(entered));
    // Something to redo, which the refusal must not forget: the last element once more.
    const std::vector<std::string> redo{entered.isEmpty() ? std::string() : entered.last().toStdString()};
    if (!entered.isEmpty()) {
        QVERIFY(applyAll({entered.last()}));
        QVERIFY(Module1::undo());
    }
    const QStringList before = commands(), ops = operations(), positionsBefore = positions();
    const QString registersBefore = registers();
    const QString error = QString::fromStdString(apply_command(text.toStdString()));
    for (const QString& w : words)
        QVERIFY2(error.contains(w), qPrintable(error));
    QCOMPARE(commands(), before);
    QCOMPARE(operations(), ops);
    QCOMPARE(positions(), positionsBefore);
    QCOMPARE(registers(), registersBefore);
    if (!entered.isEmpty())
        QCOMPARE(redoable(), redo);
}

// With the centring entered first the same elements are taken, and every copy is listed:
// as many positions as the group has operations modulo the lattice.
void TestCommands::acceptedAfterItsCentring_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<Integer>("positions");
    QTest::newRow("A d 1 1") << QStringList{"L1", "g114/8"} << Integer(4);
    QTest::newRow("C 1 1 d") << QStringList{"L3", "g304"} << Integer(4);
    // Fdd2, No. 43, origin of the Tables: 16 general positions.
    QTest::newRow("Fdd2") << QStringList{"L5", "g114/8", "g214/8"} << Integer(16);
    // The n glide a quarter from the mirror is the mirror's copy by the I translation.
    QTest::newRow("I with a mirror and n glide a quarter apart") << QStringList{"L4", "m10", "g113"}
        << Integer(4);
}

void TestCommands::acceptedAfterItsCentring()
{
    QFETCH(QStringList, commands);
    QFETCH(Integer, positions);
    fresh();
    QVERIFY(set_general(0.137f, 0.262f, 0.071f));
    for (const QString& c : commands)
        QCOMPARE(QString::fromStdString(apply_command(c.toStdString())), QString());
    QCOMPARE(np, positions);
    QCOMPARE(np, Integer(Symmetry::current_group().size()));
    // Undo takes the last element only: the centring the others need goes after them.
    QVERIFY(Module1::undo());
    QCOMPARE(EngineTesting::commands(), commands.mid(0, commands.size() - 1));
}

// The dialogs' road: the step that finishes the element answers Refused and the element
// goes as Cancel would take it, its registers and Undo history untouched.
void TestCommands::refusedStepAbandonsTheElement()
{
    fresh();
    QVERIFY(applyAll({"r1000", "r3000"}));
    QVERIFY(Module1::undo());
    const QStringList before = commands(), ops = operations(), positionsBefore = positions();
    const QString registersBefore = registers();
    QCOMPARE(runStep("start:g"), Next::Line);
    QCOMPARE(runStep("axis:1"), Next::Plane);
    QCOMPARE(runStep("plane8:1"), Next::Glide);
    QCOMPARE(runStep("glide:4"), Next::Refused);
    QVERIFY(QString::fromStdString(last_refusal()).contains("A-centred"));
    QCOMPARE(commands(), before);
    QCOMPARE(operations(), ops);
    QCOMPARE(positions(), positionsBefore);
    QCOMPARE(registers(), registersBefore);
    QCOMPARE(redoable(), std::vector<std::string>{"r3000"});
    QVERIFY(!abandon_command());
    // A centring the diagram's elements need is refused the same way.
    QVERIFY(applyAll({"L1", "g114/8"}));
    QCOMPARE(runStep("start:L"), Next::Center);
    QCOMPARE(runStep("centering:0"), Next::Refused);
    QCOMPARE(commands(), (QStringList{"r1000", "L1", "g114/8"}));
    QCOMPARE(QString::fromStdString(prev), QString("A"));
}

void TestCommands::undo_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Integer>("nsymAfter");
    QTest::addColumn<QString>("prevAfter");
    QTest::addColumn<QStringList>("commandsAfter");
    QTest::newRow("mirror") << QStringList{"start:m", "axis:1", "plane:0", "undo"} << Integer(1)
                            << "P" << QStringList{};
    QTest::newRow("glide") << QStringList{"start:g", "axis:1", "plane:0", "glide:1", "undo"}
                           << Integer(1) << "P" << QStringList{};
    QTest::newRow("rotation-keeps-earlier") << QStringList{"start:m", "axis:1", "plane:0",
        "start:r", "axis:3", "point:000", "undo"} << Integer(2) << "P" << QStringList{"m10"};
    QTest::newRow("screw") << QStringList{"start:s", "axis:1", "point:011", "undo"} << Integer(1)
                           << "P" << QStringList{};
    QTest::newRow("inversion") << QStringList{"start:i", "point:111", "undo"} << Integer(1) << "P"
                               << QStringList{};
    QTest::newRow("centering-F-takes-two") << QStringList{"start:m", "axis:2", "plane:0",
        "start:L", "centering:5", "undo"} << Integer(2) << "P" << QStringList{"m20"};
    QTest::newRow("centering-C") << QStringList{"start:L", "centering:3", "undo"} << Integer(1)
                                 << "P" << QStringList{};
    // Undo of an unfinished element abandons it: it added no operation, so it takes none.
    QTest::newRow("broken-off-mirror") << QStringList{"start:r", "axis:3", "point:000",
        "start:m", "axis:2", "undo"} << Integer(2) << "P" << QStringList{"r3000"};
    QTest::newRow("broken-off-alone-keeps-identity") << QStringList{"start:g", "undo"}
        << Integer(1) << "P" << QStringList{};
    QTest::newRow("broken-off-centering-keeps-prev") << QStringList{"start:L", "centering:4",
        "start:L", "undo"} << Integer(2) << "I" << QStringList{"L4"};
}

void TestCommands::undo()
{
    QFETCH(QStringList, steps);
    QFETCH(Integer, nsymAfter);
    QFETCH(QString, prevAfter);
    QFETCH(QStringList, commandsAfter);
    fresh();
    for (const QString& s : steps)
        runStep(s);
    QCOMPARE(nsym, nsymAfter);
    QCOMPARE(QString::fromStdString(prev), prevAfter);
    QCOMPARE(commands(), commandsAfter);
    // The positions are those of the remaining commands computed afresh.
    const QStringList after = positions();
    fresh();
    QVERIFY(applyAll(commandsAfter));
    QCOMPARE(after, positions());
    QCOMPARE(fs(1, 1, 1), 1.0f);  // the identity is never removed
}

void TestCommands::undoOnEmptyListDoesNothing()
{
    fresh();
    QVERIFY(!Module1::undo());
    QCOMPARE(nc, 0);
    QCOMPARE(nsym, 1);
}

// Each sequence against the state the commands left standing would give if entered
// afresh: redo must rebuild operations and positions, not only the list.
void TestCommands::redo_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("commandsAfter");
    QTest::addColumn<int>("redoableAfter");
    const QStringList three{"start:m", "axis:1", "plane:0", "start:r", "axis:3", "point:110",
                            "start:L", "centering:5"};
    QTest::newRow("undo-redo-one") << three + QStringList{"undo", "redo"}
                                   << QStringList{"m10", "r3110", "L5"} << 0;
    QTest::newRow("undo-two-redo-one") << three + QStringList{"undo", "undo", "redo"}
                                       << QStringList{"m10", "r3110"} << 1;
    QTest::newRow("undo-all-redo-all") << three + QStringList{"undo", "undo", "undo", "redo",
                                                              "redo", "redo"}
                                       << QStringList{"m10", "r3110", "L5"} << 0;
    QTest::newRow("redo-past-end-does-nothing") << three + QStringList{"undo", "redo", "redo"}
                                                << QStringList{"m10", "r3110", "L5"} << 0;
    QTest::newRow("new-element-forgets") << three + QStringList{"undo", "undo", "start:i",
                                                                "point:111", "redo"}
                                         << QStringList{"m10", "i0111"} << 0;
    // An element broken off is not a new element: what was undone stays redoable.
    QTest::newRow("broken-off-keeps") << three + QStringList{"undo", "start:g", "axis:1", "undo",
                                                             "redo"}
                                      << QStringList{"m10", "r3110", "L5"} << 0;
    // Undo of an unfinished element abandons it; there is nothing of it to redo.
    QTest::newRow("abandoned-not-redoable") << QStringList{"start:m", "axis:1", "undo", "redo"}
                                            << QStringList{} << 0;
}

void TestCommands::redo()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, commandsAfter);
    QFETCH(int, redoableAfter);
    fresh();
    for (const QString& s : steps)
        runStep(s);
    QCOMPARE(commands(), commandsAfter);
    QCOMPARE(int(redoable().size()), redoableAfter);
    const QStringList ops = operations();
    const QStringList after = positions();
    const QString prevAfter = QString::fromStdString(prev);
    fresh();
    QVERIFY(applyAll(commandsAfter));
    QCOMPARE(ops, operations());
    QCOMPARE(after, positions());
    QCOMPARE(prevAfter, QString::fromStdString(prev));
}

void TestCommands::redoForgottenByClear()
{
    fresh();
    QVERIFY(applyAll({"m10", "r3000"}));
    QVERIFY(Module1::undo());
    QCOMPARE(int(redoable().size()), 1);
    clear();
    QVERIFY(redoable().empty());
    QVERIFY(!Module1::redo());
    QCOMPARE(nc, 0);
}

void TestCommands::abandon_data()
{
    QTest::addColumn<bool>("monoclinic");
    QTest::addColumn<QStringList>("finished");  // entered before the element
    QTest::addColumn<QStringList>("steps");     // leave the element unfinished
    // The finished commands leave registers, prev and cent that the steps overwrite.
    const QStringList ortho{"L4", "g213", "r3110"};
    const QStringList mono{"L3", "g212", "s2100"};
    for (const QStringList& steps : kUnfinished)
        QTest::addRow("%s", qPrintable(steps.join(' '))) << false << ortho << steps;
    QTest::newRow("mono start:m") << true << mono << QStringList{"start:m"};
    QTest::newRow("mono start:g plane:0") << true << mono << QStringList{"start:g", "plane:0"};
    QTest::newRow("mono start:s") << true << mono << QStringList{"start:s"};
    QTest::newRow("mono start:L") << true << mono << QStringList{"start:L"};
    QTest::newRow("nothing finished before") << false << QStringList{}
                                             << QStringList{"start:g", "axis:3", "plane:2"};
}

// Abandoning, or Undo of, an unfinished element leaves the diagram as it was before the
// element was started; a second call reaches the finished commands and must leave them.
void TestCommands::abandon()
{
    QFETCH(bool, monoclinic);
    QFETCH(QStringList, finished);
    QFETCH(QStringList, steps);
    for (const bool byUndo : {false, true}) {
        fresh(monoclinic);
        QVERIFY(applyAll(finished));
        const QStringList commandsBefore = commands(), ops = operations(), positionsBefore = positions();
        const QString registersBefore = registers();
        for (const QString& s : steps)
            runStep(s);
        QCOMPARE(nc, finished.size() + 1);
        QVERIFY(!is_complete(comm(nc)));

        QVERIFY(byUndo ? Module1::undo() : abandon_command());
        QCOMPARE(commands(), commandsBefore);
        QCOMPARE(operations(), ops);
        QCOMPARE(positions(), positionsBefore);
        QCOMPARE(registers(), registersBefore);

        QVERIFY(!abandon_command());
        QCOMPARE(commands(), commandsBefore);
        QCOMPARE(operations(), ops);
    }
}

void TestCommands::abandonKeepsFinishedCommands()
{
    fresh();
    QVERIFY(!abandon_command());
    QCOMPARE(nc, 0);
    // Elements of Cmcm, each kind once: no product of them needs a centring.
    for (const char* text : {"m10", "g202", "r1000", "s3000", "i0000", "L0", "L5"}) {
        QVERIFY(applyAll({text}));
        const QStringList before = commands(), ops = operations();
        const QString registersBefore = registers();
        QVERIFY2(!abandon_command(), text);
        QCOMPARE(commands(), before);
        QCOMPARE(operations(), ops);
        QCOMPARE(registers(), registersBefore);
    }
}

// Whatever stage the unfinished element reached, a new one replaces it, from the menu or
// from the command entry: only the last command is ever unfinished.
void TestCommands::startingAnotherElementAbandonsTheUnfinishedOne()
{
    for (const QStringList& unfinished : kUnfinished) {
        for (const char kind : {'m', 'g', 'r', 's', 'i', 'L'}) {
            const QString row = unfinished.join(' ') + " then " + QLatin1Char(kind);
            fresh();
            QVERIFY(applyAll({"m10"}));
            for (const QString& s : unfinished)
                runStep(s);
            const Next next = start_command(kind);
            QVERIFY2(next != Next::None, qPrintable(row));
            QCOMPARE(commands(), (QStringList{"m10", kind == 'i' ? "i0" : QString(QLatin1Char(kind))}));
            QCOMPARE(nsym, 2);
        }
        fresh();
        for (const QString& s : unfinished)
            runStep(s);
        QCOMPARE(QString::fromStdString(apply_command("r3110")), QString());
        QCOMPARE(commands(), QStringList{"r3110"});
        QCOMPARE(nsym, 2);
    }
    // An axis step after the second start extends the rotation, not the abandoned mirror.
    fresh();
    QCOMPARE(runStep("start:m"), Next::Line);
    QCOMPARE(runStep("start:r"), Next::Line);
    QCOMPARE(runStep("axis:3"), Next::Point);
    QCOMPARE(runStep("point:110"), Next::None);
    QCOMPARE(commands(), QStringList{"r3110"});
    QCOMPARE(formatOperation(2), QString("-1 -1 1 | 0.5 0.5 0 | 1"));
}

void TestCommands::centeringReplacesEarlierOne()
{
    fresh();
    QVERIFY(applyAll({"L1", "m10", "r3000", "L3"}));
    QCOMPARE(commands(), (QStringList{"m10", "r3000", "L3"}));
    QCOMPARE(QString::fromStdString(prev), QString("C"));
    QCOMPARE(nsym, 4);
    const QStringList ops = operations(), replaced = positions();
    fresh();
    QVERIFY(applyAll({"m10", "r3000", "L3"}));
    QCOMPARE(operations(), ops);
    QCOMPARE(replaced, positions());

    // Undo afterwards leaves no trace of either centering.
    fresh();
    QVERIFY(applyAll({"L5", "m10", "L3"}));
    QVERIFY(Module1::undo());
    QCOMPARE(nsym, 2);
    QCOMPARE(QString::fromStdString(prev), QString("P"));
    const QStringList undone = positions();
    fresh();
    QVERIFY(applyAll({"m10"}));
    QCOMPARE(undone, positions());
}

void TestCommands::adjacentEarlierCenteringsAllLeave()
{
    fresh();
    runStep("start:L");  // abandoned when L1 starts
    QVERIFY(applyAll({"L1", "L3"}));
    QCOMPARE(commands(), QStringList{"L3"});
    QCOMPARE(nsym, 2);
}

void TestCommands::stepThatDoesNotFitChangesNothing()
{
    fresh();
    runStep("start:r");
    // An axis dialog of an earlier chain answers while a plane is expected elsewhere.
    QCOMPARE(choose_plane(1), Next::None);
    QCOMPARE(choose_glide(1), Next::None);
    QCOMPARE(choose_centering(2), Next::None);
    QCOMPARE(commands(), QStringList{"r"});
    QCOMPARE(nsym, 1);
    QCOMPARE(choose_axis(3), Next::Point);
    QCOMPARE(choose_axis(3), Next::None);  // already has its axis
    QCOMPARE(commands(), QStringList{"r3"});
}

void TestCommands::listGrowsPastTwentyFive()
{
    fresh();
    for (int i = 0; i < 26; ++i)
        QVERIFY(applyAll({i % 2 ? "m10" : "r3000"}));
    QCOMPARE(nc, 26);
    // Only the first axis and the first mirror add their operations.
    QCOMPARE(nsym, 3);
    QCOMPARE(QString::fromStdString(comm(25)), QString("r3000"));
    QCOMPARE(QString::fromStdString(comm(26)), QString("m10"));
    QVERIFY(Module1::undo());
    QCOMPARE(nc, 25);
    QCOMPARE(nsym, 3);
    while (nc > 1)
        QVERIFY(Module1::undo());
    QCOMPARE(nsym, 2);
}

void TestCommands::repeatedElementsKeepTheGroupsTable()
{
    fresh();
    for (int i = 0; i < 12; ++i)
        QVERIFY(applyAll({"L5"}));
    // Nineteen elements of Fmmm, several of them entered again as their copies.
    QVERIFY(applyAll({"m10", "m20", "m30", "g112", "g211", "s3010", "s1001", "s2100",
                      "r3000", "r1000", "r2000", "i0000", "i0110", "g311", "g111", "m12",
                      "m22", "m32", "g212"}));
    // The centring's two translations and the three mirrors generate all of Fmmm; the
    // other elements and the repeated centrings add nothing to the table.
    QCOMPARE(nsym, 1 + 2 + 3);
    QCOMPARE(np, 32);
    // Duplicate removal still holds at this size.
    const QStringList all = positions();
    QCOMPARE(all.size(), QSet<QString>(all.begin(), all.end()).size());
}

QTEST_APPLESS_MAIN(TestCommands)
#include "test_commands.moc"
