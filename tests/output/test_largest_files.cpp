// The largest diagrams a file may hold: every command the format allows, each an element
// the group already has, at coordinates at the format's limit. The work stays the group's.
#include "../engine/engine_testing.h"

#include "output/document/document.h"

#include "engine/symops.h"
#include "groups/catalogue.h"
#include "groups/identify.h"
#include "groups/provenance.h"
#include "render/recording_graphics.h"
#include "render/view.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <random>
#include <set>

using namespace Module1;
using EngineTesting::operations;
using EngineTesting::positions;

namespace {

// Every element command of the cell, places in quarters and in eighths.
std::vector<std::string> everyElementCommand()
{
    std::vector<std::string> out;
    const auto place = [](int p) { return std::to_string(p); };
    for (const bool eighths : {false, true}) {
        const int last = eighths ? 4 : 2;
        const std::string tail = eighths ? "/8" : "";
        for (int a = 1; a <= 3; ++a)
            for (int p = 0; p <= last; ++p) {
                out.push_back("m" + place(a) + place(p) + tail);
                for (int d = 1; d <= 5; ++d)
                    out.push_back("g" + place(a) + place(p) + place(d) + tail);
            }
        for (int a = 0; a <= 3; ++a)
            for (int x = 0; x <= last; ++x)
                for (int y = 0; y <= last; ++y)
                    for (int z = 0; z <= last; ++z) {
                        const int along[] = {-1, x, y, z};
                        if (a > 0 && along[a] != 0)
                            continue;
                        const std::string at = place(a) + place(x) + place(y) + place(z) + tail;
                        if (a == 0)
                            out.push_back("i" + at);
                        else {
                            out.push_back("r" + at);
                            out.push_back("s" + at);
                        }
                    }
    }
    return out;
}

// The commands the diagram accepts without changing its group: elements it already has.
std::vector<std::string> commandsAlreadyHeld()
{
    const Symmetry::OpList group = Symmetry::current_group();
    std::vector<std::string> held;
    for (const std::string& c : everyElementCommand()) {
        const Snapshot before;
        if (apply_command(c).empty() && Symmetry::current_group() == group)
            held.push_back(c);
        before.restore();
    }
    return held;
}

}  // namespace

class TestLargestFiles : public QObject {
    Q_OBJECT
private slots:
    void repeatedElementsKeepTheGroup_data();
    void repeatedElementsKeepTheGroup();
};

void TestLargestFiles::repeatedElementsKeepTheGroup_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    const double limit = Document::kLargestCoordinate;
    std::mt19937 random(27);
    std::uniform_real_distribution<double> anywhere(-limit, limit);
    // F centring, d glides at eighths, two origin choices, the monoclinic cell.
    for (const char* group : {"Pnma", "Fddd", "Cmce", "P n n n:2", "C2/c"}) {
        // The general position once found slow, and a seeded one anywhere the format allows.
        QTest::addRow("%s at (1000, 1000, -999.9)", group) << QString(group) << limit << limit << 0.1 - limit;
        const double x = anywhere(random), y = anywhere(random), z = anywhere(random);
        QTest::addRow("%s at (%g, %g, %g)", group, x, y, z) << QString(group) << x << y << z;
    }
}

void TestLargestFiles::repeatedElementsKeepTheGroup()
{
    QFETCH(QString, group);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    const Groups::Entry* entry = Groups::find_entry(group.toStdString());
    QVERIFY(entry != nullptr && entry->buildable());

    // The group built once, as the catalogue builds it.
    startup(800, 600);
    QVERIFY(set_general(static_cast<Single>(x), static_cast<Single>(y), static_cast<Single>(z)));
    QVERIFY(Groups::load(*entry).empty());
    const QStringList table = operations();
    const Symmetry::OpList closed = Symmetry::current_group();
    const QStringList orbit = positions();
    const Groups::Identity id = Groups::identify();
    const std::vector<std::string> held = commandsAlreadyHeld();
    QVERIFY(held.size() > entry->commands.size());

    // The same elements, and every other element the group holds, to the file's limit.
    Document::Diagram d;
    d.monoclinic = entry->monoclinic;
    d.commands = entry->commands;
    for (std::size_t i = 0; d.commands.size() < Document::kMostCommands; ++i)
        d.commands.push_back(held[i % held.size()]);
    d.position = {x, y, z};
    QCOMPARE(Document::enter(d), QString());
    QCOMPARE(nc, Integer{Document::kMostCommands});
    QCOMPARE(operations(), table);
    QVERIFY(Symmetry::current_group() == closed);
    QCOMPARE(positions(), orbit);
    QVERIFY(np <= static_cast<Integer>(closed.size()));
    const Groups::Identity again = Groups::identify();
    QCOMPARE(again.number, id.number);
    QCOMPARE(again.setting, id.setting);

    // Every element is explained, and one entered is explained as entered.
    const std::vector<Groups::Entered> entered = Groups::entered_elements();
    std::set<std::string> commands;
    for (const Groups::Entered& e : entered)
        commands.insert(e.command);
    const Symmetry::Vec3 none{0, 0, 0};
    for (const Groups::Explanation& e : Groups::explain()) {
        QVERIFY2(e.entered || !e.factors.empty() || e.centring != none,
                 e.element.command.c_str());
        if (commands.count(e.element.command))
            QVERIFY2(e.entered, e.element.command.c_str());
    }

    // Each command is drawn once, however often it was entered.
    RecordingGraphics g(800, 600);
    std::multiset<QString> drawn;
    for (const QJsonValue item : display(g, 1).value(QStringLiteral("items")).toArray())
        if (item[QStringLiteral("entered")].toBool())
            drawn.insert(item[QStringLiteral("command")].toString());
    for (const QString& c : drawn)
        QVERIFY2(drawn.count(c) == 1, qPrintable(c));

    // Undo takes every element back, the last of them the group's own.
    while (nc > 0)
        QVERIFY(Module1::undo());
    QCOMPARE(nsym, Integer{1});
}

QTEST_MAIN(TestLargestFiles)
#include "test_largest_files.moc"
