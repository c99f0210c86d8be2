// The generators: rotation parts, translations and handedness of each element.
#include "engine_testing.h"

#include <QtTest>

using namespace Module1;
using namespace EngineTesting;

class TestOperations : public QObject {
    Q_OBJECT
private slots:
    void generated_data();
    void generated();
    void startupValues();
    void clearKeepsCellAndGeneralPosition();
    void undoneColumnDoesNotLeak();
};

void TestOperations::generated_data()
{
    QTest::addColumn<bool>("monoclinic");
    QTest::addColumn<QString>("command");    // commands entered in turn, with spaces between
    QTest::addColumn<QStringList>("added");  // "d1 d2 d3 | t1 t2 t3 | hand"
    // Worked translations: a mirror at 1/4 maps y to 1/2 - y; a c glide at x = 1/2 has
    // translation (1, 0, 1/2); the 2_1 axis along c through (1/4, 0) has (1/2, 0, 1/2).
    QTest::newRow("mirror-b-at-quarter") << false << "m21" << QStringList{"1 -1 1 | 0 0.5 0 | -1"};
    QTest::newRow("mirror-a-at-half-translation-1") << false << "m12"
        << QStringList{"-1 1 1 | 1 0 0 | -1"};
    QTest::newRow("c-glide-a-at-half") << false << "g122" << QStringList{"-1 1 1 | 1 0 0.5 | -1"};
    QTest::newRow("b-glide-normal-a") << false << "g101" << QStringList{"-1 1 1 | 0 0.5 0 | -1"};
    QTest::newRow("n-glide-b-at-quarter") << false << "g213"
        << QStringList{"1 -1 1 | 0.5 0.5 0.5 | -1"};
    QTest::newRow("a-glide-normal-c") << false << "g301" << QStringList{"1 1 -1 | 0.5 0 0 | -1"};
    QTest::newRow("b-glide-normal-c") << false << "g302" << QStringList{"1 1 -1 | 0 0.5 0 | -1"};
    QTest::newRow("screw-c-quarter-0") << false << "s3100" << QStringList{"-1 -1 1 | 0.5 0 0.5 | 1"};
    QTest::newRow("rotation-c-quarter-quarter") << false << "r3110"
        << QStringList{"-1 -1 1 | 0.5 0.5 0 | 1"};
    QTest::newRow("screw-a") << false << "s1012" << QStringList{"1 -1 -1 | 0.5 0.5 1 | 1"};
    QTest::newRow("rotation-b") << false << "r2102" << QStringList{"-1 1 -1 | 0.5 0 1 | 1"};
    QTest::newRow("inversion-quarters") << false << "i0111"
        << QStringList{"-1 -1 -1 | 0.5 0.5 0.5 | -1"};
    // The P centring's operation is the identity, which the table already holds.
    QTest::newRow("centering-P-adds-nothing") << false << "L0" << QStringList{};
    // An element the group already holds is recorded but adds no operation: the second
    // m12 repeats the first, the 2-fold axis is the two mirrors' product.
    QTest::newRow("repeated-mirror") << false << "m12 m12" << QStringList{"-1 1 1 | 1 0 0 | -1"};
    QTest::newRow("product-of-mirrors") << false << "m10 m20 r3000"
        << QStringList{"-1 1 1 | 0 0 0 | -1", "1 -1 1 | 0 0 0 | -1"};
    QTest::newRow("centering-A") << false << "L1" << QStringList{"1 1 1 | 0 0.5 0.5 | 1"};
    QTest::newRow("centering-B") << false << "L2" << QStringList{"1 1 1 | 0.5 0 0.5 | 1"};
    QTest::newRow("centering-C") << false << "L3" << QStringList{"1 1 1 | 0.5 0.5 0 | 1"};
    QTest::newRow("centering-I") << false << "L4" << QStringList{"1 1 1 | 0.5 0.5 0.5 | 1"};
    QTest::newRow("centering-F-two") << false << "L5"
        << QStringList{"1 1 1 | 0.5 0.5 0 | 1", "1 1 1 | 0.5 0 0.5 | 1"};
    QTest::newRow("mono-c-glide") << true << "g212" << QStringList{"1 -1 1 | 0 0.5 0.5 | -1"};
    QTest::newRow("mono-screw") << true << "s2001" << QStringList{"-1 1 -1 | 0 0.5 0.5 | 1"};
    // The d glides and eighths of the Tables' Fdd2 and Fddd: -x+1/4,y+1/4,z+1/4 (a d glide
    // at x = 1/8), x+1/4,y+1/4,-z (at z = 0), -x+3/4,-y+3/4,z (a 2-fold axis through 3/8,
    // 3/8) and -x+1/4,-y+1/4,-z+1/4 (a centre at 1/8, 1/8, 1/8).
    // A d glide comes after the centring its square needs.
    QTest::newRow("d-glide-a-at-1/8") << false << "L1 g114/8"
        << QStringList{"1 1 1 | 0 0.5 0.5 | 1", "-1 1 1 | 0.25 0.25 0.25 | -1"};
    QTest::newRow("d-glide-c-at-0") << false << "L3 g304"
        << QStringList{"1 1 1 | 0.5 0.5 0 | 1", "1 1 -1 | 0.25 0.25 0 | -1"};
    // Code 5 glides a quarter against the second in-plane axis: -x+3/4,y+1/4,z-1/4.
    QTest::newRow("d-glide-other-sense-at-3/8") << false << "L1 g135/8"
        << QStringList{"1 1 1 | 0 0.5 0.5 | 1", "-1 1 1 | 0.75 0.25 0.75 | -1"};
    QTest::newRow("rotation-c-at-3/8") << false << "r3330/8" << QStringList{"-1 -1 1 | 0.75 0.75 0 | 1"};
    QTest::newRow("inversion-at-1/8") << false << "i0111/8" << QStringList{"-1 -1 -1 | 0.25 0.25 0.25 | -1"};
    QTest::newRow("mirror-at-1/8") << false << "m21/8" << QStringList{"1 -1 1 | 0 0.25 0 | -1"};
    QTest::newRow("mono-centering-A") << true << "L1" << QStringList{"1 1 1 | 0 0.5 0.5 | 1"};
}

void TestOperations::generated()
{
    QFETCH(bool, monoclinic);
    QFETCH(QString, command);
    QFETCH(QStringList, added);
    fresh(monoclinic);
    const QStringList commands = command.split(' ');
    QVERIFY(applyAll(commands));
    QStringList expected{"1 1 1 | 0 0 0 | 1"};
    expected += added;
    QCOMPARE(operations(), expected);
    for (Integer n = 1; n <= nsym; ++n)
        for (Integer l = 1; l <= 3; ++l)
            for (Integer k = 1; k <= 3; ++k)
                if (l != k)
                    QCOMPARE(fs(l, k, n), 0.0f);
    if (commands.last().startsWith('L'))
        QCOMPARE(QString::fromStdString(prev), QString("PABCIF").mid(commands.last().mid(1).toInt(), 1));
}

void TestOperations::startupValues()
{
    fresh();
    QVERIFY(applyAll({"m10"}));
    set_general(0.3f, 0.2f, 0.7f);
    aa = 0.05f; sym = 0; eqpos = 1; pf = 3; ipf = 1; ifont = -2; istamp = false; istep = false;
    linethickness = 5; appname = "x"; CR = "\r\n";

    startup(801, 601);
    QCOMPARE(aa, 0.0f);
    QCOMPARE(sym, 1);
    QCOMPARE(eqpos, 0);
    QCOMPARE(pf, 1.0);
    QCOMPARE(ipf, 4);
    QCOMPARE(ifont, 2);
    QVERIFY(istamp);
    QVERIFY(istep);
    QCOMPARE(linethickness, 2);
    QCOMPARE(QString::fromStdString(CR), QString("\n"));
    QCOMPARE(QString::fromStdString(appname), QString("orbelle(linux)"));
    QCOMPARE(canvaswidth, 400);  // 801 / 2 truncated
    QCOMPARE(canvasheight, 300);
    QCOMPARE(xbord, 40);
    QCOMPARE(ybord, 30);
    QCOMPARE(nc, 0);
    QCOMPARE(nsym, 1);
    QCOMPARE(np, 1);
    QCOMPARE(positions(), QStringList{"0.1000 0.1000 0.1000 +1"});
    QCOMPARE(QString::fromStdString(prev), QString("P"));

    QStringList order;
    startup(800, 600, {[&] { order << QString("marks appname=%1 aa=%2").arg(appname.c_str()).arg(aa); },
                       [&] { order << QString("cell aa=%1 sym=%2").arg(aa).arg(sym); },
                       [&] { order << QString("switches sym=%1 nc=%2").arg(sym).arg(nc); }});
    QCOMPARE(order.size(), 3);
    QVERIFY(order[0].startsWith("marks appname=orbelle(linux)"));
    QVERIFY(order[1].startsWith("cell aa=0"));
    QVERIFY(order[2].startsWith("switches sym=1"));
}

void TestOperations::clearKeepsCellAndGeneralPosition()
{
    fresh(true);
    QVERIFY(set_general(0.2f, 0.3f, 0.4f));
    QVERIFY(applyAll({"m20", "L3"}));
    clear();
    QCOMPARE(aa, 0.05f);
    QCOMPARE(nc, 0);
    QCOMPARE(nsym, 1);
    QCOMPARE(np, 1);
    QCOMPARE(QString::fromStdString(prev), QString("P"));
    QCOMPARE(positions(), QStringList{"0.2000 0.3000 0.4000 +1"});
    QCOMPARE(operations(), QStringList{"1 1 1 | 0 0 0 | 1"});
}

void TestOperations::undoneColumnDoesNotLeak()
{
    // A glide undone and a mirror entered in its column: the mirror has no glide part.
    fresh();
    QVERIFY(applyAll({"g113"}));
    QVERIFY(undo());
    QVERIFY(applyAll({"m11"}));
    QCOMPARE(formatOperation(2), QString("-1 1 1 | 0.5 0 0 | -1"));
    // A 2-fold axis after an undone screw along the same direction: no translation along it.
    fresh();
    QVERIFY(applyAll({"s3000"}));
    QVERIFY(undo());
    QVERIFY(applyAll({"r3000"}));
    QCOMPARE(formatOperation(2), QString("-1 -1 1 | 0 0 0 | 1"));
}

QTEST_APPLESS_MAIN(TestOperations)
#include "test_operations.moc"
