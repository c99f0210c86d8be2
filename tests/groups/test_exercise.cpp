// Exercises: a target is reached from its own elements at any origin, hints lead there from
// nothing and from a wrong start, difficulty and the seeded random choice.
#include "groups_testing.h"

#include "groups/elements.h"
#include "groups/exercise.h"
#include "groups/settings.h"

#include <QtTest>

#include <set>

using namespace GroupsTesting;

Q_DECLARE_METATYPE(const Groups::Entry*)

namespace {

QString rowName(const Groups::Entry& e)
{
    return QString::number(e.number) + ' ' + QString::fromStdString(e.title());
}

void everyBuildableEntry()
{
    QTest::addColumn<const Groups::Entry*>("entry");
    for (const Groups::Entry& e : Groups::catalogue())
        if (e.buildable())
            QTest::newRow(qPrintable(rowName(e))) << &e;
}

const Groups::Entry* named(const char* name)
{
    const Groups::Entry* e = Groups::find_entry(name);
    if (e == nullptr)
        qWarning("no catalogue entry %s", name);
    return e;
}

// The command that enters a wanted operation: its element, or the target's centring.
std::string commandFor(const Groups::Hint& h, const Groups::Entry& target)
{
    if (h.op.is_translation())
        return "L" + std::to_string(std::string("PABCIF").find(target.setting[0]));
    return Groups::element_command(h.op);
}

// Follows wanted-operation hints from the diagram standing until the target is reached;
// the number of steps, or -1 when a hint is no help.
int followHints(const Groups::Entry& target)
{
    for (int step = 0; step <= 12; ++step) {
        if (Groups::reaches(Groups::current_group(), Module1::is_monoclinic(), target))
            return step;
        const std::optional<Groups::Hint> h = Groups::hint(Groups::table_ops(), target);
        if (!h || !h->targetHas || h->element.empty())
            return -1;
        const std::string command = commandFor(*h, target);
        if (command.empty() || !Module1::apply_command(command).empty())
            return -1;
    }
    return -1;
}

}  // namespace

class TestExercise : public QObject {
    Q_OBJECT
private slots:
    void reachedAtEveryOrigin_data() { everyBuildableEntry(); }
    void reachedAtEveryOrigin();
    void otherSettingsAreNotReached();
    void hintsLeadFromNothingToTheTarget_data() { everyBuildableEntry(); }
    void hintsLeadFromNothingToTheTarget();
    void hintNamesAnEnteredWrongElementFirst_data() { everyBuildableEntry(); }
    void hintNamesAnEnteredWrongElementFirst();
    void hintWorksInTheStudentsOrigin();
    void hintText();
    void targetNamesReadBack();
    void difficulty_data();
    void difficulty();
    void randomChoiceIsSeeded();
};

// The entry's elements build it, and its operations moved to any origin in eighths count
// too; the other cell does not.
void TestExercise::reachedAtEveryOrigin()
{
    QFETCH(const Groups::Entry*, entry);
    QCOMPARE(QString::fromStdString(Groups::load(*entry)), QString());
    QVERIFY(Groups::reaches(Groups::current_group(), entry->monoclinic, *entry));
    QVERIFY(!Groups::reaches(Groups::current_group(), !entry->monoclinic, *entry));
    // The same operations as gemmi lists them for this setting.
    const gemmi::SpaceGroup* sg = tablesGroup(*entry);
    QVERIFY2(sg != nullptr, entry->name().c_str());
    QStringList ours;
    for (const Groups::SymOp& op : Groups::group_of(*entry))
        ours << QString::fromStdString(Groups::triplet(op));
    QCOMPARE(ours.size(), tablesTriplets(*sg).size());
    for (const Groups::Vec3& shift : {Groups::Vec3{3, 0, 0}, Groups::Vec3{6, 9, 3}, Groups::Vec3{0, 6, 6}})
        QVERIFY(Groups::reaches(Groups::shifted(Groups::group_of(*entry), shift), entry->monoclinic, *entry));
}

// Two settings of one number (Pnma and Pbnm) are different exercises, while the two origin
// choices of one setting (Pnnn:1 and Pnnn:2) are one.
void TestExercise::otherSettingsAreNotReached()
{
    for (const Groups::Entry& a : Groups::catalogue())
        for (const Groups::Entry& b : Groups::catalogue())
            if (a.number == b.number && a.buildable() && b.buildable() && a.setting == b.setting)
                QVERIFY2(Groups::reaches(Groups::group_of(a), a.monoclinic, b),
                         qPrintable(rowName(a) + " / " + rowName(b)));
    const Groups::Entry* pnma = named("Pnma");
    const Groups::Entry* pbnm = named("P b n m");
    const Groups::Entry* p21c = named("P21/c");
    const Groups::Entry* p21n = named("P21/n");
    QVERIFY(pnma && pbnm && p21c && p21n);
    QVERIFY(!Groups::reaches(Groups::group_of(*pbnm), false, *pnma));
    QVERIFY(!Groups::reaches(Groups::group_of(*pnma), false, *pbnm));
    QVERIFY(!Groups::reaches(Groups::group_of(*p21n), true, *p21c));
    // Monoclinic Pnma is no Pnma, nor the same operations in the other cell.
    QVERIFY(!Groups::reaches(Groups::group_of(*pnma), true, *pnma));
}

void TestExercise::hintsLeadFromNothingToTheTarget()
{
    QFETCH(const Groups::Entry*, entry);
    fresh(entry->monoclinic);
    const int steps = followHints(*entry);
    QVERIFY2(steps > 0, qPrintable(rowName(*entry)));
    QVERIFY(steps <= static_cast<int>(entry->commands.size()) + 2);
    QVERIFY(!Groups::hint(Groups::table_ops(), *entry));
}

// The target built whole, then one element it lacks that the cell takes: that element is
// named, as one the diagram has and the target does not, and Undo reaches the target again.
void TestExercise::hintNamesAnEnteredWrongElementFirst()
{
    QFETCH(const Groups::Entry*, entry);
    QCOMPARE(QString::fromStdString(Groups::load(*entry)), QString());
    const Groups::OpList& target = Groups::group_of(*entry);
    const QStringList candidates = entry->monoclinic
        ? QStringList{"m20", "m21", "g201", "g203", "r2000", "r2101", "s2000", "i0000", "i0111", "m21/8"}
        : QStringList{"m10", "m11", "m30", "g113", "g313", "r3000", "r3110", "s3000", "s1011",
                      "i0000", "i0111", "m31/8"};
    QString extra;
    int refused = 0;
    for (const QString& c : candidates) {
        // One the cell refuses (a translation the centring lacks) is never entered.
        if (!Module1::apply_command(c.toStdString()).empty()) {
            ++refused;
            continue;
        }
        const Groups::SymOp added = Groups::table_op(Module1::nsym);
        if (!std::binary_search(target.begin(), target.end(), added)) {
            extra = c;
            break;
        }
        QVERIFY(Module1::undo());
    }
    if (extra.isEmpty()) {
        // A holohedral target (2/m, mmm) is all the cell holds: whatever lies outside it
        // makes a translation the cell lacks, and is refused.
        QVERIFY2(refused > 0, "every candidate lies in the target");
        QCOMPARE(target.size() / (Groups::centring_vectors(target).size() + 1), std::size_t(entry->monoclinic ? 4 : 8));
        QCOMPARE(Module1::nc, Module1::Integer(entry->commands.size()));
        QVERIFY(Groups::reaches(Groups::current_group(), entry->monoclinic, *entry));
        return;
    }
    QVERIFY(!Groups::reaches(Groups::current_group(), entry->monoclinic, *entry));
    const std::optional<Groups::Hint> h = Groups::hint(Groups::table_ops(), *entry);
    QVERIFY(h);
    QVERIFY(!h->targetHas);
    QCOMPARE(h->op, Groups::table_op(Module1::nsym));
    QVERIFY2(!h->element.empty(), qPrintable(extra));
    QVERIFY(Module1::undo());
    QVERIFY(Groups::reaches(Groups::current_group(), entry->monoclinic, *entry));
}

// Pmmm with its first mirror at x = 1/4: the student's origin is a quarter along a, so the
// hint asks for the mirrors of that origin rather than calling x = 1/4 wrong.
void TestExercise::hintWorksInTheStudentsOrigin()
{
    const Groups::Entry* pmmm = named("Pmmm");
    QVERIFY(pmmm);
    fresh();
    QVERIFY(Module1::apply_command("m11").empty());
    const std::optional<Groups::Hint> h = Groups::hint(Groups::table_ops(), *pmmm);
    QVERIFY(h);
    QVERIFY(h->targetHas);
    const Groups::OpList there = Groups::shifted(Groups::group_of(*pmmm), {6, 0, 0});
    QVERIFY(std::binary_search(there.begin(), there.end(), h->op));
}

void TestExercise::hintText()
{
    // -x+1/2, y, -z: a 2-fold axis along b at x = 1/4, z = 0 (Tables' triplet with spaces).
    const Groups::Hint wanted{Groups::make_op({-1, 1, -1}, {12, 0, 0}), true, "a 2-fold axis along b"};
    QCOMPARE(QString::fromStdString(Groups::hint_text(wanted)),
             QStringLiteral("the target has -x+1/2, y, -z (a 2-fold axis along b); the diagram lacks it"));
    const Groups::Hint unwanted{Groups::make_op({1, 1, 1}, {12, 12, 0}), false, "C centring"};
    QCOMPARE(QString::fromStdString(Groups::hint_text(unwanted)),
             QStringLiteral("the diagram has x+1/2, y+1/2, z (C centring); the target does not"));
}

void TestExercise::targetNamesReadBack()
{
    std::set<std::string> names;
    for (const Groups::Entry& e : Groups::catalogue()) {
        const std::string name = e.name();
        QCOMPARE(Groups::target_entry(name), &e);
        QVERIFY2(names.insert(name).second, name.c_str());
    }
    // Names a lecturer might write by hand.
    QCOMPARE(Groups::target_entry("Pnma"), Groups::find_entry("Pnma"));
    QCOMPARE(Groups::target_entry("62"), Groups::find_entry("Pnma"));
    QCOMPARE(Groups::target_entry("no such group"), nullptr);
}

void TestExercise::difficulty_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("expected");
    // By the rule: P with m, 2, -1 only; centring or glides/screws; both.
    QTest::newRow("P2") << "P2" << 1;
    QTest::newRow("Pm") << "Pm" << 1;
    QTest::newRow("Pmm2") << "Pmm2" << 1;
    QTest::newRow("P2/m") << "P2/m" << 1;
    QTest::newRow("Pmmm") << "Pmmm" << 1;
    QTest::newRow("P222") << "P222" << 1;
    QTest::newRow("P2_1/c") << "P21/c" << 2;
    QTest::newRow("Pnma") << "Pnma" << 2;
    QTest::newRow("C2/m") << "C2/m" << 2;
    QTest::newRow("Fmmm") << "Fmmm" << 2;
    QTest::newRow("C2/c") << "C2/c" << 3;
    QTest::newRow("Cmce") << "Cmce" << 3;
    QTest::newRow("Fddd") << "Fddd" << 3;
}

void TestExercise::difficulty()
{
    QFETCH(QString, group);
    QFETCH(int, expected);
    const Groups::Entry* e = named(qPrintable(group));
    QVERIFY(e);
    QCOMPARE(static_cast<int>(Groups::difficulty(*e)), expected);
}

void TestExercise::randomChoiceIsSeeded()
{
    std::size_t total = 0;
    for (const Groups::Difficulty d : {Groups::Difficulty::Easy, Groups::Difficulty::Medium,
                                       Groups::Difficulty::Hard}) {
        for (const bool anySetting : {false, true}) {
            const std::vector<const Groups::Entry*> pool = Groups::exercise_pool(d, anySetting);
            QVERIFY(!pool.empty());
            std::set<const Groups::Entry*> drawn;
            for (std::uint32_t seed = 0; seed < 40 * pool.size(); ++seed) {
                const Groups::Entry* e = Groups::random_target(d, anySetting, seed);
                QCOMPARE(Groups::random_target(d, anySetting, seed), e);
                QVERIFY(e && e->buildable() && Groups::difficulty(*e) == d);
                QVERIFY(anySetting || e->standard);
                drawn.insert(e);
            }
            // Every group of the pool comes up.
            QCOMPARE(drawn.size(), pool.size());
            if (anySetting)
                total += pool.size();
        }
    }
    std::size_t buildable = 0;
    for (const Groups::Entry& e : Groups::catalogue())
        buildable += e.buildable();
    QCOMPARE(total, buildable);
}

QTEST_GUILESS_MAIN(TestExercise)
#include "test_exercise.moc"
