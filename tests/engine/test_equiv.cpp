// Equivalent positions: reduction into the cell, rounding, duplicates, and orbits of known
// groups.
#include "engine_testing.h"

#include "engine/symops.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace Module1;
using namespace EngineTesting;

namespace {

// Evaluates one coordinate of a triplet such as "-x+1/2" at (x, y, z).
double evaluate(const QString& expr, const double xyz[3], int& sign)
{
    double value = 0;
    static const QRegularExpression term(R"(([+-]?)(x|y|z|\d+/\d+|\d+))");
    auto it = term.globalMatch(expr);
    while (it.hasNext()) {
        const auto m = it.next();
        const double s = m.captured(1) == "-" ? -1 : 1;
        const QString t = m.captured(2);
        if (t == "x" || t == "y" || t == "z") {
            value += s * xyz[t.at(0).unicode() - 'x'];
            sign *= int(s);
        } else if (t.contains('/')) {
            value += s * t.section('/', 0, 0).toDouble() / t.section('/', 1).toDouble();
        } else {
            value += s * t.toDouble();
        }
    }
    return value;
}

QString folded(double v)
{
    double f = v - std::floor(v);
    f = std::round(f * 10000) / 10000;
    if (f >= 1) f -= 1;
    return QString::number(f, 'f', 4);
}

// The orbit of (x, y, z) from International Tables triplets, as "x y z hand" modulo 1.
QSet<QString> tablesOrbit(const QStringList& triplets, const QStringList& centrings, double x,
                          double y, double z)
{
    const double p[3] = {x, y, z};
    QSet<QString> out;
    for (const QString& c : centrings) {
        const QStringList ct = c.split(',');
        for (const QString& t : triplets) {
            const QStringList parts = t.split(',');
            int sign = 1;
            QStringList coords;
            for (int k = 0; k < 3; ++k) {
                int s = 1;
                coords << folded(evaluate(parts[k], p, s) + ct[k].toDouble());
                sign *= s;
            }
            out.insert(coords.join(' ') + (sign > 0 ? " +1" : " -1"));
        }
    }
    return out;
}

QSet<QString> engineOrbitModuloCell()
{
    QSet<QString> out;
    for (Integer j = 1; j <= np; ++j)
        out.insert(QStringLiteral("%1 %2 %3 %4").arg(folded(pos(1, j)), folded(pos(2, j)),
            folded(pos(3, j)), pos(4, j) > 0 ? "+1" : "-1"));
    return out;
}

}  // namespace

class TestEquiv : public QObject {
    Q_OBJECT
private slots:
    void positions_data();
    void positions();
    void orbitSizes_data();
    void orbitSizes();
    void matchesTables_data();
    void matchesTables();
    void nonFiniteGeneralPositionRefused();
    void nearCornerOrbitIsTheGroup();
    void outOfCellIsItsCopyInTheCell_data();
    void outOfCellIsItsCopyInTheCell();
    void positionsDoNotDependOnHistory_data();
    void positionsDoNotDependOnHistory();
};

void TestEquiv::positions_data()
{
    QTest::addColumn<QList<float>>("general");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("expected");
    const QList<float> start{0.1f, 0.1f, 0.1f};
    QTest::newRow("identity-only") << start << QStringList{}
        << QStringList{"0.1000 0.1000 0.1000 +1"};
    // -0.1 is reduced into the cell: 0.9.
    QTest::newRow("mirror-a-at-0") << start << QStringList{"m10"}
        << QStringList{"0.1000 0.1000 0.1000 +1", "0.9000 0.1000 0.1000 -1"};
    QTest::newRow("mirror-a-at-half") << start << QStringList{"m12"}
        << QStringList{"0.1000 0.1000 0.1000 +1", "0.9000 0.1000 0.1000 -1"};
    QTest::newRow("mirror-a-at-quarter") << start << QStringList{"m11"}
        << QStringList{"0.1000 0.1000 0.1000 +1", "0.4000 0.1000 0.1000 -1"};
    // Every point once, in the cell: -0.05 is 0.95, and the mirror at 1/2 is the one at 0
    // a cell edge on, so it adds nothing. (Copies on the cell's edges are the drawing's.)
    QTest::newRow("near-edge-reduced-into-cell") << QList<float>{0.05f, 0.1f, 0.1f}
        << QStringList{"m10", "m12"}
        << QStringList{"0.0500 0.1000 0.1000 +1", "0.9500 0.1000 0.1000 -1"};
    QTest::newRow("on-mirror-both-hands-stay") << QList<float>{0.0f, 0.1f, 0.1f}
        << QStringList{"m10"}
        << QStringList{"0.0000 0.1000 0.1000 +1", "0.0000 0.1000 0.1000 -1"};
    QTest::newRow("F-centering") << start << QStringList{"L5"}
        << QStringList{"0.1000 0.1000 0.1000 +1", "0.6000 0.6000 0.1000 +1",
                       "0.6000 0.1000 0.6000 +1", "0.1000 0.6000 0.6000 +1"};
    // The general position is kept unrounded; its rounded identity image is the same point.
    QTest::newRow("more-than-four-decimals") << QList<float>{0.123456f, 0.1f, 0.1f}
        << QStringList{}
        << QStringList{"0.1235 0.1000 0.1000 +1"};
    // Two cells away is the same point of the crystal; its mirror image lies on it too.
    QTest::newRow("far-outside-reduced") << QList<float>{2.5f, 0.1f, 0.1f}
        << QStringList{"m10"}
        << QStringList{"0.5000 0.1000 0.1000 +1", "0.5000 0.1000 0.1000 -1"};
    // Rounded, 0.99999 and its image 0.00001 are both the edge at 0, never 1.
    QTest::newRow("rounds-to-the-edge") << QList<float>{0.99999f, 0.1f, 0.1f}
        << QStringList{"m10"}
        << QStringList{"0.0000 0.1000 0.1000 +1", "0.0000 0.1000 0.1000 -1"};
    QTest::newRow("inversion-half") << QList<float>{0.2f, 0.3f, 0.4f} << QStringList{"i0222"}
        << QStringList{"0.2000 0.3000 0.4000 +1", "0.8000 0.7000 0.6000 -1"};
}

void TestEquiv::positions()
{
    QFETCH(QList<float>, general);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, expected);
    fresh();
    QVERIFY(set_general(general[0], general[1], general[2]));
    QVERIFY(applyAll(commands));
    QCOMPARE(EngineTesting::positions(), expected);
}

void TestEquiv::orbitSizes_data()
{
    QTest::addColumn<bool>("monoclinic");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<Integer>("size");
    QTest::newRow("P2_1/c") << true << QStringList{"s2001", "i0000"} << Integer(4);
    QTest::newRow("C2/c") << true << QStringList{"L3", "g202", "i0000"} << Integer(8);
    QTest::newRow("Pnma") << false << QStringList{"s3100", "s1011", "i0000"} << Integer(8);
    QTest::newRow("Cmcm") << false << QStringList{"L3", "s3000", "r1000", "i0000"} << Integer(16);
    QTest::newRow("Immm") << false << QStringList{"L4", "m10", "m20", "m30"} << Integer(16);
    QTest::newRow("Fmmm") << false << QStringList{"L5", "m10", "m20", "m30"} << Integer(32);
}

void TestEquiv::orbitSizes()
{
    QFETCH(bool, monoclinic);
    QFETCH(QStringList, commands);
    QFETCH(Integer, size);
    fresh(monoclinic);
    QVERIFY(applyAll(commands));
    QCOMPARE(np, size);
}

void TestEquiv::matchesTables_data()
{
    QTest::addColumn<bool>("monoclinic");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("triplets");   // International Tables Vol. A general positions
    QTest::addColumn<QStringList>("centrings");
    QTest::newRow("P2_1/c-No14") << true << QStringList{"s2001", "i0000"}
        << QStringList{"x,y,z", "-x,y+1/2,-z+1/2", "-x,-y,-z", "x,-y+1/2,z+1/2"}
        << QStringList{"0,0,0"};
    QTest::newRow("Pnma-No62") << false << QStringList{"s3100", "s1011", "i0000"}
        << QStringList{"x,y,z", "-x+1/2,-y,z+1/2", "-x,y+1/2,-z", "x+1/2,-y+1/2,-z+1/2",
                       "-x,-y,-z", "x+1/2,y,-z+1/2", "x,-y+1/2,z", "-x+1/2,y+1/2,z+1/2"}
        << QStringList{"0,0,0"};
    QTest::newRow("Cmcm-No63") << false << QStringList{"L3", "s3000", "r1000", "i0000"}
        << QStringList{"x,y,z", "-x,-y,z+1/2", "-x,y,-z+1/2", "x,-y,-z", "-x,-y,-z",
                       "x,y,-z+1/2", "x,-y,z+1/2", "-x,y,z"}
        << QStringList{"0,0,0", "0.5,0.5,0"};
    QTest::newRow("Pmm2-No25") << false << QStringList{"m10", "m20"}
        << QStringList{"x,y,z", "-x,-y,z", "x,-y,z", "-x,y,z"} << QStringList{"0,0,0"};
}

void TestEquiv::matchesTables()
{
    QFETCH(bool, monoclinic);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, triplets);
    QFETCH(QStringList, centrings);
    fresh(monoclinic);
    QVERIFY(applyAll(commands));
    const QSet<QString> expected = tablesOrbit(triplets, centrings, 0.1, 0.1, 0.1);
    QCOMPARE(engineOrbitModuloCell(), expected);
    QCOMPARE(np, Integer(expected.size()));
}

void TestEquiv::nonFiniteGeneralPositionRefused()
{
    fresh();
    QVERIFY(applyAll({"m10"}));
    const QStringList before = EngineTesting::positions();
    QVERIFY(!set_general(std::numeric_limits<float>::infinity(), 0.1f, 0.1f));
    QVERIFY(!set_general(0.1f, std::numeric_limits<float>::quiet_NaN(), 0.1f));
    QCOMPARE(EngineTesting::positions(), before);
    // The largest finite float still gives finite images only.
    QVERIFY(set_general(std::numeric_limits<float>::max(), 0.1f, 0.1f));
    for (Integer j = 1; j <= np; ++j)
        QVERIFY(std::isfinite(pos(1, j)));
}

void TestEquiv::nearCornerOrbitIsTheGroup()
{
    // Near a corner the old window kept two copies of some images; reduced into the cell,
    // each point of Fmmm's orbit is listed once.
    fresh();
    QVERIFY(set_general(0.01f, 0.02f, 0.03f));
    QVERIFY(applyAll({"L5", "m10", "m20", "m30", "g112", "g211", "m12", "i0110"}));
    QCOMPARE(np, Integer(Symmetry::current_group().size()));
    QCOMPARE(np, Integer(32));  // Fmmm, No. 69: multiplicity of the general position
    QSet<QString> unique;
    for (Integer j = 1; j <= np; ++j)
        unique.insert(formatPosition(j));
    QCOMPARE(Integer(unique.size()), np);
}

void TestEquiv::outOfCellIsItsCopyInTheCell_data()
{
    QTest::addColumn<bool>("monoclinic");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QList<float>>("inCell");
    QTest::addColumn<QList<float>>("cells");  // whole cell edges added to it
    const QStringList pnma{"s3100", "s1011", "i0000"};
    QTest::newRow("Pnma at 10.1") << false << pnma << QList<float>{0.1f, 0.1f, 0.1f}
                                  << QList<float>{10, 10, 10};
    QTest::newRow("Pnma at 0.96") << false << pnma << QList<float>{0.96f, 0.96f, 0.96f}
                                  << QList<float>{0, 0, 0};
    QTest::newRow("Pnma at -3.96") << false << pnma << QList<float>{0.04f, 0.96f, 0.5f}
                                   << QList<float>{-4, -3, 2};
    QTest::newRow("P2_1/c a thousand cells away") << true << QStringList{"s2001", "i0000"}
        << QList<float>{0.137f, 0.862f, 0.5f} << QList<float>{1000, -1000, 1000};
    QTest::newRow("C2/c below the cell") << true << QStringList{"L3", "g202", "i0000"}
        << QList<float>{0.273f, 0.041f, 0.95f} << QList<float>{-1, -2, -1000};
    QTest::newRow("Fddd a thousand cells away") << false << QStringList{"L5", "g114/8", "g214/8", "g314/8"}
        << QList<float>{0.613f, 0.25f, 0.007f} << QList<float>{-1000, 1000, -7};
}

// A general position and its copy in the cell are one point of the crystal: the same
// list, every coordinate in 0 <= x < 1, and as many positions as the group has operations.
void TestEquiv::outOfCellIsItsCopyInTheCell()
{
    QFETCH(bool, monoclinic);
    QFETCH(QStringList, commands);
    QFETCH(QList<float>, inCell);
    QFETCH(QList<float>, cells);
    fresh(monoclinic);
    QVERIFY(applyAll(commands));
    QVERIFY(set_general(inCell[0], inCell[1], inCell[2]));
    const QStringList expected = EngineTesting::positions();
    QVERIFY(set_general(inCell[0] + cells[0], inCell[1] + cells[1], inCell[2] + cells[2]));
    QCOMPARE(EngineTesting::positions(), expected);
    QCOMPARE(np, Integer(Symmetry::current_group().size()));
    for (Integer j = 1; j <= np; ++j)
        for (Integer k = 1; k <= 3; ++k)
            QVERIFY2(pos(k, j) >= 0 && pos(k, j) < 1, qPrintable(formatPosition(j)));
}

void TestEquiv::positionsDoNotDependOnHistory_data()
{
    QTest::addColumn<QList<float>>("general");
    QTest::addColumn<QStringList>("commands");
    // Found by the random-driving test: near the edges the images of an incrementally
    // grown list kept extra copies that entering the same elements anew did not.
    QTest::newRow("near-edges") << QList<float>{1.075f, -0.02f, 1.093f}
        << QStringList{"L3", "r3210", "i0121", "m21"};
    QTest::newRow("near-corner-centred") << QList<float>{0.11f, 0.931f, 0.116f}
        << QStringList{"L5", "s1001", "g112", "i0110"};
    QTest::newRow("huge") << QList<float>{-1.0e9f, -0.006f, 0.0f} << QStringList{"m11", "r2201"};
}

void TestEquiv::positionsDoNotDependOnHistory()
{
    QFETCH(QList<float>, general);
    QFETCH(QStringList, commands);
    fresh();
    QVERIFY(set_general(general[0], general[1], general[2]));
    QVERIFY(applyAll(commands));
    const QStringList entered = EngineTesting::positions();
    np = 1;
    make_equiv();
    QCOMPARE(entered, EngineTesting::positions());
    // Undo and entering the last element again give the same list.
    QVERIFY(undo());
    QVERIFY(applyAll({commands.last()}));
    QCOMPARE(EngineTesting::positions(), entered);
}

QTEST_APPLESS_MAIN(TestEquiv)
#include "test_equiv.moc"
