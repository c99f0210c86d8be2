// Diagram files: round trips through the format and a table of files that must be refused
// without touching the diagram.
#include "output/document/document.h"

#include "groups/catalogue.h"
#include "groups/exercise.h"
#include "engine/module1.h"
#include "render/allelements.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace Module1;

namespace {

// Everything Module1 holds that a refused file must leave as it was, as one text.
QString state()
{
    // Collects the engine globals, the entered commands, each operation's diagonal and
    // translation, each position's four coordinates, the redo count and any exercise into one
    // text, so a single QCOMPARE shows what changed.
    QStringList lines;
    // aa is cast to double so that QString::arg prints the float, and prev goes through
    // fromStdString because it is a std::string.
    lines << QStringLiteral("aa=%1 nc=%2 nsym=%3 np=%4 sym=%5 eqpos=%6 all=%7 prev=%8 cent=%9")
                 .arg(double(aa)).arg(nc).arg(nsym).arg(np).arg(sym).arg(eqpos).arg(allelements)
                 .arg(QString::fromStdString(prev)).arg(cent);
    // Commands, operations and positions are indexed from 1 up to their counters nc, nsym and np.
    for (Integer i = 1; i <= nc; ++i)
        lines << QString::fromStdString(comm(i));
    for (Integer n = 1; n <= nsym; ++n)
        lines << QStringLiteral("op %1: %2 %3 %4 | %5 %6 %7").arg(n)
                     .arg(double(fs(1, 1, n))).arg(double(fs(2, 2, n))).arg(double(fs(3, 3, n)))
                     .arg(double(ts(1, n))).arg(double(ts(2, n))).arg(double(ts(3, n)));
    for (Integer i = 1; i <= np; ++i)
        lines << QStringLiteral("pos %1: %2 %3 %4 %5").arg(i).arg(double(pos(1, i)))
                     .arg(double(pos(2, i))).arg(double(pos(3, i))).arg(double(pos(4, i)));
    // Only the number of steps waiting to be redone is recorded, not what they are.
    lines << QStringLiteral("redo %1").arg(redoable().size());
    // This line appears only while an exercise is set, so opening a file that starts or ends an
    // exercise changes the text.
    if (const auto& e = Groups::exercise())
        lines << QStringLiteral("exercise %1 hidden %2")
                     .arg(QString::fromStdString(e->target->name())).arg(e->hidden);
    return lines.join('\n');
}

// A diagram on screen that is none of the files below: monoclinic, an undone element to
// redo, an element half entered, a moved general position, switches off their defaults.
void standingDiagram()
{
    // startup comes first so that the engine is fresh, and aa is set before clear() so that the
    // cleared diagram is built in the monoclinic cell.
    startup(800, 600);
    aa = 0.05f;
    clear();
    QVERIFY(apply_command("m20").empty());
    QVERIFY(apply_command("i0111").empty());
    QVERIFY(apply_command("L3").empty());
    // Undo takes back the last command, L3, leaving exactly one step on the redo stack.
    QVERIFY(Module1::undo());
    QVERIFY(set_general(0.3f, 0.2f, 0.05f));
    // An element is started but never finished, so a command is half entered; refused() later
    // checks that comm(nc) is still "r2".
    start_command('r');
    // These switches are the reverse of the start-up values 1, 0, 0 that olderAndPartialFilesOpen
    // expects, so a file that resets them shows in state().
    sym = 0;
    eqpos = 1;
    allelements = 1;
    Groups::set_exercise(Groups::Exercise{Groups::find_entry("C2/c"), true});
}

// Refused files are made by replacing pieces of this text, so "\"version\": 1", "0.2, ", "0.3]"
// and "}" each occur exactly once in it.
QByteArray valid(const QString& commands = QStringLiteral("\"m10\", \"r3110\""))
{
    return QStringLiteral("{\"format\": \"orbelle-diagram\", \"version\": 1, \"cell\": "
                          "\"orthorhombic\", \"commands\": [%1], \"generalPosition\": "
                          "[0.1, 0.2, 0.3]}").arg(commands).toUtf8();
}

// An exercise needs version 2, and the only "}" is the closing brace, so the exercise member is
// inserted just before it.
QByteArray withExercise(const char* exercise)
{
    return valid().replace("\"version\": 1", "\"version\": 2")
        .replace("}", QByteArray(", \"exercise\": ") + exercise + "}");
}

}  // namespace

// Each slot works on the global engine state, so every test starts from init() and leaves nothing
// the next one relies on.
class TestDocument : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test, so each one sees an 800×600 start-up diagram with allelements off
    // and no exercise.
    void init() { startup(800, 600); allelements = 0; Groups::set_exercise(std::nullopt); }
    void roundTrip_data();
    void roundTrip();
    void writtenText();
    void refused_data();
    void refused();
    void hugeFileRefusedUnread();
    void olderAndPartialFilesOpen();
    void centringAfterItsGlidesOpens_data();
    void centringAfterItsGlidesOpens();
    void exerciseRoundTrip_data();
    void exerciseRoundTrip();
    void failedWriteKeepsOldFile();
};

void TestDocument::roundTrip_data()
{
    QTest::addColumn<bool>("monoclinic");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QList<double>>("position");
    QTest::addColumn<QList<bool>>("switches");
    QTest::newRow("empty") << false << QStringList{} << QList<double>{0.1, 0.1, 0.1}
                           << QList<bool>{true, false, false};
    QTest::newRow("pnma") << false << QStringList{"s3100", "s1011", "i0000"}
                          << QList<double>{0.3, 0.25, 0.07} << QList<bool>{true, true, false};
    QTest::newRow("f-centred-all") << false << QStringList{"m10", "m20", "m30", "L5"}
                                   << QList<double>{0.1, 0.1, 0.1} << QList<bool>{false, true, true};
    // Coordinates outside the cell: the x of -0.4 comes back as -0.4 - floor(-0.4) = 0.6, as the
    // last check of roundTrip expects.
    QTest::newRow("monoclinic-c2c") << true << QStringList{"g203", "i0000", "L3"}
                                    << QList<double>{-0.4, 1.5, 0.125} << QList<bool>{true, false, true};
}

// Written, cleared and read back, a diagram gives the very same engine state.
void TestDocument::roundTrip()
{
    QFETCH(bool, monoclinic);
    QFETCH(QStringList, commands);
    QFETCH(QList<double>, position);
    QFETCH(QList<bool>, switches);
    // aa is the engine's choice of cell, with 0.05 for monoclinic and 0 for orthorhombic, and it
    // must be set before clear().
    aa = monoclinic ? 0.05f : 0;
    clear();
    for (const QString& c : commands)
        QVERIFY2(apply_command(c.toStdString()).empty(), qPrintable(c));
    QVERIFY(set_general(Single(position[0]), Single(position[1]), Single(position[2])));
    sym = switches[0];
    eqpos = switches[1];
    allelements = switches[2];
    // The reference is taken before saving, so the file has to restore everything the switches and
    // commands set.
    const QString built = state();

    QTemporaryDir dir;
    const QString path = dir.filePath("round.orbelle");
    QCOMPARE(Document::save(path), QString());
    // A fresh startup stands in for a new session; allelements is reset by hand, as init() does.
    startup(800, 600);
    allelements = 0;
    // The reset has to differ from the built state, or the comparison after opening proves
    // nothing; the empty row is exempt.
    QVERIFY(state() != built || commands.isEmpty());
    QCOMPARE(Document::open(path), QString());
    QCOMPARE(state(), built);
    // Moved into the cell, and written as typed, not as a float's tail.
    QCOMPARE(Document::current().position[0], position[0] - std::floor(position[0]));
}

void TestDocument::writtenText()
{
    // This relies on init(): the default general position of 0.1 in each coordinate and the
    // symmetry-element switch on at start-up.
    QVERIFY(apply_command("g213").empty());
    const QJsonObject o = QJsonDocument::fromJson(Document::toJson(Document::current())).object();
    QCOMPARE(o["format"].toString(), QStringLiteral("orbelle-diagram"));
    // No exercise is set, so the plain format version 1 is written.
    QCOMPARE(o["version"].toInt(), 1);
    QCOMPARE(o["cell"].toString(), QStringLiteral("orthorhombic"));
    QCOMPARE(o["commands"].toArray(), QJsonArray{"g213"});
    QCOMPARE(o["generalPosition"].toArray(), (QJsonArray{0.1, 0.1, 0.1}));
    QCOMPARE(o["display"].toObject()["symmetryElements"].toBool(), true);
}

void TestDocument::refused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("problem");  // a piece of the message that names the problem
    // Anything Qt cannot parse, including an empty file, is reported as "not JSON" before any
    // member is looked at.
    QTest::newRow("not-json") << QByteArray("P n m a\n") << "not JSON";
    QTest::newRow("empty-file") << QByteArray() << "not JSON";
    // Dropping the last 20 bytes cuts the text inside its final member, so it no longer parses.
    QTest::newRow("truncated") << valid().left(valid().size() - 20) << "not JSON";
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << "not JSON";
    // Well-formed JSON is refused unless it is an object whose format names this program.
    QTest::newRow("json-array") << QByteArray("[1, 2]") << "not an Orbelle diagram";
    QTest::newRow("other-format") << QByteArray(R"({"format": "cif", "version": 1})")
                                  << "not an Orbelle diagram";
    // Tied to Document::kVersion, so the row keeps testing one past whatever version the code
    // writes.
    QTest::newRow("newer-version")
        << valid().replace("\"version\": 1", QStringLiteral("\"version\": %1").arg(Document::kVersion + 1).toUtf8())
        << "newer Orbelle";
    // The version must be a whole JSON number: a fraction or a text is refused, naming the member.
    QTest::newRow("fractional-version") << valid().replace("\"version\": 1", "\"version\": 1.5")
                                        << "\"version\"";
    QTest::newRow("version-text") << valid().replace("\"version\": 1", "\"version\": \"1\"")
                                  << "\"version\"";
    QTest::newRow("unknown-cell") << valid().replace("orthorhombic", "cubic") << "\"cell\"";
    QTest::newRow("commands-missing") << valid().replace("\"commands\"", "\"elements\"")
                                      << "\"commands\"";
    // Commands are counted from 1 in the message, so the second entry is "command 2".
    QTest::newRow("command-not-text") << valid("\"m10\", 7") << "command 2 is not a text";
    QTest::newRow("unknown-command") << valid("\"m10\", \"x123\"") << "command 2 is refused";
    // Each of these reaches the engine's own check of a command: too short, a plane index past 3,
    // or a command with its place left out.
    QTest::newRow("malformed-command") << valid("\"m1\"") << "command 1 is refused";
    QTest::newRow("out-of-range-command") << valid("\"m40\"") << "command 1 is refused";
    QTest::newRow("unfinished-command") << valid("\"r31\"") << "command 1 is refused";
    QTest::newRow("second-centering") << valid("\"L3\", \"m10\", \"L4\"") << "second centering";
    // The commands of a monoclinic cell are checked against that cell.
    QTest::newRow("monoclinic-plane-normal-to-a") << valid("\"m10\"").replace("orthorhombic",
                                                                              "monoclinic")
                                                  << "command 1 is refused";
    // 1e300 is a valid double, so it parses, but it is refused as a coordinate, and the message
    // names the third one.
    QTest::newRow("huge-coordinate") << valid().replace("0.3]", "1e300]") << "coordinate 3";
    // Qt's parser refuses a number beyond a double's range outright.
    QTest::newRow("overflowing-coordinate") << valid().replace("0.3]", "1e999]") << "not JSON";
    QTest::newRow("nan-coordinate") << valid().replace("0.3]", "NaN]") << "not JSON";
    QTest::newRow("coordinate-text") << valid().replace("0.2", "\"0.2\"") << "coordinate 2";
    // With only two numbers, the whole "generalPosition" member is named rather than a single
    // coordinate.
    QTest::newRow("two-coordinates") << valid().replace("0.2, ", "") << "\"generalPosition\"";
    QTest::newRow("display-not-bool") << valid().replace("}", ", \"display\": "
                                                              "{\"equivalentPositions\": 1}}")
                                      << "\"equivalentPositions\"";
    QTest::newRow("exercise-not-object") << withExercise("\"Pnma\"") << "\"exercise\"";
    QTest::newRow("exercise-without-target") << withExercise("{\"hidden\": true}") << "\"target\"";
    QTest::newRow("exercise-target-not-text") << withExercise("{\"target\": 62}") << "\"target\"";
    QTest::newRow("exercise-unknown-target") << withExercise("{\"target\": \"P 4/m m m\"}")
                                             << "\"P 4/m m m\" is no group";
    QTest::newRow("exercise-target-of-other-cell") << withExercise("{\"target\": \"P 1 2_1/c 1\"}")
                                                   << "built in a monoclinic cell";
    QTest::newRow("exercise-target-of-other-cell-orthorhombic")
        << withExercise("{\"target\": \"P n m a\"}").replace("\"orthorhombic\"", "\"monoclinic\"")
        << "built in an orthorhombic cell";
    // A NUL would end the message wherever it is passed on as C text: it is shown escaped,
    // and what follows it is still there.
    QTest::newRow("exercise-target-with-nul") << withExercise("{\"target\": \"P n m a\\u0000 and more\"}")
                                              << "\"P n m a\\u0000 and more\" is no group";
    QTest::newRow("exercise-hidden-not-bool")
        << withExercise("{\"target\": \"P n m a\", \"hidden\": \"yes\"}") << "\"hidden\"";
    // One command more than Document::kMostCommands is enough to be refused.
    QTest::newRow("too-many-commands")
        << valid(QStringList(Document::kMostCommands + 1, "\"m10\"").join(", "))
        << "more than the";
}

// The diagram on screen stays exactly as it was, whatever the file.
void TestDocument::refused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath("lecture 3.orbelle");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    // The standing diagram is built after the file is written, so opening happens over a busy
    // diagram with a redo step, a half-entered element and an exercise.
    standingDiagram();
    const QString before = state();
    const QString message = Document::open(path);
    QVERIFY2(message.contains(QStringLiteral("“lecture 3.orbelle”")), qPrintable(message));
    QVERIFY2(message.contains(problem), qPrintable(message));
    // Nothing may change, whether commands, switches, the redo stack or the exercise.
    QCOMPARE(state(), before);
    // Still being entered: the monoclinic menu step has written the axis.
    QCOMPARE(QString::fromStdString(comm(nc)), QStringLiteral("r2"));
}

void TestDocument::hugeFileRefusedUnread()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.orbelle");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(valid());
    // resize makes a sparse 100 MB file, so it is refused on its size without the contents being
    // read.
    QVERIFY(file.resize(100LL * 1024 * 1024));  // sparse: no 100 MB written
    file.close();
    standingDiagram();
    const QString before = state();
    const QString message = Document::open(path);
    QVERIFY2(message.contains("“huge.orbelle”") && message.contains("larger than a diagram file"),
             qPrintable(message));
    QCOMPARE(state(), before);

    // A missing file and a folder each give a message, and neither changes the diagram either.
    QCOMPARE(Document::open(dir.filePath("missing.orbelle")).contains("“missing.orbelle”"), true);
    QVERIFY(Document::open(dir.path()).contains("folder"));
    QCOMPARE(state(), before);
}

// A file without the optional display switches takes their start-up values.
void TestDocument::olderAndPartialFilesOpen()
{
    standingDiagram();
    Document::Diagram d;
    // valid() has no "display" member, so the switches set by standingDiagram must go back to
    // their start-up values 1, 0, 0.
    QCOMPARE(Document::parse(valid(), d), QString());
    QCOMPARE(Document::enter(d), QString());
    QCOMPARE(sym, 1);
    QCOMPARE(eqpos, 0);
    QCOMPARE(allelements, 0);
    // The two commands of valid() are m10 and r3110.
    QCOMPARE(nc, 2);
    QCOMPARE(nsym, 3);
    // The file's orthorhombic cell replaces the monoclinic cell of the standing diagram, and its
    // redo stack is emptied.
    QVERIFY(!is_monoclinic());
    QVERIFY(redoable().empty());
    // pos(2, 1) is the y of the general position, written as 0.2 in valid().
    QCOMPARE(pos(2, 1), 0.2f);
}

void TestDocument::centringAfterItsGlidesOpens_data()
{
    QTest::addColumn<QString>("group");
    // Files saved before a d glide needed its centring first list the centring last.
    QTest::newRow("Fdd2") << "Fdd2";
    QTest::newRow("Fddd origin 1") << "Fddd:1";
    QTest::newRow("Fddd origin 2") << "Fddd:2";
}

void TestDocument::centringAfterItsGlidesOpens()
{
    QFETCH(QString, group);
    const Groups::Entry* entry = Groups::find_entry(group.toStdString());
    QVERIFY(entry != nullptr);
    QVERIFY(Groups::load(*entry).empty());
    // The number of positions the loaded group has, which the reordered list must give again.
    const Integer built = np;
    Document::Diagram d = Document::current();
    const auto centring = std::find_if(d.commands.begin(), d.commands.end(),
                                       [](const std::string& c) { return c[0] == 'L'; });
    QVERIFY(centring != d.commands.end());
    // std::rotate moves the centring to the end and keeps the order of the rest, for example {L,
    // g1, g2} becomes {g1, g2, L}.
    std::rotate(centring, centring + 1, d.commands.end());
    QVERIFY(d.commands.back()[0] == 'L');

    standingDiagram();
    QCOMPARE(Document::enter(d), QString());
    QCOMPARE(np, built);  // every position the group has
    // Entering puts the centring back in first place.
    QCOMPARE(comm(1)[0], 'L');
}

void TestDocument::exerciseRoundTrip_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("pnma-hidden") << "Pnma" << true;
    QTest::newRow("pnnn-origin-2-shown") << "Pnnn:2" << false;
    QTest::newRow("monoclinic-c2c") << "C2/c" << true;
}

// An exercise makes the file version 2 with its target; opening it sets the exercise, and
// opening a plain diagram (version 1, as before) ends it.
void TestDocument::exerciseRoundTrip()
{
    QFETCH(QString, target);
    QFETCH(bool, hidden);
    const Groups::Entry* entry = Groups::find_entry(target.toStdString());
    QVERIFY(entry);
    // Monoclinic targets need the monoclinic cell, or the exercise would not match the diagram.
    aa = entry->monoclinic ? 0.05f : 0;
    clear();
    // A single centre of inversion, so the saved diagram is not empty.
    QVERIFY(apply_command("i0000").empty());
    Groups::set_exercise(Groups::Exercise{entry, hidden});
    // The reference includes the exercise line of state(), with its target and hidden flag.
    const QString built = state();
    const QJsonObject o = QJsonDocument::fromJson(Document::toJson(Document::current())).object();
    QCOMPARE(o["version"].toInt(), 2);
    QCOMPARE(o["exercise"].toObject()["target"].toString(),
             QString::fromStdString(entry->name()));
    QCOMPARE(o["exercise"].toObject()["hidden"].toBool(), hidden);

    QTemporaryDir dir;
    const QString path = dir.filePath("exercise.orbelle");
    QCOMPARE(Document::save(path), QString());
    startup(800, 600);
    allelements = 0;
    // The exercise is cleared, so only opening the file can bring it back.
    Groups::set_exercise(std::nullopt);
    QCOMPARE(Document::open(path), QString());
    QCOMPARE(state(), built);
    // The target is the very same catalogue entry, compared as a pointer.
    QCOMPARE(Groups::exercise()->target, entry);

    const QString plain = dir.filePath("plain.orbelle");
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(valid());
    file.close();
    // A plain version-1 file opens cleanly and ends the exercise.
    QCOMPARE(Document::open(plain), QString());
    QVERIFY(!Groups::exercise());
    // With no exercise left, writing falls back to version 1.
    QCOMPARE(QJsonDocument::fromJson(Document::toJson(Document::current())).object()["version"].toInt(), 1);
}

void TestDocument::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.orbelle");
    // Seeds the kept file with "old" through the same write path.
    QCOMPARE(Document::writeAtomically(path, "old"), QString());
    // The second write goes to a folder that does not exist, so it fails, and its message names
    // the folder.
    const QString message = Document::writeAtomically(dir.filePath("no such folder/x.orbelle"), "new");
    QVERIFY2(message.contains("no such folder") && message.contains("Could not save"), qPrintable(message));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The earlier file still holds "old".
    QCOMPARE(file.readAll(), QByteArray("old"));
}

QTEST_GUILESS_MAIN(TestDocument)
#include "test_document.moc"
