// Seeded fuzzing of the two kinds of file Orbelle opens, diagram files and CIFs: mutated
// copies of good files are read and entered. Each must be opened or refused, never crash
// or hang; a refused one leaves the diagram exactly as it was, an opened one holds only
// its group's operations and orbit.
#include "../engine/engine_testing.h"

#include "cif/cif.h"
#include "groups/catalogue.h"
#include "groups/identify.h"
#include "output/document/document.h"

#include <QFile>
#include <QtTest>

#include <algorithm>
#include <random>

using namespace Module1;

namespace {

// What a refused file must leave as it was.
QStringList state()
{
    QStringList out = EngineTesting::commands() + EngineTesting::operations() + EngineTesting::positions();
    out << QStringLiteral("cell %1").arg(double(aa));
    return out;
}

// Pieces a mutation splices in: the values at and past every limit of the formats.
const char* const kPieces[] = {
    "1000", "-1000", "1000.0001", "-999.9", "1e38", "1e39", "-0", "NaN", "0.99999", "1/24",
    "\"m10\"", "\"m11/8\"", "\"g114/8\"", "\"L5\"", "\"L1\", \"L2\"", "\"i0444/8\"", "\"s3110\"",
    "\"r2000\"", "\"P n m a\"", "\"F d d d\"", "null", "[]", "{}", "\"\\u0000\"", "2", "3",
    "x+1/24", "-x+1/3", "-y", "z+1/2", "'x,y,z'", "'-x,-y,-z'", "loop_", "_atom_site_fract_x",
    "_space_group_symop_operation_xyz", "?", ".", "\n", ",", "\"", "'", ";"};

QByteArray mutated(QByteArray text, std::mt19937& random)
{
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const int steps = 1 + static_cast<int>(pick(4));
    for (int s = 0; s < steps; ++s) {
        const qsizetype at = text.isEmpty() ? 0 : static_cast<qsizetype>(pick(static_cast<std::size_t>(text.size())));
        const qsizetype length = std::min<qsizetype>(text.size() - at, 1 + static_cast<qsizetype>(pick(12)));
        switch (pick(5)) {
        case 0: text.remove(at, length); break;
        case 1: text.insert(at, kPieces[pick(std::size(kPieces))]); break;
        case 2: text.replace(at, length, kPieces[pick(std::size(kPieces))]); break;
        case 3: text.insert(at, text.mid(at, length)); break;  // a span repeated
        default:
            if (!text.isEmpty())
                text[at] = static_cast<char>(pick(256));
            break;
        }
    }
    return text;
}

QByteArray readData(const char* name)
{
    QFile file(QStringLiteral(ORBELLE_TEST_DATA "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The diagram the files open over: an element entered, a position moved.
void standing()
{
    startup(800, 600);
    QVERIFY(apply_command("m20").empty());
    QVERIFY(set_general(0.3f, 0.2f, 0.05f));
}

}  // namespace

class TestFuzzFiles : public QObject {
    Q_OBJECT
private slots:
    void diagramFiles();
    void cifs();
};

void TestFuzzFiles::diagramFiles()
{
    // Good files to start from: catalogue groups, a long repeated list, an exercise.
    std::vector<QByteArray> seeds;
    for (const char* name : {"Pnma", "Fddd", "C2/c", "I b c a", "P n n n:2"}) {
        const Groups::Entry* entry = Groups::find_entry(name);
        QVERIFY(entry != nullptr);
        Document::Diagram d;
        d.monoclinic = entry->monoclinic;
        d.commands = entry->commands;
        d.position = {1000, -999.9, 0.37};
        seeds.push_back(Document::toJson(d));
        for (int i = 0; i < 200; ++i)
            d.commands.push_back(entry->commands[static_cast<std::size_t>(i) % entry->commands.size()]);
        d.target = entry->name();
        seeds.push_back(Document::toJson(d));
    }
    std::mt19937 random(2027);
    int opened = 0;
    for (int i = 0; i < 300; ++i) {
        const QByteArray text = mutated(seeds[static_cast<std::size_t>(i) % seeds.size()], random);
        standing();
        const QStringList before = state();
        Document::Diagram d;
        QString refusal = Document::parse(text, d);
        if (refusal.isEmpty())
            refusal = Document::enter(d);
        if (!refusal.isEmpty()) {
            QVERIFY2(state() == before, qPrintable(QStringLiteral("case %1 changed the diagram: %2").arg(i).arg(refusal)));
            continue;
        }
        ++opened;
        const QString problem = EngineTesting::tableProblem();
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("case %1: %2\n%3").arg(i).arg(problem, QString::fromUtf8(text))));
        // What was opened is written back as a file that opens to the same diagram.
        const QStringList entered = state();
        Document::Diagram again;
        QCOMPARE(Document::parse(Document::toJson(Document::current()), again), QString());
        QCOMPARE(Document::enter(again), QString());
        QCOMPARE(state(), entered);
    }
    // The mutations leave enough files whole to test the opened ones too.
    QVERIFY(opened > 0);
}

void TestFuzzFiles::cifs()
{
    std::vector<QByteArray> seeds;
    for (const char* name : {"lamno3_pbnm.cif", "aragonite_pmcn.cif", "monazite_p21n.cif"}) {
        seeds.push_back(readData(name));
        QVERIFY(!seeds.back().isEmpty());
    }
    std::mt19937 random(24);
    int read = 0;
    for (int i = 0; i < 300; ++i) {
        const QByteArray text = mutated(seeds[static_cast<std::size_t>(i) % seeds.size()], random);
        standing();
        const QStringList before = state();
        Cif::Structure s;
        const std::string refusal = Cif::read_text(text.toStdString(), "fuzzed.cif", s);
        QVERIFY2(state() == before, qPrintable(QStringLiteral("case %1 changed the diagram").arg(i)));
        if (!refusal.empty())
            continue;
        ++read;
        const int site = s.sites.empty() ? -1 : static_cast<int>(s.sites.size()) - 1;
        QCOMPARE(Cif::load(s, site), std::string());
        const QString problem = EngineTesting::tableProblem();
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("case %1: %2").arg(i).arg(problem)));
        QCOMPARE(Groups::identify().number, s.entry->number);
    }
    QVERIFY(read > 0);
}

QTEST_GUILESS_MAIN(TestFuzzFiles)
#include "test_fuzz_files.moc"
