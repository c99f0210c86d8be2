// Where each element comes from and which reflections the operations extinguish, for
// worked groups and over every catalogue setting, against gemmi's own arithmetic.
#include "groups_testing.h"

#include "groups/absences.h"
#include "groups/catalogue.h"
#include "groups/provenance.h"

#include <QtTest>

#include <algorithm>

using namespace GroupsTesting;

Q_DECLARE_METATYPE(const Groups::Entry*)

class TestAids : public QObject {
    Q_OBJECT
private slots:
    void explained_data();
    void explained();
    void explanationsMultiplyOut_data() { catalogueRows(); }
    void explanationsMultiplyOut();
    void conditions_data();
    void conditions();
    void absencesAsGemmi_data() { catalogueRows(); }
    void absencesAsGemmi();
    void conditionsDecideEveryReflection_data() { catalogueRows(); }
    void conditionsDecideEveryReflection();

private:
    static void catalogueRows();
};

namespace {

constexpr int kRange = 6;

gemmi::Op gemmiOp(const Groups::SymOp& op)
{
    gemmi::Op out = gemmi::Op::identity();
    for (int k = 0; k < 3; ++k) {
        out.rot[k][k] = op.rot[k] * gemmi::Op::DEN;
        out.tran[k] = op.tran[k] * gemmi::Op::DEN / Groups::DEN;
    }
    return out.wrap();
}

// The Module1 group as gemmi's GroupOps, closed by brute force in the test's own helper.
gemmi::GroupOps gemmiGroup()
{
    // split_centering_vectors takes the first pure translation for the zero one.
    std::vector<gemmi::Op> ops{gemmi::Op::identity()};
    for (const QString& t : closedTriplets(moduleOps()))
        if (gemmi::parse_triplet(t.toStdString()) != gemmi::Op::identity())
            ops.push_back(gemmi::parse_triplet(t.toStdString()));
    return gemmi::split_centering_vectors(ops);
}

QStringList conditionLines(const Groups::OpList& group)
{
    QStringList out;
    for (const Groups::Condition& c : Groups::reflection_conditions(group)) {
        QStringList causes;
        for (const std::string& cause : c.causes)
            causes << QString::fromStdString(cause);
        out << QString::fromStdString(c.reflections + ": " + c.rule) + " | " + causes.join(QStringLiteral("; "));
    }
    return out;
}

// Reads a line's rule back ("k+l=4n; k,l=2n", "h+k,h+l,k+l=2n") and applies it to one
// reflection: every listed sum must be a multiple of its modulus.
bool obeys(const QString& rule, const Groups::Miller& hkl)
{
    for (const QString& part : rule.split(QStringLiteral("; "))) {
        const QStringList sides = part.split(QLatin1Char('='));
        const int modulus = sides.value(1).chopped(1).toInt();
        if (modulus <= 0)
            return false;
        for (const QString& sum : sides.value(0).split(QLatin1Char(','))) {
            long total = 0;
            for (const QString& index : sum.split(QLatin1Char('+')))
                total += hkl[static_cast<std::size_t>(QStringLiteral("hkl").indexOf(index))];
            if (total % modulus != 0)
                return false;
        }
    }
    return true;
}

bool inZone(const std::string& zone, const Groups::Miller& hkl)
{
    for (std::size_t k = 0; k < 3; ++k)
        if (zone[k] == '0' && hkl[k] != 0)
            return false;
    return true;
}

}  // namespace

void TestAids::catalogueRows()
{
    QTest::addColumn<const Groups::Entry*>("entry");
    for (const Groups::Entry& e : Groups::catalogue())
        if (e.buildable())
            QTest::newRow(qPrintable(QString::number(e.number) + ' ' + QString::fromStdString(e.title())))
                << &e;
}

void TestAids::explained_data()
{
    QTest::addColumn<bool>("monoclinic");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("line");
    // Pnma, No. 62, as the Tables derive its 2_1 along b: n glide at x = 1/4 after the
    // a glide at z = 1/4, i.e. -x+1/2,y+1/2,z+1/2 then x+1/2,y,-z+1/2: -x+1,y+1/2,-z, the
    // copy at x = 1/2, one cell from the axis at x = 0.
    QTest::newRow("Pnma-screw-b") << false << QStringList{"g113", "m21", "g311"} << "s2000"
        << "s2000  -x, y+1/2, -z  2₁ axis along b at x = 0, z = 0 = t(-1, 0, 0) · (a glide ⊥ c at z = 1/4) · "
           "(n glide ⊥ a at x = 1/4)";
    QTest::newRow("Pnma-entered") << false << QStringList{"g113", "m21", "g311"} << "m21"
        << "m21  x, -y+1/2, z  mirror ⊥ b at y = 1/4: entered";
    // The centre needs all three: -1 = n · m · a up to order, the shortest product.
    QTest::newRow("Pnma-centre") << false << QStringList{"g113", "m21", "g311"} << "i0000"
        << "i0000  -x, -y, -z  inversion centre at (0, 0, 0) = t(-1, 0, 0) · (a glide ⊥ c at z = 1/4) · "
           "(mirror ⊥ b at y = 1/4) · (n glide ⊥ a at x = 1/4)";
    // Cmcm, No. 63: the b glide between the mirrors is the C translation times the mirror.
    QTest::newRow("Cmcm-b-glide") << false << QStringList{"m10", "g202", "m31", "L3"} << "g111"
        << "g111  -x+1/2, y+1/2, z  b glide ⊥ a at x = 1/4 = t(1/2, 1/2, 0) · (mirror ⊥ a at x = 0)";
    // C2/c, cell choice 1: the 2_1 axis at x = 1/4 from the 2-fold axis and the C translation.
    QTest::newRow("C2/c-screw") << true << QStringList{"g202", "r2001", "L3"} << "s2101"
        << "s2101  -x+1/2, y+1/2, -z+1/2  2₁ axis along b at x = 1/4, z = 1/4 = t(1/2, 1/2, 0) · "
           "(2-fold axis along b at x = 0, z = 1/4)";
    // Cmce: the e plane named for both its glides; the centring translation that makes the
    // product exact is (1/2, 1/2, 0) less a cell along b.
    QTest::newRow("Cmce-e") << false << QStringList{"m10", "g212", "g312", "L3"} << "g311"
        << "g311  x+1/2, y, -z+1/2  e glide ⊥ c at z = 1/4 = t(1/2, -1/2, 0) · (b glide ⊥ c at z = 1/4)";
}

void TestAids::explained()
{
    QFETCH(bool, monoclinic);
    QFETCH(QStringList, commands);
    QFETCH(QString, element);
    QFETCH(QString, line);
    fresh(monoclinic);
    QVERIFY(applyAll(commands));
    const std::vector<Groups::Entered> entered = Groups::entered_elements();
    QStringList lines;
    for (const Groups::Explanation& e : Groups::explain())
        if (QString::fromStdString(e.element.command) == element)
            lines << QString::fromStdString(Groups::explanation_line(e, entered));
    QCOMPARE(lines, QStringList{line});
}

// Built as the catalogue loads each setting, every explanation, multiplied out with
// gemmi's arithmetic, gives its element's own operation modulo the lattice.
void TestAids::explanationsMultiplyOut()
{
    QFETCH(const Groups::Entry*, entry);
    fresh(entry->monoclinic);
    QCOMPARE(QString::fromStdString(Groups::load(*entry)), QString());
    const QStringList group = closedTriplets(moduleOps());
    const std::vector<Groups::Entered> entered = Groups::entered_elements();
    const std::vector<Groups::Explanation> explanations = Groups::explain();
    QVERIFY(!explanations.empty());
    for (const Groups::Explanation& x : explanations) {
        const QString name = QString::fromStdString(x.element.command);
        // The operation is the element's: it is in the group and lies on that element.
        const QString own = QString::fromStdString(gemmiOp(x.element.op).triplet());
        QVERIFY2(group.contains(own), qPrintable(name + " " + own));
        QCOMPARE(QString::fromStdString(Groups::element_command(x.element.op)), name);
        QVERIFY2(!x.factors.empty(), qPrintable(name));
        gemmi::Op product = gemmi::Op::identity();
        product.tran = {x.centring[0] * gemmi::Op::DEN / Groups::DEN, x.centring[1] * gemmi::Op::DEN / Groups::DEN,
                        x.centring[2] * gemmi::Op::DEN / Groups::DEN};
        if (x.centring != Groups::Vec3{0, 0, 0})
            QVERIFY2(group.contains(QString::fromStdString(product.wrap().triplet())), qPrintable(name));
        for (int k = 0; k < 3; ++k)
            product.tran[k] += x.lattice[k] * gemmi::Op::DEN;
        for (const int i : x.factors) {
            QVERIFY(i >= 0 && i < int(entered.size()));
            product = product.combine(gemmiOp(entered[std::size_t(i)].op));
        }
        // Exactly, with the whole cells the explanation names: not only modulo the lattice.
        QCOMPARE(QString::fromStdString(product.triplet()), own);
        if (x.entered)
            QVERIFY(std::any_of(entered.begin(), entered.end(), [&](const Groups::Entered& e) { return e.op == x.element.op; }));
    }
    // The factors are operations of the table itself, one per entered element.
    const std::vector<gemmi::Op> table = moduleOps();
    QCOMPARE(int(entered.size()), int(std::count_if(table.begin(), table.end(), [](const gemmi::Op& op) {
        return op.rot != gemmi::Op::identity().rot;
    })));
    for (const Groups::Entered& e : entered)
        QVERIFY(std::any_of(table.begin(), table.end(), [&](const gemmi::Op& op) { return op == gemmiOp(e.op); }));
}

void TestAids::conditions_data()
{
    QTest::addColumn<bool>("monoclinic");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("lines");
    // International Tables Vol. A, the general reflection conditions of each group, with
    // those the centring implies, as the Tables list them.
    // Pnma, No. 62: 0kl: k+l=2n; hk0: h=2n; h00: h=2n; 0k0: k=2n; 00l: l=2n.
    QTest::newRow("Pnma") << false << QStringList{"g113", "m21", "g311"}
        << QStringList{"0kl: k+l=2n | n glide ⊥ a at x = 1/4",
                       "hk0: h=2n | a glide ⊥ c at z = 1/4",
                       "h00: h=2n | a glide ⊥ c at z = 1/4; 2₁ axis along a at y = 1/4, z = 1/4",
                       "0k0: k=2n | n glide ⊥ a at x = 1/4; 2₁ axis along b at x = 0, z = 0",
                       "00l: l=2n | n glide ⊥ a at x = 1/4; 2₁ axis along c at x = 1/4, y = 0"};
    // P2_1/c, No. 14: h0l: l=2n; 0k0: k=2n; 00l: l=2n.
    QTest::newRow("P2_1/c") << true << QStringList{"g212", "s2001"}
        << QStringList{"h0l: l=2n | c glide ⊥ b at y = 1/4",
                       "0k0: k=2n | 2₁ axis along b at x = 0, z = 1/4",
                       "00l: l=2n | c glide ⊥ b at y = 1/4"};
    // Cmce, No. 64: hkl: h+k=2n; 0kl: k=2n; h0l: h,l=2n; hk0: h,k=2n; h00: h=2n; 0k0: k=2n;
    // 00l: l=2n.
    QTest::newRow("Cmce") << false << QStringList{"m10", "g212", "g312", "L3"}
        << QStringList{"hkl: h+k=2n | C centring",
                       // the b glide at x = 1/4 is the mirror at 0 with the centring
                       "0kl: k=2n | C centring; b glide ⊥ a at x = 1/4",
                       "h0l: h,l=2n | C centring; c glide ⊥ b at y = 1/4; n glide ⊥ b at y = 0",
                       "hk0: h,k=2n | C centring; b glide ⊥ c at z = 1/4; a glide ⊥ c at z = 1/4",
                       "h00: h=2n | C centring; n glide ⊥ b at y = 0; a glide ⊥ c at z = 1/4; 2₁ axis along a at y = 1/4, z = 0",
                       "0k0: k=2n | C centring; b glide ⊥ a at x = 1/4; b glide ⊥ c at z = 1/4; 2₁ axis along b at x = 0, z = 1/4",
                       "00l: l=2n | c glide ⊥ b at y = 1/4; n glide ⊥ b at y = 0; 2₁ axis along c at x = 0, y = 1/4; 2₁ axis along c at x = 1/4, y = 0"};
    // Fdd2, No. 43: hkl: h+k,h+l,k+l=2n; 0kl: k+l=4n; k,l=2n; h0l: h+l=4n; h,l=2n;
    // hk0: h,k=2n; h00: h=4n; 0k0: k=4n; 00l: l=4n.
    QTest::newRow("Fdd2") << false << QStringList{"L5", "g114/8", "g214/8"}
        << QStringList{"hkl: h+k,h+l,k+l=2n | F centring",
                       "0kl: k+l=4n; k,l=2n | F centring; d glide ⊥ a at x = 1/8; d glide ⊥ a at x = 3/8",
                       "h0l: h+l=4n; h,l=2n | F centring; d glide ⊥ b at y = 1/8; d glide ⊥ b at y = 3/8",
                       "hk0: h,k=2n | F centring",
                       "h00: h=4n | F centring; d glide ⊥ b at y = 1/8; d glide ⊥ b at y = 3/8",
                       "0k0: k=4n | F centring; d glide ⊥ a at x = 1/8; d glide ⊥ a at x = 3/8",
                       "00l: l=4n | F centring; d glide ⊥ a at x = 1/8; d glide ⊥ a at x = 3/8; d glide ⊥ b at y = 1/8; "
                       "d glide ⊥ b at y = 3/8; 2₁ axis along c at x = 0, y = 1/4; 2₁ axis along c at x = 1/4, y = 0"};
}

void TestAids::conditions()
{
    QFETCH(bool, monoclinic);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, lines);
    fresh(monoclinic);
    QVERIFY(applyAll(commands));
    QCOMPARE(conditionLines(Groups::current_group()), lines);
}

// gemmi's systematic-absence test on the same group, over every catalogue setting.
void TestAids::absencesAsGemmi()
{
    QFETCH(const Groups::Entry*, entry);
    fresh(entry->monoclinic);
    QCOMPARE(QString::fromStdString(Groups::load(*entry)), QString());
    const gemmi::GroupOps gops = gemmiGroup();
    QStringList expected;
    for (int h = -kRange; h <= kRange; ++h)
        for (int k = -kRange; k <= kRange; ++k)
            for (int l = -kRange; l <= kRange; ++l)
                if (gops.is_systematically_absent({h, k, l}))
                    expected << QStringLiteral("%1 %2 %3").arg(h).arg(k).arg(l);
    QStringList found;
    for (const Groups::Miller& m : Groups::absences(Groups::current_group(), kRange))
        found << QStringLiteral("%1 %2 %3").arg(m[0]).arg(m[1]).arg(m[2]);
    QCOMPARE(found, expected);
}

// The listed lines alone decide every reflection: absent exactly when it breaks a
// line whose zone holds it.
void TestAids::conditionsDecideEveryReflection()
{
    QFETCH(const Groups::Entry*, entry);
    fresh(entry->monoclinic);
    QCOMPARE(QString::fromStdString(Groups::load(*entry)), QString());
    const Groups::OpList group = Groups::current_group();
    const std::vector<Groups::Condition> lines = Groups::reflection_conditions(group);
    for (const Groups::Condition& c : lines)
        QVERIFY2(!c.causes.empty(), c.rule.c_str());
    for (int h = -kRange; h <= kRange; ++h)
        for (int k = -kRange; k <= kRange; ++k)
            for (int l = -kRange; l <= kRange; ++l) {
                const Groups::Miller hkl{h, k, l};
                const bool broken = std::any_of(lines.begin(), lines.end(), [&](const Groups::Condition& c) {
                    return inZone(c.reflections, hkl) && !obeys(QString::fromStdString(c.rule), hkl);
                });
                QVERIFY2(broken == Groups::is_absent(group, hkl),
                         qPrintable(QStringLiteral("%1 %2 %3").arg(h).arg(k).arg(l)));
            }
}

QTEST_GUILESS_MAIN(TestAids)
#include "test_aids.moc"
