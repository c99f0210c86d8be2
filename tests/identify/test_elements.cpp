// Derived symmetry elements: the Tables' diagrams of P2_1/c, Pnma, Cmcm and Cmce, the
// entered ones marked, and every catalogue group rebuilt from its own elements.
#include "groups_testing.h"

#include "engine/catalogue.h"
#include "engine/elements.h"

#include <QtTest>

using namespace GroupsTesting;

Q_DECLARE_METATYPE(const Groups::Entry*)

class TestElements : public QObject {
    Q_OBJECT
private slots:
    void asInTheTables_data();
    void asInTheTables();
    void enteredAreMarked_data();
    void enteredAreMarked();
    void elementsRebuildTheGroup_data();
    void elementsRebuildTheGroup();
};

namespace {
// "g311 e" for a double glide plane.
QStringList records(const std::vector<Groups::Element>& elements)
{
    QStringList out;
    for (const Groups::Element& e : elements)
        out << QString::fromStdString(e.command) + (e.doubleGlide ? " e" : "");
    return out;
}
}  // namespace

void TestElements::asInTheTables_data()
{
    QTest::addColumn<bool>("monoclinic");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("elements");
    // Each element stands with its copies half a cell edge away, as the glyphs draw it.
    // P2_1/c, No. 14, unique axis b, cell choice 1: c glides at y = 1/4 and 3/4; 2_1 axes
    // along b at x = 0, z = 1/4 (and 1/2, 3/4); centres at 0 and every half-cell point.
    QTest::newRow("P2_1/c") << true << QStringList{"g212", "s2001"}
        << QStringList{"g212", "s2001", "i0000"};
    // Pnma, No. 62: n glide normal to a at x = 1/4, mirror at y = 1/4, a glide at z = 1/4;
    // 2_1 along a through y = 1/4, z = 1/4, along b through x = 0, z = 0, along c through
    // x = 1/4, y = 0; centres at the origin.
    QTest::newRow("Pnma") << false << QStringList{"g113", "m21", "g311"}
        << QStringList{"g113", "m21", "g311", "s1011", "s2000", "s3100", "i0000"};
    // Cmcm, No. 63: the C translation adds a b glide at x = 1/4 between the mirrors, an
    // n glide at y = 1/4 between the c glides, 2_1 axes between the 2-fold axes along a
    // and b, a second set of 2_1 axes along c, and centres at (1/4, 1/4, 0). The plane at
    // z = 1/4 is both m and n; the Tables draw the mirror.
    QTest::newRow("Cmcm") << false << QStringList{"m10", "g202", "m31", "L3"}
        << QStringList{"m10", "g111", "g202", "g213", "m31", "r1000", "s1010", "r2001", "s2101",
                       "s3000", "s3110", "i0000", "i0110"};
    // Cmce, No. 64: the plane at z = 1/4 glides along a and along b, the double glide e.
    QTest::newRow("Cmce") << false << QStringList{"m10", "g212", "g312", "L3"}
        << QStringList{"m10", "g111", "g203", "g212", "g311 e", "r1000", "s1010", "s2001", "r2101",
                       "s3010", "s3100", "i0000", "i0110"};
    // C2/c, No. 15, cell choice 1: c glides at y = 0 and n glides at y = 1/4; 2-fold axes
    // at x = 0, z = 1/4 and 2_1 at x = 1/4, z = 1/4; centres at 0 and (1/4, 1/4, 0).
    QTest::newRow("C2/c") << true << QStringList{"g202", "r2001", "L3"}
        << QStringList{"g202", "g213", "r2001", "s2101", "i0000", "i0110"};
    QTest::newRow("nothing but the identity") << false << QStringList{} << QStringList{};
    QTest::newRow("centring alone has no elements") << false << QStringList{"L5"} << QStringList{};
}

void TestElements::asInTheTables()
{
    QFETCH(bool, monoclinic);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, elements);
    fresh(monoclinic);
    QVERIFY(applyAll(commands));
    QCOMPARE(records(Groups::symmetry_elements()), elements);
}

void TestElements::enteredAreMarked_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("entered");
    QTest::newRow("Pnma's three planes") << QStringList{"g113", "m21", "g311"}
        << QStringList{"g113", "m21", "g311"};
    // The mirror at 1/2 is the family of the mirror at 0.
    QTest::newRow("mirror at one half") << QStringList{"m12"} << QStringList{"m10"};
    // With A centring the n glide at x = 0 shares its plane with a mirror, which is named.
    QTest::newRow("n glide on a mirror plane") << QStringList{"g103", "L1"} << QStringList{"m10"};
    QTest::newRow("centring is no element") << QStringList{"L3", "r3000"} << QStringList{"r3000"};
}

void TestElements::enteredAreMarked()
{
    QFETCH(QStringList, commands);
    QFETCH(QStringList, entered);
    fresh();
    QVERIFY(applyAll(commands));
    Module1::start_command('s');  // broken off: it generated nothing to mark
    Module1::choose_axis(1);
    QStringList marked;
    for (const Groups::Element& e : Groups::symmetry_elements())
        if (e.entered)
            marked << QString::fromStdString(e.command);
    QCOMPARE(marked, entered);
}

void TestElements::elementsRebuildTheGroup_data()
{
    QTest::addColumn<const Groups::Entry*>("entry");
    for (const Groups::Entry& e : Groups::catalogue())
        if (e.buildable())
            QTest::newRow(qPrintable(QString::number(e.number) + ' ' + QString::fromStdString(e.title())))
                << &e;
}

// Every element found lies in the group and together they make all of it: entering them
// all, with the centring, gives the same operations again.
void TestElements::elementsRebuildTheGroup()
{
    QFETCH(const Groups::Entry*, entry);
    fresh(entry->monoclinic);
    QCOMPARE(QString::fromStdString(Groups::load(*entry)), QString());
    const QStringList group = closedTriplets(moduleOps());
    const std::vector<Groups::Element> elements = Groups::symmetry_elements();
    QVERIFY(!elements.empty());

    fresh(entry->monoclinic);
    for (const Groups::Element& e : elements) {
        QCOMPARE(e.command.size(), std::size_t(e.command[0] == 'm' ? 3 : e.command[0] == 'g' ? 4 : 5));
        QCOMPARE(QString::fromStdString(Module1::apply_command(e.command)), QString());
        // Places are 0 or 1/4: the glyphs add the copies half an edge on.
        const std::string places = e.command.substr(2, e.command[0] == 'm' || e.command[0] == 'g' ? 1 : 3);
        QVERIFY2(places.find('2') == std::string::npos, e.command.c_str());
    }
    if (entry->commands.back()[0] == 'L')
        QVERIFY(applyAll({QString::fromStdString(entry->commands.back())}));
    QCOMPARE(closedTriplets(moduleOps()), group);
}

QTEST_GUILESS_MAIN(TestElements)
#include "test_elements.moc"
