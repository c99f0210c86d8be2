// Equivalent positions: folding, rounding, duplicates, and orbits of known groups.
#include "engine_testing.h"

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
    void nearCornerOrbitStaysBounded();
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
    // -0.1 is not above -0.09, so it folds to 0.9.
    QTest::newRow("mirror-a-at-0") << start << QStringList{"m10"}
        << QStringList{"0.1000 0.1000 0.1000 +1", "0.9000 0.1000 0.1000 -1"};
    QTest::newRow("mirror-a-at-half") << start << QStringList{"m12"}
        << QStringList{"0.1000 0.1000 0.1000 +1", "0.9000 0.1000 0.1000 -1"};
    QTest::newRow("mirror-a-at-quarter") << start << QStringList{"m11"}
        << QStringList{"0.1000 0.1000 0.1000 +1", "0.4000 0.1000 0.1000 -1"};
    // -0.05 lies inside the window and stays; a second mirror gives four entries.
    QTest::newRow("near-edge-kept-outside-cell") << QList<float>{0.05f, 0.1f, 0.1f}
        << QStringList{"m10", "m12"}
        << QStringList{"0.0500 0.1000 0.1000 +1", "-0.0500 0.1000 0.1000 -1",
                       "0.9500 0.1000 0.1000 -1", "1.0500 0.1000 0.1000 +1"};
    QTest::newRow("on-mirror-both-hands-stay") << QList<float>{0.0f, 0.1f, 0.1f}
        << QStringList{"m10"}
        << QStringList{"0.0000 0.1000 0.1000 +1", "0.0000 0.1000 0.1000 -1"};
    QTest::newRow("F-centering") << start << QStringList{"L5"}
        << QStringList{"0.1000 0.1000 0.1000 +1", "0.6000 0.6000 0.1000 +1",
                       "0.6000 0.1000 0.6000 +1", "0.1000 0.6000 0.6000 +1"};
    // The general position is kept unrounded, its identity image is rounded.
    QTest::newRow("more-than-four-decimals") << QList<float>{0.123456f, 0.1f, 0.1f}
        << QStringList{}
        << QStringList{"0.1235 0.1000 0.1000 +1", "0.1235 0.1000 0.1000 +1"};
    // Folding happens once per image: the identity brings a point two cells away only
    // one cell nearer, and the mirror's images stay outside the cell too.
    QTest::newRow("far-outside-folds-once") << QList<float>{2.5f, 0.1f, 0.1f}
        << QStringList{"m10"}
        << QStringList{"2.5000 0.1000 0.1000 +1", "1.5000 0.1000 0.1000 +1",
                       "-1.5000 0.1000 0.1000 -1", "-0.5000 0.1000 0.1000 -1"};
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

void TestEquiv::nearCornerOrbitStaysBounded()
{
    // Near a corner the window keeps two copies of some images; the list must grow
    // past the design's 128 columns without harm.
    fresh();
    QVERIFY(set_general(0.01f, 0.02f, 0.03f));
    QVERIFY(applyAll({"L5", "m10", "m20", "m30", "m11", "m21", "m31", "g113", "g223", "g323"}));
    QVERIFY(np > 128);
    QSet<QString> unique;
    for (Integer j = 1; j <= np; ++j)
        unique.insert(formatPosition(j));
    QCOMPARE(Integer(unique.size()), np);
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
        << QStringList{"L5", "s1010", "g112", "i0201"};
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
