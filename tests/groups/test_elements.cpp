// Derived symmetry elements: the Tables' diagrams of P2_1/c, Pnma, Cmcm and Cmce, the
// entered ones marked, and every catalogue group rebuilt from its own elements.
#include "groups_testing.h"

#include "groups/catalogue.h"
#include "groups/elements.h"

#include <QtTest>

#include <array>
#include <map>
#include <set>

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
    void elementsAsTheTablesOperationsGiveThem_data();
    void elementsAsTheTablesOperationsGiveThem();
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
    // Fddd, No. 70, origin 1: d glides at 1/8 and 3/8 (the sense turning between them);
    // along each axis 2-fold axes through (0, 0) and (1/4, 1/4), 2_1 through (0, 1/4) and
    // (1/4, 0); centres at (1/8, 1/8, 1/8) and where the F translations take it.
    QTest::newRow("Fddd origin 1") << false << QStringList{"L5", "g114/8", "g214/8", "g314/8"}
        << QStringList{"g114/8", "g135/8", "g214/8", "g235/8", "g314/8", "g335/8",
                       "r1000", "s1001", "s1010", "r1011", "r2000", "s2001", "s2100", "r2101",
                       "r3000", "s3010", "s3100", "r3110", "i0111/8", "i0133/8", "i0313/8", "i0331/8"};
    // P2_1/n, No. 14, cell choice 2: n glides at y = 1/4, 2_1 axes through x = z = 1/4.
    QTest::newRow("P2_1/n") << true << QStringList{"g213", "s2101"} << QStringList{"g213", "s2101", "i0000"};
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
// all after the centring gives the same operations again.
void TestElements::elementsRebuildTheGroup()
{
    QFETCH(const Groups::Entry*, entry);
    fresh(entry->monoclinic);
    QCOMPARE(QString::fromStdString(Groups::load(*entry)), QString());
    const QStringList group = closedTriplets(moduleOps());
    const std::vector<Groups::Element> elements = Groups::symmetry_elements();
    QVERIFY(!elements.empty());

    fresh(entry->monoclinic);
    // The centring first, as the catalogue enters it: the elements' products need it.
    if (entry->commands.front()[0] == 'L')
        QVERIFY(applyAll({QString::fromStdString(entry->commands.front())}));
    for (const Groups::Element& e : elements) {
        QVERIFY2(Module1::is_complete(e.command), e.command.c_str());
        QCOMPARE(QString::fromStdString(Module1::apply_command(e.command)), QString());
        // Places lie below 1/2: the glyphs add the copies half an edge on.
        const std::size_t places = e.command[0] == 'm' || e.command[0] == 'g' ? 1 : 3;
        for (std::size_t i = 2; i < 2 + places; ++i)
            QVERIFY2(Module1::place_at(e.command, i) < 2, e.command.c_str());
    }
    QCOMPARE(closedTriplets(moduleOps()), group);
}

namespace {

// One element family straight from the Tables' operations: its kind ('p' plane, 'a' axis,
// 'i' centre), its direction, its place modulo one half and the translations along the
// element its operations carry (glide vectors, screw parts), all in 48ths of an edge so
// that an eighth (6) and a place at half a translation stay whole.
struct Family {
    char kind;
    int k;
    std::array<int, 3> place;
    auto operator<=>(const Family&) const = default;
};
using Along = std::array<int, 3>;

// x -> -x + t fixes x = t/2: a place in 48ths is t in 24ths, taken modulo one half (24).
std::map<Family, std::set<Along>> tablesFamilies(const gemmi::SpaceGroup& sg)
{
    std::map<Family, std::set<Along>> out;
    for (gemmi::Op op : sg.operations()) {
        op = op.wrap();
        Family f{0, -1, {0, 0, 0}};
        Along along{0, 0, 0};
        int flips = 0;
        for (int k = 0; k < 3; ++k) {
            if (op.rot[k][k] < 0) {
                ++flips;
                f.place[k] = op.tran[k] % 24;
                if (f.k < 0 || f.kind == 'p')
                    f.k = k;
            } else {
                along[k] = 2 * op.tran[k];
                if (flips == 0)
                    f.k = k;
            }
        }
        if (flips == 0)
            continue;
        f.kind = flips == 1 ? 'p' : flips == 2 ? 'a' : 'i';
        if (f.kind == 'a')
            for (int k = 0; k < 3; ++k)
                if (op.rot[k][k] > 0)
                    f.k = k;
        if (f.kind == 'p')
            for (int k = 0; k < 3; ++k)
                if (op.rot[k][k] < 0)
                    f.k = k;
        if (f.kind == 'i')
            f.k = 0;
        out[f].insert(along);
    }
    return out;
}

// An element command read with the grammar's own rules: its family and glide vector.
std::pair<Family, Along> commandFamily(const std::string& c)
{
    const int k = c[1] - '1';
    Family f{c[0] == 'm' || c[0] == 'g' ? 'p' : c[0] == 'i' ? 'i' : 'a', c[0] == 'i' ? 0 : k, {0, 0, 0}};
    Along along{0, 0, 0};
    auto place = [&](std::size_t i) { return int(Module1::place_at(c, i) * 12); };  // quarters -> 48ths
    if (f.kind == 'p') {
        f.place[std::size_t(k)] = place(2);
        // Glide codes: 1 and 2 half along the first and second in-plane axis, 3 both,
        // 4 a quarter along both, 5 a quarter along the first and back along the second.
        const int u = k == 0 ? 1 : 0, v = k == 2 ? 1 : 2;
        const int code = c[0] == 'g' ? c[3] - '0' : 0;
        const int halves[6][2] = {{0, 0}, {24, 0}, {0, 24}, {24, 24}, {12, 12}, {12, 36}};
        along[std::size_t(u)] = halves[code][0];
        along[std::size_t(v)] = halves[code][1];
    } else {
        for (std::size_t i = 0; i < 3; ++i)
            if (f.kind == 'i' || int(i) != k)
                f.place[i] = place(i + 2);
        if (c[0] == 's')
            along[std::size_t(k)] = 24;
    }
    return {f, along};
}

}  // namespace

void TestElements::elementsAsTheTablesOperationsGiveThem_data()
{
    elementsRebuildTheGroup_data();
}

// Every family of elements the Tables' operations hold is found, once, at its place and
// with a glide or screw part one of its operations has; a family holding a mirror (or a
// rotation) shows it, one holding glides along both in-plane axes is e.
void TestElements::elementsAsTheTablesOperationsGiveThem()
{
    QFETCH(const Groups::Entry*, entry);
    const gemmi::SpaceGroup* sg = tablesGroup(*entry);
    QVERIFY2(sg != nullptr, entry->name().c_str());
    const auto families = tablesFamilies(*sg);

    fresh(entry->monoclinic);
    QCOMPARE(QString::fromStdString(Groups::load(*entry)), QString());
    std::set<Family> found;
    for (const Groups::Element& e : Groups::symmetry_elements()) {
        const auto [f, along] = commandFamily(e.command);
        const auto it = families.find(f);
        QVERIFY2(it != families.end(), e.command.c_str());
        QVERIFY2(found.insert(f).second, e.command.c_str());
        std::set<Along> wrapped;
        for (Along a : it->second) {
            for (int& v : a)
                v %= 48;
            wrapped.insert(a);
        }
        Along mine = along;
        for (int& v : mine)
            v %= 48;
        QVERIFY2(wrapped.count(mine), e.command.c_str());
        if (wrapped.count(Along{0, 0, 0}))
            QVERIFY2(mine == (Along{0, 0, 0}), e.command.c_str());
        if (f.kind == 'p') {
            const int u = f.k == 0 ? 1 : 0, v = f.k == 2 ? 1 : 2;
            Along alongU{0, 0, 0}, alongV{0, 0, 0};
            alongU[std::size_t(u)] = 24;
            alongV[std::size_t(v)] = 24;
            const bool e2 = !wrapped.count(Along{0, 0, 0}) && wrapped.count(alongU) && wrapped.count(alongV);
            QCOMPARE(e.doubleGlide, e2);
        }
    }
    QCOMPARE(found.size(), families.size());
}

QTEST_GUILESS_MAIN(TestElements)
#include "test_elements.moc"
