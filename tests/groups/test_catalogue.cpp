// The catalogue: every entry builds exactly the Tables' group through the ordinary command
// entry and is named back; searching it as the user types.
#include "groups_testing.h"

#include "groups/catalogue.h"
#include "groups/exercise.h"
#include "groups/identify.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace GroupsTesting;

Q_DECLARE_METATYPE(const Groups::Entry*)

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void everyEntryBuildsItsGroup_data();
    void everyEntryBuildsItsGroup();
    void settingsOfTheTables_data();
    void settingsOfTheTables();
    void everyEntryIsBuildable();
    void everyNameOfTheTablesIsFound_data();
    void everyNameOfTheTablesIsFound();
    void search_data();
    void search();
    void findEntry_data();
    void findEntry();
    void loadSetsTheCellAndReplacesTheDiagram();
    void loadRefusesAnUnbuildableEntry();
};

namespace {
QString rowName(const Groups::Entry& e)
{
    return QString::number(e.number) + ' ' + QString::fromStdString(e.title());
}
}  // namespace

void TestCatalogue::everyEntryBuildsItsGroup_data()
{
    QTest::addColumn<const Groups::Entry*>("entry");
    for (const Groups::Entry& e : Groups::catalogue())
        if (e.buildable())
            QTest::newRow(qPrintable(rowName(e))) << &e;
}

void TestCatalogue::everyEntryBuildsItsGroup()
{
    QFETCH(const Groups::Entry*, entry);
    const gemmi::SpaceGroup* sg = tablesGroup(*entry);
    QVERIFY2(sg != nullptr, entry->name().c_str());
    QCOMPARE(sg->number, entry->number);

    fresh(entry->monoclinic);
    for (const std::string& c : entry->commands)
        QCOMPARE(QString::fromStdString(Module1::apply_command(c)), QString());
    QCOMPARE(closedTriplets(moduleOps()), tablesTriplets(*sg));
    // The start-up general position (0.1, 0.1, 0.1) gives the Tables' general positions.
    QCOMPARE(moduleOrbit(), tablesOrbit(*sg, 0.1, 0.1, 0.1));
    // So does a general position up to a thousand cells away, a point of the same crystal:
    // each position once, every coordinate inside the cell.
    QRandomGenerator random(quint32(entry - Groups::catalogue().data()));
    const auto far = [&] { return float(random.bounded(1000) / 1000.0 + random.bounded(-1000, 1001)); };
    const float x = far(), y = far(), z = far();
    QVERIFY(Module1::set_general(x, y, z));
    QCOMPARE(moduleOrbit(), tablesOrbit(*sg, x, y, z));
    QCOMPARE(Module1::np, Module1::Integer(sg->operations().order()));
    for (Module1::Integer j = 1; j <= Module1::np; ++j)
        for (Module1::Integer k = 1; k <= 3; ++k)
            QVERIFY2(Module1::pos(k, j) >= 0 && Module1::pos(k, j) < 1, qPrintable(EngineTesting::formatPosition(j)));

    const Groups::Identity id = Groups::identify();
    QCOMPARE(id.number, entry->number);
    QCOMPARE(id.symbol, entry->symbol);
    QCOMPARE(id.setting, entry->standard ? std::string() : entry->setting);
    QCOMPARE(id.origin, entry->origin);
    QVERIFY(id.tabulated);
}

void TestCatalogue::settingsOfTheTables_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("titles");
    // International Tables Vol. A, the table of settings: abc, ba-c, cab, -cba, bca,
    // a-cb in that order, each symbol once.
    // Monoclinic, b unique: cell choices 1, 2, 3, then those of the axes a c -b.
    QTest::newRow("14 monoclinic b unique, three cells") << 14
        << QStringList{"P 1 2_1/c 1", "P 1 2_1/n 1", "P 1 2_1/a 1"};
    QTest::newRow("9 monoclinic b unique, six cells") << 9
        << QStringList{"C 1 c 1", "A 1 n 1", "I 1 a 1", "A 1 a 1", "C 1 n 1", "I 1 c 1"};
    QTest::newRow("43 d glides") << 43 << QStringList{"F d d 2", "F 2 d d", "F d 2 d"};
    QTest::newRow("70 d glides with two origins") << 70
        << QStringList{"F d d d (origin 1)", "F d d d (origin 2)"};
    QTest::newRow("19 one symbol for all six") << 19 << QStringList{"P 2_1 2_1 2_1"};
    QTest::newRow("33 six settings") << 33
        << QStringList{"P n a 2_1", "P b n 2_1", "P 2_1 n b", "P 2_1 c n", "P c 2_1 n", "P n 2_1 a"};
    QTest::newRow("48 two origins") << 48 << QStringList{"P n n n (origin 1)", "P n n n (origin 2)"};
    QTest::newRow("62") << 62
        << QStringList{"P n m a", "P m n b", "P b n m", "P c m n", "P m c n", "P n a m"};
    QTest::newRow("64 e symbols") << 64
        << QStringList{"C m c e", "C c m e", "A e m a", "A e a m", "B b e m", "B m e b"};
    // Cmma and Cmmb became one symbol, Cmme, but they are two settings: the same group
    // with its origin at another place. The second keeps its older symbol as its name.
    QTest::newRow("67 e symbols, each setting once") << 67
        << QStringList{"C m m e", "C m m b", "A e m m", "A c m m", "B m e m", "B m a m"};
    // Ccca and Cccb became one symbol, Ccce, with two origin choices. At origin 1 they are
    // one and the same set of operations; at origin 2 they differ.
    QTest::newRow("68 e symbols with two origins") << 68
        << QStringList{"C c c e (origin 1)", "C c c e (origin 2)", "C c c b (origin 2)",
                       "A e a a (origin 1)", "A e a a (origin 2)", "A c a a (origin 2)",
                       "B b e b (origin 1)", "B b e b (origin 2)", "B b a b (origin 2)"};
    QTest::newRow("74 six symbols for one group") << 74
        << QStringList{"I m m a", "I m m b", "I b m m", "I c m m", "I m c m", "I m a m"};
}

void TestCatalogue::settingsOfTheTables()
{
    QFETCH(int, number);
    QFETCH(QStringList, titles);
    QStringList listed;
    for (const Groups::Entry& e : Groups::catalogue())
        if (e.number == number)
            listed << QString::fromStdString(e.title());
    QCOMPARE(listed, titles);
    QVERIFY(Groups::catalogue().front().number == 3);
    QCOMPARE(Groups::catalogue().back().number, 74);
}

// Nothing is greyed out: the d glides of Fdd2 and Fddd can be entered too.
void TestCatalogue::everyEntryIsBuildable()
{
    for (const Groups::Entry& e : Groups::catalogue()) {
        QVERIFY2(e.buildable(), qPrintable(rowName(e) + ": " + QString::fromStdString(e.reason)));
        QVERIFY(!e.commands.empty());
    }
}

void TestCatalogue::everyNameOfTheTablesIsFound_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<const void*>("group");  // gemmi's group for the name
    QTest::addColumn<int>("number");         // an older symbol's number, else 0
    for (const TablesName& n : tablesNames())
        QTest::newRow(qPrintable(n.name)) << n.name << static_cast<const void*>(n.group) << n.number;
}

// Typed with --group, in the Space group window's search or as an exercise's target, each
// name finds the setting gemmi reads from it, at the same origin; loaded, it is named back
// by a name gemmi reads as the very same operations.
void TestCatalogue::everyNameOfTheTablesIsFound()
{
    QFETCH(QString, name);
    QFETCH(const void*, group);
    QFETCH(int, number);
    const auto* sg = static_cast<const gemmi::SpaceGroup*>(group);
    QVERIFY2(sg != nullptr, "gemmi reads no group from the name");
    if (number != 0)
        QCOMPARE(sg->number, number);

    const Groups::Entry* entry = Groups::find_entry(name.toStdString());
    QVERIFY(entry != nullptr);
    QCOMPARE(entry->number, sg->number);
    QCOMPARE(tablesTriplets(*tablesGroup(*entry)), tablesTriplets(*sg));
    const std::vector<const Groups::Entry*> found = Groups::search(name.toStdString());
    QVERIFY(std::find(found.begin(), found.end(), entry) != found.end());
    QCOMPARE(Groups::target_entry(name.toStdString()), entry);

    fresh(entry->monoclinic);
    QCOMPARE(Groups::load(*entry), std::string());
    QCOMPARE(closedTriplets(moduleOps()), tablesTriplets(*sg));
    QVERIFY(Groups::reaches(Groups::current_group(), entry->monoclinic, *entry));
    const Groups::Identity id = Groups::identify();
    QCOMPARE(id.number, sg->number);
    QString back = QString::fromStdString(id.setting.empty() ? id.symbol : id.setting);
    if (id.origin != 0)
        back += ':' + QChar::fromLatin1(id.origin);
    const gemmi::SpaceGroup* named = tablesGroup(back);
    QVERIFY2(named != nullptr, qPrintable(back));
    QCOMPARE(tablesTriplets(*named), tablesTriplets(*sg));
}

void TestCatalogue::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");  // "number title" of every entry found
    QTest::newRow("number") << "62"
        << QStringList{"62 P n m a", "62 P m n b", "62 P b n m", "62 P c m n", "62 P m c n", "62 P n a m"};
    QTest::newRow("standard symbol finds every setting") << "pnma"
        << QStringList{"62 P n m a", "62 P m n b", "62 P b n m", "62 P c m n", "62 P m c n", "62 P n a m"};
    QTest::newRow("setting symbol with spaces") << "P b n m" << QStringList{"62 P b n m"};
    // The standard symbol finds every cell choice, as it finds every setting.
    const QStringList p21c{"14 P 1 2_1/c 1", "14 P 1 2_1/n 1", "14 P 1 2_1/a 1"};
    QTest::newRow("screw without underscore") << "p21/c" << p21c;
    QTest::newRow("screw with underscore and subscript") << "P2\u2081/c" << p21c;
    QTest::newRow("lattice letter left out") << "21/c" << p21c;
    QTest::newRow("short symbol of another cell") << "P21/n" << QStringList{"14 P 1 2_1/n 1"};
    QTest::newRow("d glide") << "Fdd"
        << QStringList{"43 F d d 2", "43 F 2 d d", "43 F d 2 d", "70 F d d d (origin 1)", "70 F d d d (origin 2)"};
    QTest::newRow("old symbol of an e group") << "Cmca"
        << QStringList{"64 C m c e", "64 C c m e", "64 A e m a", "64 A e a m", "64 B b e m", "64 B m e b"};
    QTest::newRow("typed so far") << "Pbn"
        << QStringList{"33 P b n 2_1", "52 P b n n", "56 P b n b", "60 P b n a", "62 P b n m"};
    QTest::newRow("nothing") << "xyz" << QStringList{};
}

void TestCatalogue::search()
{
    QFETCH(QString, query);
    QFETCH(QStringList, found);
    QStringList got;
    for (const Groups::Entry* e : Groups::search(query.toStdString()))
        got << rowName(*e);
    QCOMPARE(got, found);
}

void TestCatalogue::findEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");  // "number title", empty for none
    QTest::newRow("number gives the standard setting") << "62" << "62 P n m a";
    QTest::newRow("number of a two-origin group") << "48" << "48 P n n n (origin 1)";
    QTest::newRow("short symbol") << "Pnma" << "62 P n m a";
    QTest::newRow("setting") << "Pbnm" << "62 P b n m";
    QTest::newRow("origin choice") << "P n n n:2" << "48 P n n n (origin 2)";
    QTest::newRow("monoclinic") << "P2_1/c" << "14 P 1 2_1/c 1";
    QTest::newRow("old symbol") << "Cmca" << "64 C m c e";
    QTest::newRow("d glide group is found") << "Fddd" << "70 F d d d (origin 1)";
    QTest::newRow("d glide group, origin 2") << "Fddd:2" << "70 F d d d (origin 2)";
    QTest::newRow("setting of Fdd2") << "F2dd" << "43 F 2 d d";
    QTest::newRow("monoclinic cell choice 2") << "P21/n" << "14 P 1 2_1/n 1";
    QTest::newRow("monoclinic full symbol") << "P 1 21/n 1" << "14 P 1 2_1/n 1";
    QTest::newRow("I centred cell") << "I2/a" << "15 I 1 2/a 1";
    QTest::newRow("A centred cell") << "A2/n" << "15 A 1 2/n 1";
    QTest::newRow("unique axis c is not listed") << "P 1 1 21/a" << "";
    QTest::newRow("a prefix is not a name") << "Pnm" << "";
    QTest::newRow("not listed: triclinic") << "P1" << "";
    QTest::newRow("no such number") << "230" << "";
    QTest::newRow("no such origin") << "Pnma:2" << "";
}

void TestCatalogue::findEntry()
{
    QFETCH(QString, name);
    QFETCH(QString, found);
    const Groups::Entry* e = Groups::find_entry(name.toStdString());
    QCOMPARE(e ? rowName(*e) : QString(), found);
}

void TestCatalogue::loadSetsTheCellAndReplacesTheDiagram()
{
    fresh();
    QVERIFY(applyAll({"m10", "r3000"}));
    Module1::set_general(0.2f, 0.3f, 0.1f);
    const Groups::Entry* p21c = Groups::find_entry("14");
    QCOMPARE(QString::fromStdString(Groups::load(*p21c)), QString());
    QVERIFY(Module1::aa > 0);
    QCOMPARE(Module1::nc, Module1::Integer(p21c->commands.size()));
    QCOMPARE(Module1::pos(1, 1), 0.2f);  // the general position stays
    QCOMPARE(Module1::np, Module1::Integer(4));

    const Groups::Entry* cmcm = Groups::find_entry("Cmcm");
    QCOMPARE(QString::fromStdString(Groups::load(*cmcm)), QString());
    QCOMPARE(Module1::aa, 0.0f);
    QCOMPARE(QString::fromStdString(Module1::prev), QString("C"));
    // The centring comes first, so that the elements the cell needs it for are taken; Undo
    // takes the loaded elements off one by one and the centring last.
    QCOMPARE(QString::fromStdString(cmcm->commands.front()), QString("L3"));
    for (std::size_t i = 1; i < cmcm->commands.size(); ++i)
        QVERIFY(Module1::undo());
    QCOMPARE(EngineTesting::commands(), QStringList{"L3"});
    QCOMPARE(QString::fromStdString(Module1::prev), QString("C"));
    QCOMPARE(QString::fromStdString(Groups::identify().setting), QString("C 1"));
    QVERIFY(Module1::undo());
    QCOMPARE(QString::fromStdString(Module1::prev), QString("P"));
}

void TestCatalogue::loadRefusesAnUnbuildableEntry()
{
    fresh(true);
    QVERIFY(applyAll({"m20"}));
    // The catalogue has none now; an entry that could not be built must still change nothing.
    Groups::Entry unbuildable = *Groups::find_entry("Fdd2");
    unbuildable.commands.clear();
    unbuildable.reason = "cannot be built";
    QCOMPARE(Groups::load(unbuildable), unbuildable.reason);
    QVERIFY(Module1::aa > 0);
    QCOMPARE(Module1::nc, Module1::Integer(1));
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
