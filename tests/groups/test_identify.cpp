// Identification: the group the entered elements generate, at any origin, for incomplete
// sets, centring alone and both cell types; and a sweep over every group the elements
// can make, against spglib and the Tables' operations.
#include "groups_testing.h"

#include "groups/identify.h"

#include <spglib.h>

#include <QtTest>

#include <map>

using namespace GroupsTesting;

class TestIdentify : public QObject {
    Q_OBJECT
private slots:
    void named_data();
    void named();
    void multipleCell();
    void brokenOffCommandAddsNothing();
    void followsUndo();
    void everyReachableGroup();
};

void TestIdentify::named_data()
{
    QTest::addColumn<bool>("monoclinic");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("status");
    // Symbols and settings: International Tables Vol. A, the table of settings; positions of the
    // elements from the group's diagrams and coordinate triplets.
    QTest::newRow("trivial") << false << QStringList{} << 1 << "P1" << "" << "P1 (No. 1)";
    QTest::newRow("trivial, monoclinic") << true << QStringList{} << 1 << "P1" << "" << "P1 (No. 1)";
    QTest::newRow("P centring adds nothing") << false << QStringList{"L0"} << 1 << "P1" << "" << "P1 (No. 1)";
    QTest::newRow("C centring alone") << false << QStringList{"L3"} << 1 << "P1" << "C 1"
        << "P1 (No. 1), setting C 1";
    QTest::newRow("C centring alone, monoclinic") << true << QStringList{"L3"} << 1 << "P1" << "C 1"
        << "P1 (No. 1), setting C 1";
    QTest::newRow("F centring alone") << false << QStringList{"L5"} << 1 << "P1" << "F 1"
        << "P1 (No. 1), setting F 1";
    QTest::newRow("I centring and a centre") << false << QStringList{"L4", "i0000"} << 2 << "P-1"
        << "I -1" << "P1\u0304 (No. 2), setting I 1\u0304";
    QTest::newRow("centre off the origin") << false << QStringList{"i0111"} << 2 << "P-1" << ""
        << "P1\u0304 (No. 2)";
    QTest::newRow("2 along c in an orthorhombic cell") << false << QStringList{"r3000"} << 3 << "P2"
        << "P 1 1 2" << "P2 (No. 3), setting P 1 1 2";
    QTest::newRow("2 along b off the origin") << false << QStringList{"r2101"} << 3 << "P2" << ""
        << "P2 (No. 3)";
    QTest::newRow("2 along b, monoclinic") << true << QStringList{"r2000"} << 3 << "P2" << ""
        << "P2 (No. 3)";
    QTest::newRow("2_1 along a") << false << QStringList{"s1011"} << 4 << "P2_1" << "P 2_1 1 1"
        << "P2\u2081 (No. 4), setting P 2\u2081 1 1";
    QTest::newRow("mirror normal to c") << false << QStringList{"m31"} << 6 << "Pm" << "P 1 1 m"
        << "Pm (No. 6), setting P 1 1 m";
    QTest::newRow("one mirror entered twice") << false << QStringList{"m10", "m10"} << 6 << "Pm"
        << "P m 1 1" << "Pm (No. 6), setting P m 1 1";
    // x -> -x + 1 is the mirror at 0 moved by a lattice translation.
    QTest::newRow("mirrors at 0 and 1/2 are one family") << false << QStringList{"m10", "m12"} << 6
        << "Pm" << "P m 1 1" << "Pm (No. 6), setting P m 1 1";
    QTest::newRow("c glide, monoclinic") << true << QStringList{"g212"} << 7 << "Pc" << ""
        << "Pc (No. 7)";
    QTest::newRow("n glide: cell choice 2") << true << QStringList{"g213"} << 7 << "Pc" << "P 1 n 1"
        << "Pc (No. 7), setting P 1 n 1";
    QTest::newRow("a glide: cell choice 3") << true << QStringList{"g201"} << 7 << "Pc" << "P 1 a 1"
        << "Pc (No. 7), setting P 1 a 1";
    // x+1/2,-y,z followed by the C translation is x,-y+1/2,z: a mirror at y = 1/4.
    QTest::newRow("C centring makes an a glide a mirror") << true << QStringList{"g201", "L3"} << 8
        << "Cm" << "" << "Cm (No. 8)";
    QTest::newRow("P2/m off the origin") << true << QStringList{"m21", "r2101"} << 10 << "P2/m" << ""
        << "P2/m (No. 10)";
    QTest::newRow("P2_1/c from plane and axis") << true << QStringList{"g212", "s2001"} << 14
        << "P2_1/c" << "" << "P2\u2081/c (No. 14)";
    QTest::newRow("P2_1/c from centre and plane") << true << QStringList{"i0000", "g212"} << 14
        << "P2_1/c" << "" << "P2\u2081/c (No. 14)";
    QTest::newRow("P2_1/n") << true << QStringList{"g213", "i0000"} << 14 << "P2_1/c"
        << "P 1 2_1/n 1" << "P2\u2081/c (No. 14), setting P 1 2\u2081/n 1";
    QTest::newRow("C2/c") << true << QStringList{"g202", "i0000", "L3"} << 15 << "C2/c" << ""
        << "C2/c (No. 15)";
    // Centred on the face normal to its axis: a P2 cell twice over, none of the Tables'.
    QTest::newRow("C-centred 2 along c") << false << QStringList{"r3000", "L3"} << 3 << "P2"
        << "C 1 1 2" << "P2 (No. 3), setting C 1 1 2";
    QTest::newRow("Pmm2 from two mirrors") << false << QStringList{"m10", "m20"} << 25 << "Pmm2" << ""
        << "Pmm2 (No. 25)";
    QTest::newRow("Pmm2 from a mirror and the axis") << false << QStringList{"m10", "r3000"} << 25
        << "Pmm2" << "" << "Pmm2 (No. 25)";
    QTest::newRow("Pmm2 along a") << false << QStringList{"m20", "m30"} << 25 << "Pmm2" << "P 2 m m"
        << "Pmm2 (No. 25), setting P 2 m m";
    QTest::newRow("P2_12_12_1") << false << QStringList{"s1010", "s2001"} << 19 << "P2_12_12_1" << ""
        << "P2\u20812\u20812\u2081 (No. 19)";
    // Two 2_1 axes that meet make a 2-fold, not a third 2_1.
    QTest::newRow("crossing screws make P2_12_12") << false << QStringList{"s1000", "s2000"} << 18
        << "P2_12_12" << "" << "P2\u20812\u20812 (No. 18)";
    QTest::newRow("Pnma as in the Tables") << false << QStringList{"g113", "m21", "g311"} << 62
        << "Pnma" << "" << "Pnma (No. 62)";
    QTest::newRow("Pnma from screws and centre") << false << QStringList{"s3100", "s2000", "i0000"}
        << 62 << "Pnma" << "" << "Pnma (No. 62)";
    QTest::newRow("Pnma a quarter along a") << false << QStringList{"g123", "m21", "g311"} << 62
        << "Pnma" << "" << "Pnma (No. 62)";
    QTest::newRow("Pnma a quarter along each axis") << false << QStringList{"g123", "m22", "g321"}
        << 62 << "Pnma" << "" << "Pnma (No. 62)";
    QTest::newRow("P b n m") << false << QStringList{"g111", "g213", "m31"} << 62 << "Pnma"
        << "P b n m" << "Pnma (No. 62), setting P b n m";
    QTest::newRow("P b n m a quarter along a") << false << QStringList{"g121", "g213", "m31"} << 62
        << "Pnma" << "P b n m" << "Pnma (No. 62), setting P b n m";
    QTest::newRow("Cmcm") << false << QStringList{"m10", "g202", "m31", "L3"} << 63 << "Cmcm" << ""
        << "Cmcm (No. 63)";
    // The e plane normal to c holds the a and the b glide: either one builds Cmce.
    QTest::newRow("Cmce with the a glide") << false << QStringList{"m10", "g212", "g311", "L3"} << 64
        << "Cmce" << "" << "Cmce (No. 64)";
    QTest::newRow("Cmce with the b glide") << false << QStringList{"m10", "g212", "g312", "L3"} << 64
        << "Cmce" << "" << "Cmce (No. 64)";
    // A group the Tables give two origins says which one its elements lie at.
    QTest::newRow("Pnnn origin 1") << false << QStringList{"g113", "g213", "g313"} << 48 << "Pnnn"
        << "" << "Pnnn (No. 48), origin 1";
    QTest::newRow("Pnnn origin 2") << false << QStringList{"g103", "g203", "g303"} << 48 << "Pnnn"
        << "" << "Pnnn (No. 48), origin 2";
    // Cmma and Cmmb are Cmme at two origins. At the origin of Cmmb's diagram (m at x = 1/4,
    // m at y = 0, e plane at z = 0) the setting is named so.
    QTest::newRow("Cmme at the origin of C m m b") << false << QStringList{"L3", "m11", "m20", "g301"}
        << 67 << "Cmme" << "C m m b" << "Cmme (No. 67), setting C m m b";
    QTest::newRow("Cmme at the origin of C m m a") << false << QStringList{"L3", "m10", "m21", "g301"}
        << 67 << "Cmme" << "" << "Cmme (No. 67)";
    // I m m a and I m m b are one group at two origins; at the origin of I m m b's
    // diagram (m at x = 1/4, m at y = 0, a glide at z = 0) it is named so.
    QTest::newRow("Imma at the origin of I m m b") << false << QStringList{"m11", "m20", "g301", "L4"}
        << 74 << "Imma" << "I m m b" << "Imma (No. 74), setting I m m b";
    QTest::newRow("Fmmm") << false << QStringList{"m10", "m20", "m30", "L5"} << 69 << "Fmmm" << ""
        << "Fmmm (No. 69)";
}

void TestIdentify::named()
{
    QFETCH(bool, monoclinic);
    QFETCH(QStringList, commands);
    QFETCH(int, number);
    QFETCH(QString, symbol);
    QFETCH(QString, setting);
    QFETCH(QString, status);
    fresh(monoclinic);
    QVERIFY(applyAll(commands));
    const Groups::Identity id = Groups::identify();
    QCOMPARE(id.number, number);
    QCOMPARE(QString::fromStdString(id.symbol), symbol);
    QCOMPARE(QString::fromStdString(id.setting), setting);
    QCOMPARE(QString::fromStdString(Groups::status_text(id)), status);
}

// Mirrors a quarter apart: their product is the translation a/2, so the true cell is half
// as long. The diagram refuses the second mirror; the operations alone are still named.
void TestIdentify::multipleCell()
{
    const Groups::OpList mirrors{Groups::make_op({-1, 1, 1}, {0, 0, 0}), Groups::make_op({-1, 1, 1}, {12, 0, 0})};
    const Groups::Identity id = Groups::identify(mirrors);
    QCOMPARE(id.number, 6);
    QCOMPARE(QString::fromStdString(Groups::status_text(id)), QString("Pm (No. 6), extra translations (1/2, 0, 0)"));
    fresh();
    QVERIFY(applyAll({"m10"}));
    QVERIFY(!Module1::apply_command("m11").empty());
}

void TestIdentify::brokenOffCommandAddsNothing()
{
    fresh();
    QVERIFY(applyAll({"m10"}));
    Module1::start_command('g');
    Module1::choose_axis(2);
    const Groups::Identity id = Groups::identify();
    QCOMPARE(id.number, 6);
    QCOMPARE(id.setting, std::string("P m 1 1"));
}

void TestIdentify::followsUndo()
{
    fresh();
    QVERIFY(applyAll({"g113", "m21", "g311"}));
    QCOMPARE(Groups::identify().number, 62);
    QVERIFY(Module1::undo());
    // n normal to a and m normal to b: Pmn2_1 with a and b swapped.
    const Groups::Identity id = Groups::identify();
    QCOMPARE(id.number, 31);
    QCOMPARE(id.setting, std::string("P n m 2_1"));
}

namespace {

// Every group the elements can generate in an orthorhombic cell with one of the
// centrings: all products of diagonal operations with half translations.
std::vector<Groups::OpList> reachableGroups()
{
    std::vector<Groups::SymOp> all;
    for (int r = 0; r < 8; ++r)
        for (int t = 0; t < 8; ++t)
            all.push_back(Groups::make_op({r & 1 ? -1 : 1, r & 2 ? -1 : 1, r & 4 ? -1 : 1},
                                          {t & 1 ? 12 : 0, t & 2 ? 12 : 0, t & 4 ? 12 : 0}));
    // Each group with the few operations that generate it, which are cheaper to close.
    std::map<Groups::OpList, Groups::OpList> seen{{Groups::close_group({}), {}}};
    std::vector<Groups::OpList> frontier{{}};
    while (!frontier.empty()) {
        std::vector<Groups::OpList> next;
        for (const Groups::OpList& generators : frontier) {
            const Groups::OpList group = Groups::close_group(generators);
            for (const Groups::SymOp& op : all) {
                if (std::binary_search(group.begin(), group.end(), op))
                    continue;
                Groups::OpList more = generators;
                more.push_back(op);
                if (seen.emplace(Groups::close_group(more), more).second)
                    next.push_back(more);
            }
        }
        frontier.swap(next);
    }
    std::vector<Groups::OpList> out;
    for (const auto& [group, generators] : seen)
        out.push_back(group);
    return out;
}

int spglibNumber(const Groups::OpList& g)
{
    std::vector<int> rot(g.size() * 9, 0);
    std::vector<double> tran(g.size() * 3, 0);
    for (std::size_t i = 0; i < g.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            rot[i * 9 + std::size_t(k) * 4] = g[i].rot[k];
            tran[i * 3 + std::size_t(k)] = g[i].tran[k] / 24.0;
        }
    double lattice[3][3] = {{5, 0, 0}, {0, 6, 0}, {0, 0, 7}};
    return spg_get_spacegroup_type_from_symmetry(reinterpret_cast<int(*)[3][3]>(rot.data()),
                                                 reinterpret_cast<double(*)[3]>(tran.data()),
                                                 int(g.size()), lattice, 1e-5).number;
}

QStringList triplets(const Groups::OpList& g, const gemmi::Op::Tran& shift)
{
    std::vector<gemmi::Op> ops;
    for (const Groups::SymOp& s : g) {
        gemmi::Op op = gemmi::Op::identity();
        for (int k = 0; k < 3; ++k) {
            op.rot[k][k] = s.rot[k] * gemmi::Op::DEN;
            // In coordinates with their origin at the shift: t + (R - I) s.
            op.tran[k] = s.tran[k] + (s.rot[k] - 1) * shift[k];
        }
        ops.push_back(op.wrap());
    }
    return closedTriplets(ops);
}

bool sameUpToOrigin(const Groups::OpList& g, const gemmi::SpaceGroup& sg)
{
    const QStringList tables = tablesTriplets(sg);
    for (int x : {0, 6})
        for (int y : {0, 6})
            for (int z : {0, 6})
                if (triplets(g, {x, y, z}) == tables)
                    return true;
    return false;
}

}  // namespace

void TestIdentify::everyReachableGroup()
{
    int tabulated = 0;
    for (const Groups::OpList& g : reachableGroups()) {
        const Groups::Identity id = Groups::identify(g);
        const QString ops = QString::fromStdString([&] {
            std::string s;
            for (const Groups::SymOp& op : g)
                s += Groups::triplet(op) + "; ";
            return s;
        }());
        QVERIFY2(id.number == spglibNumber(g), qPrintable(ops));
        QVERIFY2(!id.symbol.empty(), qPrintable(ops));
        if (!id.tabulated) {
            QVERIFY2(!id.setting.empty() || !id.extraTranslations.empty(), qPrintable(ops));
            continue;
        }
        ++tabulated;
        const QString name = QString::fromStdString(id.setting.empty() ? id.symbol : id.setting);
        const gemmi::SpaceGroup* sg = tablesGroup(name);
        QVERIFY2(sg != nullptr, qPrintable(name));
        QVERIFY2(sameUpToOrigin(g, *sg), qPrintable(name + ": " + ops));
    }
    QVERIFY(tabulated > 0);  // the sweep has not come out empty
}

QTEST_GUILESS_MAIN(TestIdentify)
#include "test_identify.moc"
