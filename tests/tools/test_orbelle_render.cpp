// orbelle-render end to end: the pictures it writes, its --list and --describe text and
// its errors.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "small_disk.h"

#include <gemmi/symmetry.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Outcome of one child run. status -1 means the run did not finish within the wait or ended
// abnormally; a timeout returns this default with empty output.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Runs the program at ORBELLE_RENDER_PATH with folder as its working directory, so relative --out
// values and the default output land in folder. env replaces the child's environment. inChild runs
// in the child before the program starts and is used to set resource limits.
Run render(const QStringList& args, const QString& folder,
           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
           const std::function<void()>& inChild = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (inChild)
        p.setChildProcessModifier(inChild);
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(ORBELLE_RENDER_PATH), args);
    // 60 s limit. A run that hangs, for example one blocked writing to a pipe, ends the test with
    // status -1 instead of stalling it.
    if (!p.waitForFinished(60000))
        return {};
    // A crash gives -1 rather than an exit code. Both output streams are decoded as UTF-8.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QStringList filesIn(const QString& folder)
{
    // Regular files only, sorted by name, so comparisons with lists such as ab, bc, ca do not
    // depend on directory order. Subfolders are not listed, and a missing folder gives an empty
    // list.
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// Lines of standard error that are ours, not the platform's start-up notes.
QStringList ownLines(const QString& err)
{
    // Only lines with the program's prefix are kept, so checks on the count of error lines ignore
    // anything the platform prints.
    QStringList lines;
    for (const QString& l : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (l.startsWith(QLatin1String("orbelle-render:")))
            lines << l;
    return lines;
}

// Exact white only; any anti-aliased tone fails this test.
bool isWhite(QRgb p) { return p == qRgb(255, 255, 255); }
// Thin lines on whole coordinates are anti-aliased over two pixels: half tones count.
bool isBlue(QRgb p) { return qBlue(p) > 200 && qRed(p) < 170 && qGreen(p) < 170; }
// Dark in all three channels. A blue line fails because its blue channel is above 170, which keeps
// the cell outline apart from symbol ink.
bool isInk(QRgb p) { return qRed(p) < 170 && qGreen(p) < 170 && qBlue(p) < 170; }
// The colour of derived elements, 0xD55E00, and its half tones over white.
bool isDerived(QRgb p) { return qRed(p) > 200 && qGreen(p) < 235 && qBlue(p) < qGreen(p) - 30; }
// The cell outline, the one thing drawn that is not described: blue, or blue over white.
bool isOutline(QRgb p) { return qBlue(p) == 255 && qRed(p) == qGreen(p); }

// DESCRIPTIONS

// The JSON object of one --describe run; an empty object when the run or parse failed.
QJsonObject describe(const QStringList& args, const QString& folder)
{
    // The description must be a single line ending in a newline. A nonzero exit, extra lines or a
    // parse error all give an empty object, which callers test with isEmpty.
    const Run run = render(QStringList{"--describe"} + args, folder);
    if (run.status != 0 || !run.out.endsWith(QLatin1Char('\n')) || run.out.count(QLatin1Char('\n')) != 1)
        return {};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    return error.error == QJsonParseError::NoError ? doc.object() : QJsonObject{};
}

// The array holds [left, top, right, bottom] as two corners. Missing entries read as 0.
QRectF boxOf(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return QRectF(QPointF(a.at(0).toDouble(), a.at(1).toDouble()), QPointF(a.at(2).toDouble(), a.at(3).toDouble()));
}

// Writes a box back in the same corner order, for failure messages.
QString boxText(const QRectF& r)
{
    return QStringLiteral("[%1, %2, %3, %4]").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// Compact JSON. It serves both in messages and, with placement keys removed, as a comparable
// identity in describeEveryKind.
QString itemText(const QJsonObject& item)
{
    return QString::fromUtf8(QJsonDocument(item).toJson(QJsonDocument::Compact));
}

// The boxes of an item's texts: a text item's own, or each copy of its label.
QList<QRectF> labelBoxes(const QJsonObject& item)
{
    // Text items carry their own bbox; other items carry label.boxes, and an item without a label
    // gives an empty list.
    if (item.value("kind").toString() == QLatin1String("text"))
        return {boxOf(item.value("bbox"))};
    QList<QRectF> boxes;
    for (const QJsonValue& b : item.value("label").toObject().value("boxes").toArray())
        boxes << boxOf(b);
    return boxes;
}

// Every box that should hold ink: the parts an item is made of and its texts.
QList<QRectF> inkedBoxes(const QJsonObject& item)
{
    // Label boxes plus the boxes in parts; each of these must contain at least one pixel of ink.
    QList<QRectF> boxes = labelBoxes(item);
    for (const QJsonValue& part : item.value("parts").toArray())
        boxes << boxOf(part);
    return boxes;
}

// Distinct kinds, sorted, so two views compare as equal no matter what order their items come in.
QStringList kindsIn(const QJsonObject& view)
{
    QStringList kinds;
    for (const QJsonValue& item : view.value("items").toArray())
        if (const QString kind = item.toObject().value("kind").toString(); !kinds.contains(kind))
            kinds << kind;
    kinds.sort();
    return kinds;
}

// The plane items of a view with this normal and place.
QList<QJsonObject> planes(const QJsonObject& view, const QString& normal, const QString& at)
{
    // Matches on kind, normal and at all at once, so a plane with the same normal at another
    // height is not counted.
    QList<QJsonObject> found;
    for (const QJsonValue& v : view.value("items").toArray()) {
        const QJsonObject item = v.toObject();
        if (item.value("kind").toString() == QLatin1String("plane") && item.value("normal").toString() == normal
            && item.value("at").toString() == at)
            found << item;
    }
    return found;
}

}  // namespace

// Each private slot is a test case. A slot ending in _data supplies the rows for the slot of the
// same name, which runs once per row.
class TestOrbelleRender : public QObject {
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void symbolsAndPositionsSwitch();
    void listing_data();
    void listing();
    void listWithOutWritesBoth();
    void listOutOfTheCell();
    void identify_data();
    void identify();
    void identifyComesBeforeTheList();
    void explain_data();
    void explain();
    void absences_data();
    void absences();
    void allElements();
    void describeNames_data();
    void describeNames();
    void describeWithOutWritesPictures();
    void describeEveryKind();
    void describeSwitches_data();
    void describeSwitches();
    void labelsInsideThePicture_data();
    void labelsInsideThePicture();
    void describeAgreesWithThePicture_data();
    void describeAgreesWithThePicture();
    void errors_data();
    void errors();
    void help();
    void needsNoDisplay();
    void unwritableFolder();
    void fullDiskKeepsThePreviousPictures_data();
    void fullDiskKeepsThePreviousPictures();
    void folderNotValidTextRefused();
    void diagramFileDrawsAsItsCommands();
    void formats_data();
    void formats();
    void describingNeedsNoPixels_data();
    void describingNeedsNoPixels();
    void onlyFilesAreReplaced_data();
    void onlyFilesAreReplaced();
    void cifInput();
    void badInputFiles_data();
    void badInputFiles();
};

void TestOrbelleRender::pictures_data()
{
    // Rows give the arguments, the folder the pictures should appear in (relative to the working
    // directory) and the picture size expected.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<QSize>("size");

    // Elements off the cell's top edge, which the pixel check below looks at.
    QTest::newRow("defaults") << QStringList{"m11"} << "" << QSize(800, 600);
    // --scale 0.5 does not change the picture size; only --size does, so 300×200 is expected.
    QTest::newRow("size and scale") << QStringList{"--size", "300x200", "--scale", "0.5", "g213"}
                                    << "" << QSize(300, 200);
    QTest::newRow("inline values, new folder")
        << QStringList{"--size=640x480", "--out=pics/set1", "--line-thickness=4", "L5", "m11"}
        << "pics/set1" << QSize(640, 480);
    QTest::newRow("monoclinic, general position, font offset")
        << QStringList{"--monoclinic", "--general", "0.2,0.3,0.15", "--font-offset", "-2",
                       "s2001", "i0000"}
        << "" << QSize(800, 600);
    // Even with no commands, the three views are written, showing the empty cell.
    QTest::newRow("no commands: the empty cell") << QStringList{} << "" << QSize(800, 600);
}

void TestOrbelleRender::pictures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, subfolder);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Run run = render(args, dir.path());
    QCOMPARE(run.status, 0);
    // Platform notes on standard error are tolerated; any line of the program's own fails the
    // test.
    QVERIFY(ownLines(run.err).isEmpty());
    // Drawing alone prints nothing to standard output.
    QVERIFY(run.out.isEmpty());

    // An empty subfolder means the working directory itself.
    const QString folder = QDir(dir.path()).filePath(subfolder);
    QCOMPARE(filesIn(folder), (QStringList{"ab.png", "bc.png", "ca.png"}));
    for (const char* name : {"ab.png", "bc.png", "ca.png"}) {
        QImage image;
        QVERIFY(image.load(QDir(folder).filePath(QLatin1String(name)), "PNG"));
        QCOMPARE(image.size(), size);
        // White surface; the cell's top edge at 10 % of the height, in blue.
        QVERIFY(isWhite(image.pixel(size.width() - 2, size.height() - 2)));
        // At the default size, top = 600 / 10 = 60; at 300×200 it is 20. Rows top−1 to top+1 are
        // checked because a thin line can spread over two pixels. The column is at 60 % of the
        // width: 480 of 800.
        const int top = size.height() / 10;
        bool blue = false;
        for (int y = top - 1; y <= top + 1; ++y)
            blue = blue || isBlue(image.pixel(size.width() * 6 / 10, y));
        QVERIFY2(blue, name);
    }
}

void TestOrbelleRender::symbolsAndPositionsSwitch()
{
    // Mirror normal to a at x = 1/4: in ab a runs down, so ink at yh(1/4) = 60 + 120 = 180.
    QTemporaryDir dir;
    // Both runs share one working directory and write into the separate folders "on" and "off".
    const Run shown = render({"--out", "on", "m11"}, dir.path());
    const Run hidden = render({"--out", "off", "--no-symbols", "--no-positions", "m11"}, dir.path());
    QCOMPARE(shown.status, 0);
    QCOMPARE(hidden.status, 0);
    const QImage on(QDir(dir.path()).filePath("on/ab.png"));
    const QImage off(QDir(dir.path()).filePath("off/ab.png"));
    // Rows 180 and 179 are both tried because the line is anti-aliased over two pixels.
    QVERIFY(isInk(on.pixel(400, 180)) || isInk(on.pixel(400, 179)));
    // With symbols and positions off, the mirror's row is blank at this column.
    QVERIFY(isWhite(off.pixel(400, 180)) && isWhite(off.pixel(400, 179)));
    // The general position (0.1, 0.1, 0.1): circle of radius 24 around (144, 108).
    QVERIFY(isWhite(off.pixel(144 + 24, 108)));
    bool circle = false;
    for (int x = 144 + 22; x <= 144 + 26; ++x)
        circle = circle || isInk(on.pixel(x, 108));
    QVERIFY(circle);
}

void TestOrbelleRender::listing_data()
{
    // Expected output: the operations one per line, a blank line, then one line per position with
    // four decimals and +1 or −1 for the hand, which is the sign of the rotation's determinant.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");

    // Only the identity operation, applied to the default general position (0.1, 0.1, 0.1).
    QTest::newRow("P1") << QStringList{} << "x,y,z\n\n0.1000 0.1000 0.1000 +1\n";
    // A mirror at 1/2 keeps its stored translation 1.
    QTest::newRow("mirror at 1/2") << QStringList{"m12"}
                                   << "x,y,z\n-x+1,y,z\n\n"
                                      "0.1000 0.1000 0.1000 +1\n0.9000 0.1000 0.1000 -1\n";
    // x+1/2, −y+1/2, z+1/2 maps (0.1, 0.1, 0.1) to (0.6, 0.4, 0.6), with opposite hand.
    QTest::newRow("n-glide normal to b at 1/4") << QStringList{"g213"}
                                               << "x,y,z\nx+1/2,-y+1/2,z+1/2\n\n"
                                                  "0.1000 0.1000 0.1000 +1\n"
                                                  "0.6000 0.4000 0.6000 -1\n";
    // The C translation adds 1/2 to x and y: 0.2 becomes 0.7 and 0.3 becomes 0.8, and the hand is
    // unchanged.
    QTest::newRow("C-centred, own general position")
        << QStringList{"--general", "0.2,0.3,0.05", "L3"}
        << "x,y,z\nx+1/2,y+1/2,z\n\n0.2000 0.3000 0.0500 +1\n0.7000 0.8000 0.0500 +1\n";
    // P2(1)/c, International Tables No. 14, unique axis b, cell choice 1: positions
    // x,y,z; -x,y+1/2,-z+1/2; -x,-y,-z; x,-y+1/2,z+1/2 of (0.1, 0.1, 0.1).
    QTest::newRow("P2(1)/c") << QStringList{"--monoclinic", "s2001", "i0000"}
                             << "x,y,z\n-x,y+1/2,-z+1/2\n-x,-y,-z\n\n"
                                "0.1000 0.1000 0.1000 +1\n0.9000 0.6000 0.4000 +1\n"
                                "0.9000 0.9000 0.9000 -1\n0.1000 0.4000 0.6000 -1\n";
    // Pnma, No. 62: the eight positions of Wyckoff 8d, in the order the operations make them.
    QTest::newRow("Pnma") << QStringList{"s3100", "s1011", "i0000"}
                          << "x,y,z\n-x+1/2,-y,z+1/2\nx+1/2,-y+1/2,-z+1/2\n-x,-y,-z\n\n"
                             "0.1000 0.1000 0.1000 +1\n0.4000 0.9000 0.6000 +1\n"
                             "0.6000 0.4000 0.4000 +1\n0.9000 0.6000 0.9000 +1\n"
                             "0.9000 0.9000 0.9000 -1\n0.6000 0.1000 0.4000 -1\n"
                             "0.4000 0.6000 0.6000 -1\n0.1000 0.4000 0.1000 -1\n";
}

namespace {
// --list and --identify print; alone they write no picture.
void printsOnly(const QStringList& args, const QString& expected)
{
    // Standard output must match exactly, and the working folder must stay empty.
    QTemporaryDir dir;
    const Run run = render(args, dir.path());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, expected);
    QVERIFY(filesIn(dir.path()).isEmpty());
}
}  // namespace

void TestOrbelleRender::listing()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    // --list goes first; the row's arguments follow it unchanged.
    printsOnly(QStringList{"--list"} + args, expected);
}

void TestOrbelleRender::listWithOutWritesBoth()
{
    QTemporaryDir dir;
    // --out "." asks for pictures in the working directory, so the listing is printed and the
    // three files are written.
    const Run run = render({"--list", "--out", ".", "m10"}, dir.path());
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith(QLatin1String("x,y,z\n-x,y,z\n\n")));
    QCOMPARE(filesIn(dir.path()), (QStringList{"ab.png", "bc.png", "ca.png"}));
}

// A general position ten cells away is a point of the same crystal: Pnma lists its eight
// positions (Wyckoff 8d) once each, inside the cell, as gemmi's operations place them.
void TestOrbelleRender::listOutOfTheCell()
{
    QTemporaryDir dir;
    // Each coordinate is 10.1, ten cells beyond the point (0.1, 0.1, 0.1).
    const Run run = render({"--list", "--group", "Pnma", "--general", "10.1,10.1,10.1"}, dir.path());
    QCOMPARE(run.status, 0);
    // The text after the first blank line holds the positions. SkipEmptyParts drops the empty
    // piece after the final newline.
    QStringList listed = run.out.section(QStringLiteral("\n\n"), 1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : listed)
        for (const QString& c : line.split(QLatin1Char(' ')).mid(0, 3))
            QVERIFY2(c.toDouble() >= 0 && c.toDouble() < 1, qPrintable(line));
    // Both lists are sorted before comparing, so the check ignores order and tests only which
    // positions appear.
    listed.sort();

    const gemmi::SpaceGroup* pnma = gemmi::find_spacegroup_by_name("Pnma");
    QVERIFY(pnma != nullptr);
    // Takes the fractional part rounded to four places. For example, −10.1 − floor(−10.1) = −10.1
    // + 11 = 0.9. A value that rounds up to 1.0 is folded to 0, as the program's in-cell positions
    // never reach 1.
    const auto inCell = [](double v) {
        const double f = std::round((v - std::floor(v)) * 10000) / 10000;
        return f >= 1 ? 0.0 : f;
    };
    QStringList expected;
    // Each of gemmi's operations is applied to the same out-of-cell point; the sign of the
    // rotation's determinant gives the hand.
    for (const gemmi::Op& op : pnma->operations()) {
        const auto p = op.apply_to_xyz({10.1, 10.1, 10.1});
        expected << QString::asprintf("%.4f %.4f %.4f %+d", inCell(p[0]), inCell(p[1]), inCell(p[2]),
                                      op.det_rot() > 0 ? 1 : -1);
    }
    expected.sort();
    // Eight operations from gemmi, so eight listed lines are expected.
    QCOMPARE(expected.size(), 8);
    QCOMPARE(listed, expected);
}

// One line: standard symbol, number, and the setting's symbol when the axes are another
// setting (names and settings from the International Tables).
void TestOrbelleRender::identify_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    // Output format: standard symbol, then number, then the setting's symbol when it differs from
    // the standard one.
    QTest::newRow("empty diagram") << QStringList{} << "P1 1\n";
    QTest::newRow("group by number") << QStringList{"--group", "62"} << "Pnma 62\n";
    QTest::newRow("group by setting") << QStringList{"--group", "P b n m"} << "Pnma 62 P b n m\n";
    // Elements entered one by one in the P b n m setting are named the same way as the group given
    // by that name.
    QTest::newRow("entered elements") << QStringList{"g111", "g213", "m31"} << "Pnma 62 P b n m\n";
    QTest::newRow("monoclinic group") << QStringList{"--group", "P21/c"} << "P2_1/c 14\n";
    QTest::newRow("monoclinic group, cell said") << QStringList{"--monoclinic", "--group", "14"}
                                                 << "P2_1/c 14\n";
    QTest::newRow("origin choice 2") << QStringList{"--group", "Pnnn:2"} << "Pnnn 48\n";
    QTest::newRow("old symbol") << QStringList{"--group", "Cmca"} << "Cmce 64\n";
    QTest::newRow("monoclinic cell choice 2") << QStringList{"--group", "P21/n"} << "P2_1/c 14 P 1 2_1/n 1\n";
    QTest::newRow("d glides") << QStringList{"--group", "F2dd"} << "Fdd2 43 F 2 d d\n";
    // Settings that kept their older symbol when the e symbols came.
    QTest::newRow("Cmmb") << QStringList{"--group", "C m m b"} << "Cmme 67 C m m b\n";
    QTest::newRow("Cccb origin 2") << QStringList{"--group", "C c c b:2"} << "Ccce 68 C c c b\n";
    QTest::newRow("older symbol Abm2") << QStringList{"--group", "Abm2"} << "Aem2 39\n";
    QTest::newRow("monoclinic I cell") << QStringList{"--group", "I2/a"} << "C2/c 15 I 1 2/a 1\n";
    // Fddd's d glides entered at 1/8 by the eighths form of the commands.
    QTest::newRow("d glides in eighths") << QStringList{"L5", "g114/8", "g214/8", "g314/8"} << "Fddd 70\n";
    // Commands come after the group's elements: Pmmm with C centring is Cmmm.
    QTest::newRow("group then a command") << QStringList{"--group", "Pmmm", "L3"} << "Cmmm 65\n";
}

// --identify goes first, and nothing may be written to disk.
void TestOrbelleRender::identify()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    printsOnly(QStringList{"--identify"} + args, expected);
}

// International Tables Vol. A, P2_1/c (No. 14): the centre at the origin is the 2_1 axis
// after the c glide. Fdd2 (No. 43): the 2-fold axis along c at the origin needs an F
// translation besides the two d glides.
void TestOrbelleRender::explain_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    // When whole is false, the expected text need only appear somewhere in the output.
    QTest::addColumn<bool>("whole");  // the whole output, or one of its lines
    // The screw after the glide is -x,-y+1,-z, the centre at (0, 1/2, 0): a cell back along b
    // gives the one at the origin.
    QTest::newRow("P2_1/c") << QStringList{"--group", "P21/c"}
        << "g212  x, -y+1/2, z+1/2  c glide ⊥ b at y = 1/4: entered\n"
           "s2001  -x, y+1/2, -z+1/2  2₁ axis along b at x = 0, z = 1/4: entered\n"
           "i0000  -x, -y, -z  inversion centre at (0, 0, 0) = t(0, -1, 0) · (2₁ axis along b at x = 0, z = 1/4) · "
           "(c glide ⊥ b at y = 1/4)\n" << true;
    // An empty diagram explains nothing: no output at all.
    QTest::newRow("empty diagram") << QStringList{} << "" << true;
    QTest::newRow("Fdd2-axis") << QStringList{"--group", "Fdd2"}
        // The two d glides make -x,-y+1/2,z+1/2; the centring, less a cell, takes it back.
        << "r3000  -x, -y, z  2-fold axis along c at x = 0, y = 0 = t(0, -1/2, -1/2) · "
           "(d glide ⊥ a at x = 1/8) · (d glide ⊥ b at y = 1/8)\n" << false;
}

void TestOrbelleRender::explain()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    QFETCH(bool, whole);
    // For whole rows, printsOnly also checks that the folder stays empty.
    if (whole) {
        printsOnly(QStringList{"--explain"} + args, expected);
        return;
    }
    QTemporaryDir dir;
    const Run run = render(QStringList{"--explain"} + args, dir.path());
    QCOMPARE(run.status, 0);
    // The full output goes into the failure message so a mismatch can be read.
    QVERIFY2(run.out.contains(expected), qPrintable(run.out));
}

// P2_1/c: h0l with l odd (the c glide) and 0k0 with k odd (the 2_1 axis), h fastest last.
void TestOrbelleRender::absences_data()
{
    // Each absence line is h k l, listed with h changing slowest. The limit sets the range: 1
    // means −1..1 for each index.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    // Six h0l reflections with l odd plus two 0k0 reflections with k odd make eight lines.
    QTest::newRow("P2_1/c") << QStringList{"--absences", "1", "--group", "P21/c"}
        << "-1 0 -1\n-1 0 1\n0 -1 0\n0 0 -1\n0 0 1\n0 1 0\n1 0 -1\n1 0 1\n";
    // The --absences=3 form is accepted too; P1 has no absent reflections, so nothing is printed.
    QTest::newRow("nothing absent in P1") << QStringList{"--absences=3"} << "";
    // I centring: h+k+l odd.
    QTest::newRow("I centring") << QStringList{"--absences", "1", "L4"}
        << "-1 -1 -1\n-1 -1 1\n-1 0 0\n-1 1 -1\n-1 1 1\n0 -1 0\n0 0 -1\n0 0 1\n0 1 0\n"
           "1 -1 -1\n1 -1 1\n1 0 0\n1 1 -1\n1 1 1\n";
}

void TestOrbelleRender::absences()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    // The arguments are used as given: --absences needs neither --list nor --identify.
    printsOnly(args, expected);
}

void TestOrbelleRender::identifyComesBeforeTheList()
{
    QTemporaryDir dir;
    const Run run = render({"--list", "--identify", "--out", ".", "m10"}, dir.path());
    QCOMPARE(run.status, 0);
    // The identify line comes first, then the operations, with no blank line between them.
    QVERIFY2(run.out.startsWith(QLatin1String("Pm 6 P m 1 1\nx,y,z\n-x,y,z\n\n")), qPrintable(run.out));
    QCOMPARE(filesIn(dir.path()), (QStringList{"ab.png", "bc.png", "ca.png"}));
}

// Cmcm's b glide normal to a at x = 1/4 is generated, not entered: in ab (a down) it is a
// dashed line at y = 60 + 480 / 4 = 180, between the entered c glides at x = 80 and 400,
// in the colour of derived elements.
void TestOrbelleRender::allElements()
{
    QTemporaryDir dir;
    // Both runs use --no-positions, so the row checked below carries symbols only.
    QCOMPARE(render({"--out", "off", "--no-positions", "--group", "Cmcm"}, dir.path()).status, 0);
    QCOMPARE(render({"--out", "on", "--no-positions", "--all-elements", "--group", "Cmcm"}, dir.path()).status, 0);
    const QImage off(QDir(dir.path()).filePath("off/ab.png"));
    const QImage on(QDir(dir.path()).filePath("on/ab.png"));
    QVERIFY(!off.isNull() && !on.isNull());
    // Scans x from 100 to 380, between the entered glides at 80 and 400 so their lines are not
    // seen, and rows y−1 to y+1 for anti-aliasing.
    auto inRow = [](const QImage& image, int y, bool (*test)(QRgb)) {
        for (int x = 100; x <= 380; ++x)
            for (int dy = -1; dy <= 1; ++dy)
                if (test(image.pixel(x, y + dy)))
                    return true;
        return false;
    };
    // Without --all-elements, row 180 is completely blank in that span.
    QVERIFY(!inRow(off, 180, [](QRgb p) { return !isWhite(p); }));
    // With --all-elements, the generated glide appears in the derived colour...
    QVERIFY(inRow(on, 180, isDerived));
    // ...and nowhere in dark ink, so it is not drawn as an entered element.
    QVERIFY(!inRow(on, 180, isInk));
}

// The group as --identify names it (International Tables No. 62 and 14), the setting's
// symbol always, the standard one for the standard axes.
void TestOrbelleRender::describeNames_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QSize>("size");
    QTest::newRow("Pnma") << QStringList{"--group", "Pnma"} << "Pnma" << 62 << "P n m a" << QSize(800, 600);
    QTest::newRow("Pnma as P b n m") << QStringList{"--group", "P b n m", "--size", "300x200"} << "Pnma" << 62
                                     << "P b n m" << QSize(300, 200);
    QTest::newRow("entered elements, another setting") << QStringList{"g111", "g213", "m31", "--size=640x480"}
                                                       << "Pnma" << 62 << "P b n m" << QSize(640, 480);
    QTest::newRow("P2(1)/c") << QStringList{"--group", "P21/c"} << "P2_1/c" << 14 << "P 1 2_1/c 1"
                             << QSize(800, 600);
    QTest::newRow("empty diagram") << QStringList{} << "P1" << 1 << "P 1" << QSize(800, 600);
}

void TestOrbelleRender::describeNames()
{
    QFETCH(QStringList, args);
    QFETCH(QString, group);
    QFETCH(int, number);
    QFETCH(QString, setting);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    // An empty object means the run failed or its output was not a single JSON line.
    const QJsonObject o = describe(args, dir.path());
    QVERIFY(!o.isEmpty());
    QCOMPARE(o.value("group").toString(), group);
    QCOMPARE(o.value("number").toInt(), number);
    QCOMPARE(o.value("setting").toString(), setting);
    const QJsonArray views = o.value("views").toArray();
    QCOMPARE(views.size(), 3);
    const QStringList names{"ab", "bc", "ca"};
    for (int n = 0; n < 3; ++n) {
        const QJsonObject view = views.at(n).toObject();
        QCOMPARE(view.value("view").toString(), names[n]);
        // Each view reports the --size given, or 800×600 when none is.
        QCOMPARE(QSize(view.value("width").toInt(), view.value("height").toInt()), size);
        QVERIFY(!view.value("items").toArray().isEmpty());
    }
    // --describe alone writes no pictures.
    QVERIFY(filesIn(dir.path()).isEmpty());
}

void TestOrbelleRender::describeWithOutWritesPictures()
{
    QTemporaryDir dir;
    // With --out, the pictures go into the pics subfolder while the description is still printed.
    const QJsonObject o = describe({"--out", "pics", "--size", "320x240", "--group", "Pnma"}, dir.path());
    QCOMPARE(o.value("number").toInt(), 62);
    // The top folder holds no files; pics is a folder, which filesIn does not list.
    QCOMPARE(filesIn(dir.path()), QStringList{});
    const QString folder = QDir(dir.path()).filePath("pics");
    QCOMPARE(filesIn(folder), (QStringList{"ab.png", "bc.png", "ca.png"}));
    for (const char* name : {"ab.png", "bc.png", "ca.png"})
        QCOMPARE(QImage(QDir(folder).filePath(QLatin1String(name))).size(), QSize(320, 240));
}

// Pnma, International Tables No. 62: the mirror normal to b at y = 1/4 lies parallel to
// the page of ca (a across, c down, b the height), drawn as the corner symbol with its
// height; in ab and bc it is seen edge-on, a line whose height needs no label. Each view
// names its origin and its across and down axes.
void TestOrbelleRender::describeEveryKind()
{
    QTemporaryDir dir;
    const QJsonObject all = describe({"--group", "Pnma", "--all-elements"}, dir.path());
    const QJsonObject entered = describe({"--group", "Pnma"}, dir.path());
    QVERIFY(!all.isEmpty() && !entered.isEmpty());
    // The whole group's description must hold every one of these kinds in each view.
    const QStringList every{"axis", "centre", "plane", "position", "text"};
    // Origin, across axis and down axis for ab, bc and ca, in that order.
    const QStringList frames[] = {{"o", "b", "a"}, {"o", "c", "b"}, {"o", "a", "c"}};
    for (int n = 0; n < 3; ++n) {
        const QJsonObject view = all.value("views").toArray().at(n).toObject();
        const QString name = view.value("view").toString();
        QCOMPARE(kindsIn(view), every);
        QStringList frame;
        for (const QJsonValue& v : view.value("items").toArray())
            if (const QString role = v.toObject().value("role").toString(); role == "origin" || role == "axis")
                frame << v.toObject().value("text").toString();
        QCOMPARE(frame, frames[n]);
        // Exactly one plane normal to b at 1/4 in each view.
        const QList<QJsonObject> mirror = planes(view, "b", "1/4");
        QCOMPARE(mirror.size(), 1);
        QCOMPARE(mirror[0].value("symbol").toString(), QStringLiteral("m"));
        QCOMPARE(mirror[0].value("entered").toBool(), true);
        if (name == QLatin1String("ca")) {
            QCOMPARE(mirror[0].value("seen").toString(), QStringLiteral("parallel"));
            QCOMPARE(mirror[0].value("label").toObject().value("text").toString(), QStringLiteral("1/4"));
        } else {
            QCOMPARE(mirror[0].value("seen").toString(), QStringLiteral("edge-on"));
            // In the edge-on views the label key must be present and hold JSON null; a missing key
            // would read as undefined and fail this check.
            QVERIFY(mirror[0].value("label").isNull());
        }

        // The entered diagram draws only entered elements; the whole group adds derived
        // ones (the 2_1 axes and the centres) and keeps the entered ones. Where they are
        // drawn may change to make room for the added symbols; what they are may not.
        auto symbolOf = [](QJsonObject item) {
            // Placement keys are removed, so two items compare as equal when they are the same
            // element drawn in different places.
            for (const char* placing : {"bbox", "parts", "label"})
                item.remove(QLatin1String(placing));
            return itemText(item);
        };
        QSet<QString> enteredItems, derived;
        for (const QJsonValue& v : view.value("items").toArray())
            if (v.toObject().contains("entered"))
                (v.toObject().value("entered").toBool() ? enteredItems : derived) << symbolOf(v.toObject());
        QVERIFY(!derived.isEmpty());
        QSet<QString> enteredOnly;
        // The entered-only run must hold nothing but entered planes.
        for (const QJsonValue& v : entered.value("views").toArray().at(n).toObject().value("items").toArray()) {
            const QJsonObject item = v.toObject();
            if (item.contains("entered")) {
                QVERIFY2(item.value("entered").toBool(), qPrintable(itemText(item)));
                QCOMPARE(item.value("kind").toString(), QStringLiteral("plane"));
                enteredOnly << symbolOf(item);
            }
        }
        // Three entered planes per view; each must reappear in the whole-group run with the same
        // identity.
        QCOMPARE(enteredOnly.size(), 3);
        for (const QString& item : enteredOnly)
            QVERIFY2(enteredItems.contains(item), qPrintable(name + ": " + item));
    }
}

void TestOrbelleRender::describeSwitches_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("kinds");
    // The text kind remains in every row: view names and frame labels are drawn even with symbols
    // and positions off.
    QTest::newRow("all shown") << QStringList{} << QStringList{"axis", "centre", "plane", "position", "text"};
    QTest::newRow("no symbols") << QStringList{"--no-symbols"} << QStringList{"position", "text"};
    QTest::newRow("no positions") << QStringList{"--no-positions"} << QStringList{"axis", "centre", "plane", "text"};
    QTest::newRow("neither") << QStringList{"--no-symbols", "--no-positions"} << QStringList{"text"};
}

void TestOrbelleRender::describeSwitches()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, kinds);
    QTemporaryDir dir;
    // The row's switches come first, followed by the group and --all-elements.
    const QJsonObject o = describe(args + QStringList{"--group", "Pnma", "--all-elements"}, dir.path());
    QCOMPARE(o.value("views").toArray().size(), 3);
    for (const QJsonValue& view : o.value("views").toArray())
        QCOMPARE(kindsIn(view.toObject()), kinds);
}

// Every text, and every copy of every label, wholly inside the picture, crowded or small.
void TestOrbelleRender::labelsInsideThePicture_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("Pnma") << QStringList{"--group", "Pnma", "--all-elements"};
    QTest::newRow("Fmmm, every element") << QStringList{"--group", "Fmmm", "--all-elements"};
    QTest::newRow("Cmcm, small") << QStringList{"--group", "Cmcm", "--all-elements", "--size", "200x150"};
    QTest::newRow("Ibam, higher than wide") << QStringList{"--group", "Ibam", "--all-elements", "--size", "300x600"};
    QTest::newRow("Pccn, largest font, position near the origin")
        << QStringList{"--group", "Pccn", "--all-elements", "--font-offset", "6", "--general", "0.02,0.03,0.01"};
    QTest::newRow("P2(1)/c, thick lines, small")
        << QStringList{"--group", "P21/c", "--all-elements", "--line-thickness", "5", "--size", "160x120"};
    // No free place for some heights: they stay where their routines ask, past the edge.
    QTest::newRow("Fmmm, tiny") << QStringList{"--group", "Fmmm", "--all-elements", "--size", "80x60"};
}

void TestOrbelleRender::labelsInsideThePicture()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    const QJsonObject o = describe(args, dir.path());
    QCOMPARE(o.value("views").toArray().size(), 3);
    QStringList outside;
    // Labels are counted so that a description without labels cannot pass by having nothing to
    // check.
    int labels = 0;
    for (const QJsonValue& v : o.value("views").toArray()) {
        const QJsonObject view = v.toObject();
        const QRectF picture(0, 0, view.value("width").toDouble(), view.value("height").toDouble());
        for (const QJsonValue& item : view.value("items").toArray()) {
            const QList<QRectF> boxes = labelBoxes(item.toObject());
            // Every box of every item in every view is tested, and every offender is collected
            // before the single verdict.
            labels += int(boxes.size());
            for (const QRectF& box : boxes)
                if (!picture.contains(box))
                    outside << view.value("view").toString() + ": " + itemText(item.toObject());
        }
    }
    QVERIFY(labels > 0);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join('\n')));
}

// The description comes from the very calls that draw: each part and each text holds
// ink, and beyond them (a pixel or two of anti-aliasing aside) only the undescribed cell
// outline is drawn.
void TestOrbelleRender::describeAgreesWithThePicture_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("Pnma, every element") << QStringList{"--group", "Pnma", "--all-elements"};
    // A general position of the test's own keeps position circles in the picture alongside the
    // symbols.
    QTest::newRow("Pbam, own position") << QStringList{"--group", "Pbam", "--general", "0.2,0.3,0.15"};
    // A mirror parallel to the page puts copies of opposite hand on one spot: divided circles.
    QTest::newRow("divided circles") << QStringList{"m30", "m21", "--line-thickness", "4", "--size", "500x400"};
    QTest::newRow("monoclinic, scaled") << QStringList{"--monoclinic", "s2001", "i0000", "--scale", "2"};
    // In ca the step text's place is taken, so the scene moves it.
    QTest::newRow("step text moved") << QStringList{"--group", "Cmcm", "--all-elements"};
}

void TestOrbelleRender::describeAgreesWithThePicture()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    // --out "." writes the three pictures next to the printed description, so both come from one
    // run.
    const QJsonObject o = describe(args + QStringList{"--out", "."}, dir.path());
    const QJsonArray views = o.value("views").toArray();
    QCOMPARE(views.size(), 3);
    const char* const files[] = {"ab.png", "bc.png", "ca.png"};
    QStringList problems;
    for (int n = 0; n < 3; ++n) {
        const QJsonObject view = views.at(n).toObject();
        // Converted to RGB32 so the pixel colour tests ignore the PNG's stored format and alpha.
        const QImage image = QImage(QDir(dir.path()).filePath(QLatin1String(files[n]))).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(view.value("width").toInt(), view.value("height").toInt()));
        QList<QRect> described;
        for (const QJsonValue& v : view.value("items").toArray()) {
            const QJsonObject item = v.toObject();
            for (const QRectF& box : inkedBoxes(item)) {
                // toAlignedRect rounds outward to whole pixels; the result is clipped to the image
                // before scanning.
                const QRect pixels = box.toAlignedRect() & image.rect();
                // The widened box, two pixels on each side, is what later excuses nearby pixels as
                // anti-aliasing of this item.
                described << box.toAlignedRect().adjusted(-2, -2, 2, 2);
                bool inked = false;
                // One non-white pixel anywhere in the box is enough to count the box as inked.
                for (int y = pixels.top(); y <= pixels.bottom() && !inked; ++y)
                    for (int x = pixels.left(); x <= pixels.right() && !inked; ++x)
                        inked = !isWhite(image.pixel(x, y));
                if (!inked)
                    problems << QStringLiteral("%1: no ink in %2 of %3").arg(files[n], boxText(box), itemText(item));
            }
        }
        // Any pixel that is neither white nor outline and lies outside every widened box counts as
        // drawn but undescribed.
        QList<QPoint> stray;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (!isWhite(p) && !isOutline(p)
                    && std::none_of(described.begin(), described.end(), [&](const QRect& r) { return r.contains(x, y); }))
                    stray << QPoint(x, y);
            }
        // Reports the count and the first stray pixel, for locating it, rather than every
        // coordinate.
        if (!stray.isEmpty())
            problems << QStringLiteral("%1: %2 pixels drawn outside every item, the first at %3, %4")
                            .arg(files[n]).arg(stray.size()).arg(stray[0].x()).arg(stray[0].y());
    }
    // Every view is checked before the single verdict, so one failure does not hide the others.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TestOrbelleRender::errors_data()
{
    QTest::addColumn<QStringList>("args");
    // Each row gives the arguments and the text the single error line must contain: usually the
    // offending argument, otherwise a phrase of the message.
    QTest::addColumn<QString>("named");  // what the one line must mention

    QTest::newRow("unknown option") << QStringList{"--bogus", "m10"} << "--bogus";
    QTest::newRow("flag given a value") << QStringList{"--list=yes"} << "--list=yes";
    QTest::newRow("missing value") << QStringList{"m10", "--size"} << "--size";
    QTest::newRow("size without x") << QStringList{"--size", "800"} << "--size";
    // 9 is refused as too small; 20001 is refused while 20000 passes in describingNeedsNoPixels.
    QTest::newRow("size too small") << QStringList{"--size", "9x600"} << "9";
    QTest::newRow("size too large") << QStringList{"--size", "800x20001"} << "20001";
    QTest::newRow("size not a number") << QStringList{"--size", "8a0x600"} << "8a0";
    QTest::newRow("scale zero") << QStringList{"--scale", "0"} << "--scale";
    QTest::newRow("scale not finite") << QStringList{"--scale", "inf"} << "--scale";
    QTest::newRow("thickness 6") << QStringList{"--line-thickness", "6"} << "--line-thickness";
    QTest::newRow("font offset 3") << QStringList{"--font-offset", "3"} << "--font-offset";
    QTest::newRow("general with two numbers") << QStringList{"--general", "0.1,0.2"} << "--general";
    QTest::newRow("general not finite") << QStringList{"--general", "0.1,nan,0.2"} << "nan";
    QTest::newRow("empty folder name") << QStringList{"--out", ""} << "--out";
    QTest::newRow("unknown kind") << QStringList{"q123"} << "q123";
    QTest::newRow("axis 4") << QStringList{"m40"} << "m40";
    QTest::newRow("too short") << QStringList{"g12"} << "g12";
    QTest::newRow("bad command after a good one") << QStringList{"m10", "r1100"} << "r1100";
    QTest::newRow("plane normal to a in a monoclinic cell") << QStringList{"--monoclinic", "m10"}
                                                            << "m10";
    QTest::newRow("unknown group") << QStringList{"--group", "Xyz"} << "Xyz";
    QTest::newRow("cubic group") << QStringList{"--group", "225"} << "225";
    QTest::newRow("monoclinic unique axis c") << QStringList{"--group", "P1121/a"} << "P1121/a";
    QTest::newRow("eighths beyond one half") << QStringList{"m15/8"} << "m15/8";
    QTest::newRow("empty group") << QStringList{"--group", " "} << "--group";
    QTest::newRow("absences beyond 50") << QStringList{"--absences", "51"} << "51";
    QTest::newRow("absences negative") << QStringList{"--absences", "-1"} << "-1";
    QTest::newRow("absences not a number") << QStringList{"--absences", "six"} << "six";
    QTest::newRow("orthorhombic group in a monoclinic cell")
        << QStringList{"--monoclinic", "--group", "Pnma"} << "Pnma";
    // Its square is the A translation, which a P cell lacks.
    QTest::newRow("d glide in a P cell") << QStringList{"g114/8"} << "needs an A-centred cell";
    QTest::newRow("d glide before its centring") << QStringList{"g114/8", "L1"} << "Enter the A centring first";
    QTest::newRow("mirrors an eighth apart") << QStringList{"m10", "m11/8"} << "no centring supplies";
    QTest::newRow("d glide in a monoclinic cell") << QStringList{"--monoclinic", "g204"} << "no d glide";
}

void TestOrbelleRender::errors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    QTemporaryDir dir;
    // --list is added so that even a run that accepted the arguments would only print.
    const Run run = render(args + QStringList{"--list"}, dir.path());
    // Exit status 2 marks refused arguments; failures while writing give 1 elsewhere.
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Every line of standard error is counted, not only the program's own, so exactly one line may
    // appear.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith(QLatin1String("orbelle-render: ")), qPrintable(lines[0]));
    QVERIFY2(lines[0].contains(named), qPrintable(lines[0]));
    QVERIFY(filesIn(dir.path()).isEmpty());

    // Without --list the pictures would be written: still nothing.
    const Run drawing = render(args, dir.path());
    QCOMPARE(drawing.status, 2);
    QVERIFY(filesIn(dir.path()).isEmpty());
}

void TestOrbelleRender::help()
{
    QTemporaryDir dir;
    const Run run = render({"--help"}, dir.path());
    QCOMPARE(run.status, 0);
    // The usage text starts with the program's name and its first option.
    QVERIFY(run.out.startsWith(QLatin1String("Usage: orbelle-render [--monoclinic]")));
    QVERIFY(run.out.contains(QLatin1String("--list")));
    for (const char* option : {"--group", "--identify", "--all-elements"})
        QVERIFY2(run.out.contains(QLatin1String(option)), option);
    QVERIFY(filesIn(dir.path()).isEmpty());
}

void TestOrbelleRender::needsNoDisplay()
{
    // An environment that asks for X11 without any X server still gets pictures.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display of either kind is left, while Qt is asked for the xcb platform; exit 0 and three
    // pictures show drawing does not depend on reaching a display.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QTemporaryDir dir;
    const Run run = render({"m10"}, dir.path(), env);
    QCOMPARE(run.status, 0);
    QCOMPARE(filesIn(dir.path()), (QStringList{"ab.png", "bc.png", "ca.png"}));
}

void TestOrbelleRender::unwritableFolder()
{
    QTemporaryDir dir;
    // A file named "taken" sits where the output folder would have to be created.
    QFile blocker(QDir(dir.path()).filePath("taken"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const Run run = render({"--out", "taken", "m10"}, dir.path());
    // Status 1, not 2: the arguments are valid, but the folder cannot be made.
    QCOMPARE(run.status, 1);
    const QStringList lines = ownLines(run.err);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(QLatin1String("taken")), qPrintable(lines[0]));
}

void TestOrbelleRender::fullDiskKeepsThePreviousPictures_data()
{
    QTest::addColumn<bool>("mounted");
    QTest::newRow("full-tmpfs") << true;
    // Without the right to mount: a file-size limit of 1000 bytes in the child fails its
    // writes as surely ("File too large").
    QTest::newRow("file-size-limit") << false;
}

// Rendered once, then again onto a disk with no room: exit 1, one line with the system's
// reason, and the first pictures byte for byte.
void TestOrbelleRender::fullDiskKeepsThePreviousPictures()
{
    QFETCH(bool, mounted);
    QTemporaryDir dir;
    const QString out = QDir(dir.path()).filePath("views");
    QVERIFY(QDir().mkpath(out));
    // Set up on the output folder with 1024 × 1024 bytes. The mounted row is skipped when it
    // reports no mount.
    const SmallDisk disk(out, 1024 * 1024);
    if (mounted && !disk.isMounted())
        QSKIP("no tmpfs can be mounted here (not root); the file-size limit row covers the failure");
    const QStringList names{"ab.png", "bc.png", "ca.png"};
    // A first run with no commands writes the three pictures, whose bytes are kept for comparison.
    QCOMPARE(render({"--out", out}, dir.path()).status, 0);
    QList<QByteArray> before;
    for (const QString& name : names)
        before << fileBytes(QDir(out).filePath(name));

    std::function<void()> limit;
    if (mounted) {
        QVERIFY(disk.fill());
    } else {
        // Runs in the child: a 1000-byte soft and hard limit on file size. SIGXFSZ is ignored, so
        // a write past the limit fails with EFBIG instead of killing the child.
        limit = [] {
            const rlimit small{1000, 1000};
            ::setrlimit(RLIMIT_FSIZE, &small);
            std::signal(SIGXFSZ, SIG_IGN);
        };
    }
    // Different commands, so the new pictures would differ from the kept ones if they got written.
    const Run run = render({"--out", out, "m11", "r3000"}, dir.path(), QProcessEnvironment::systemEnvironment(), limit);
    QCOMPARE(run.status, 1);
    const QStringList lines = ownLines(run.err);
    QCOMPARE(lines.size(), 1);
    // Nobody else complains: the PNG encoder never meets the full disk itself.
    QVERIFY2(!run.err.contains(QLatin1String("libpng")), qPrintable(run.err));
    // The line must end with the system's own text: ENOSPC for the full disk, EFBIG for the size
    // limit.
    const QString reason = QString::fromLocal8Bit(std::strerror(mounted ? ENOSPC : EFBIG));
    // ab.png is named: it is the first picture whose write fails.
    QVERIFY2(lines[0].contains(QLatin1String("ab.png")) && lines[0].endsWith(reason), qPrintable(lines[0]));
    // Each earlier picture is intact byte for byte, so a failed run leaves the previous files in
    // place.
    for (int n = 0; n < 3; ++n)
        QCOMPARE(fileBytes(QDir(out).filePath(names[n])), before[n]);
    QStringList left = filesIn(out);
    left.removeOne(QStringLiteral("filler"));
    // Apart from "filler", only the three picture names remain: no partial or temporary files are
    // left behind.
    QCOMPARE(left, names);
}

// Bytes that are no text in the system's encoding would name another folder: refused.
void TestOrbelleRender::folderNotValidTextRefused()
{
    QTemporaryDir dir;
    QProcess p;
    p.setWorkingDirectory(dir.path());
    // The shell passes the bytes as they are; QProcess would have to encode text.
    p.start(QStringLiteral("/bin/sh"),
            {"-c", R"sh(exec "$0" --out "$(printf 'views\377')" m10)sh", QStringLiteral(ORBELLE_RENDER_PATH)});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // Exit 2: the value is refused as an argument.
    QCOMPARE(p.exitCode(), 2);
    const QStringList lines = ownLines(QString::fromUtf8(p.readAllStandardError()));
    QCOMPARE(lines.size(), 1);
    // Argument 2 is the --out value: --out is argument 1, the folder name 2 and m10 3.
    QVERIFY2(lines[0].contains(QLatin1String("argument 2")), qPrintable(lines[0]));
    // Hidden entries are included, so no folder or file of any kind may be created.
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// INPUT FILES AND FORMATS

namespace {

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // On failure, QVERIFY returns from this helper only, but the test is already marked failed.
    // The file is closed when it goes out of scope.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Diagram with the equivalent-positions switch off; diagramFileDrawsAsItsCommands compares it with
// --no-positions on the command line.
const QByteArray kPnmaDiagram = R"({"format": "orbelle-diagram", "version": 1, "cell": "orthorhombic",
    "commands": ["s3100", "s1011", "i0000"], "generalPosition": [0.3, 0.2, 0.1],
    "display": {"symmetryElements": true, "equivalentPositions": false}})";

// The uncertainty in "0.4262(2)" must be dropped on reading: cifInput expects 0.4262.
const QByteArray kOlivine = "data_olivine\n_symmetry_space_group_name_H-M 'P b n m'\nloop_\n"
                            "_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                            "Mg1 0 0 0\nSi1 0.4262(2) 0.0940 0.25\n";

}  // namespace

// The file's switches count: its positions are off, as --no-positions turns them off.
void TestOrbelleRender::diagramFileDrawsAsItsCommands()
{
    QTemporaryDir input, fromFile, fromCommands;
    writeText(input.filePath("pnma.orbelle"), kPnmaDiagram);
    // The diagram file is given as a plain argument, with no option in front of it.
    QCOMPARE(render({input.filePath("pnma.orbelle"), "--out", fromFile.path()}, input.path()).status, 0);
    // The file's contents spelled out as options: same general position, same commands, positions
    // off.
    QCOMPARE(render({"--general", "0.3,0.2,0.1", "--no-positions", "s3100", "s1011", "i0000", "--out",
                     fromCommands.path()}, input.path()).status, 0);
    const QStringList written = filesIn(fromFile.path());
    QCOMPARE(written.size(), 3);
    QCOMPARE(written, filesIn(fromCommands.path()));
    for (const QString& name : written) {
        const QImage a(QDir(fromFile.path()).filePath(name));
        const QImage b(QDir(fromCommands.path()).filePath(name));
        QVERIFY(!a.isNull());
        // QImage equality compares size, format and every pixel.
        QVERIFY2(a == b, qPrintable(name));
    }
}

void TestOrbelleRender::formats_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("svg-views") << QStringList{"--format", "svg"} << QStringList{"ab.svg", "bc.svg", "ca.svg"};
    QTest::newRow("pdf-views") << QStringList{"--format=pdf"} << QStringList{"ab.pdf", "bc.pdf", "ca.pdf"};
    // --sheet writes one file instead of the three views; its name follows the format.
    QTest::newRow("sheet-png") << QStringList{"--sheet"} << QStringList{"sheet.png"};
    QTest::newRow("sheet-svg") << QStringList{"--sheet", "--format", "svg"} << QStringList{"sheet.svg"};
    QTest::newRow("sheet-pdf") << QStringList{"--sheet", "--format", "pdf"} << QStringList{"sheet.pdf"};
}

void TestOrbelleRender::formats()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    // Every row draws Pnma; the format arguments come first.
    const Run run = render(args + QStringList{"--group", "Pnma"}, dir.path());
    QCOMPARE(run.status, 0);
    QCOMPARE(filesIn(dir.path()), files);
    for (const QString& name : files) {
        QFile file(QDir(dir.path()).filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // 64 bytes are enough for the XML or PDF header check; PNG sheets are checked by loaded
        // size instead.
        const QByteArray head = file.read(64);
        if (name.endsWith(".svg"))
            QVERIFY2(head.startsWith("<?xml"), head.constData());
        else if (name.endsWith(".pdf"))
            QVERIFY2(head.startsWith("%PDF-"), head.constData());
        else
            QCOMPARE(QImage(file.fileName()).size(), QSize(1190, 1684));
    }
}

// A 20000 x 20000 picture would take 1.6 GB; its description is the layout alone and fits
// in an address space smaller than one such picture.
void TestOrbelleRender::describingNeedsNoPixels_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QSize>("size");
    // 20000 × 20000 is the largest size the argument checks accept.
    QTest::newRow("Pnma-all-elements") << QStringList{"--size", "20000x20000", "--group", "Pnma", "--all-elements"}
                                       << QSize(20000, 20000);
    QTest::newRow("F-d-glide-at-a-general-point")
        << QStringList{"--size", "20000x12000", "--general", "0.37,0.13,0.71", "L5", "g114/8", "s3110"}
        << QSize(20000, 12000);
}

void TestOrbelleRender::describingNeedsNoPixels()
{
    QFETCH(QStringList, args);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    // Runs in the child: a 700 MiB address-space limit, below the 1.6 GB one such picture needs,
    // so a run that allocated the pixels would fail.
    const auto smallAddressSpace = [] {
#if !defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer reserves terabytes of address space for its shadow: there the
        // sanitizer checks the run, and the normal build its size.
        const rlimit space{700L * 1024 * 1024, 700L * 1024 * 1024};
        ::setrlimit(RLIMIT_AS, &space);
#endif
    };
    const Run run = render(QStringList{"--describe"} + args, dir.path(), QProcessEnvironment::systemEnvironment(),
                           smallAddressSpace);
    QCOMPARE(run.status, 0);
    // Parsed without describe's checks; a failed run gives no views, and the size check then
    // fails.
    const QJsonArray views = QJsonDocument::fromJson(run.out.toUtf8()).object().value("views").toArray();
    QCOMPARE(views.size(), 3);
    const QRectF picture(QPointF(0, 0), QSizeF(size));
    for (const QJsonValue& v : views) {
        const QJsonObject view = v.toObject();
        QCOMPARE(QSize(view.value("width").toInt(), view.value("height").toInt()), size);
        const QJsonArray items = view.value("items").toArray();
        QVERIFY(!items.isEmpty());
        for (const QJsonValue& item : items) {
            const QJsonArray b = item.toObject().value("bbox").toArray();
            const QRectF box(QPointF(b[0].toDouble(), b[1].toDouble()), QPointF(b[2].toDouble(), b[3].toDouble()));
            // Each item's bbox must lie inside the picture even at this size.
            QVERIFY2(picture.contains(box), qPrintable(QJsonDocument(item.toObject()).toJson()));
        }
    }
    QVERIFY(filesIn(dir.path()).isEmpty());
}

// A picture's name that leads to anything but a file (a named pipe, here behind a symbolic
// link, or a folder) is refused with the reason, and the pipe and the link stay as they were.
void TestOrbelleRender::onlyFilesAreReplaced_data()
{
    QTest::addColumn<QStringList>("args");
    // name is the output file's name under out. target is empty for a pipe made at that name
    // itself; otherwise the link points to it, resolved in the temporary folder unless absolute.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("png-link-to-pipe") << QStringList{} << "ab.png" << "pipe" << "it is a named pipe, not a file";
    QTest::newRow("png-pipe") << QStringList{} << "bc.png" << "" << "it is a named pipe, not a file";
    QTest::newRow("svg-link-to-pipe") << QStringList{"--format", "svg"} << "ab.svg" << "pipe"
                                      << "it is a named pipe, not a file";
    QTest::newRow("pdf-sheet-link-to-pipe") << QStringList{"--format", "pdf", "--sheet"} << "sheet.pdf" << "pipe"
                                            << "it is a named pipe, not a file";
    QTest::newRow("png-link-to-folder") << QStringList{} << "ca.png" << "folder" << "it is a folder, not a file";
    QTest::newRow("png-link-to-device") << QStringList{} << "ab.png" << "/dev/null" << "it is a device, not a file";
}

void TestOrbelleRender::onlyFilesAreReplaced()
{
    QFETCH(QStringList, args);
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QDir top(dir.path());
    QVERIFY(top.mkdir("out"));
    QVERIFY(top.mkdir("folder"));
    // A pipe at top/pipe is made in every row, so its survival can be checked even when no link
    // points to it.
    QVERIFY(::mkfifo(QFile::encodeName(top.filePath("pipe")).constData(), 0644) == 0);
    const QString at = top.filePath("out/" + name);
    if (target.isEmpty())
        QVERIFY(::mkfifo(QFile::encodeName(at).constData(), 0644) == 0);
    else
        QVERIFY(QFile::link(QDir::isAbsolutePath(target) ? target : top.filePath(target), at));
    // Snapshot of the link, compared after the run to show it was neither replaced nor removed.
    const QFileInfo before(at);

    const Run run = render(QStringList{"--out", "out", "--group", "Pnma"} + args, dir.path());
    // Status 1 with one line of the program's own naming the file and the reason.
    QCOMPARE(run.status, 1);
    const QStringList lines = ownLines(run.err);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(name) && lines[0].contains(reason), qPrintable(lines[0]));
    const QFileInfo after(at);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.symLinkTarget(), before.symLinkTarget());
    struct stat pipe {};
    // stat follows links: the shared pipe must still be a pipe.
    QVERIFY(::stat(QFile::encodeName(top.filePath("pipe")).constData(), &pipe) == 0 && S_ISFIFO(pipe.st_mode));
    if (target.isEmpty()) {
        struct stat own {};
        // lstat does not follow links: a pipe made at the output name itself must still be a pipe.
        QVERIFY(::lstat(QFile::encodeName(at).constData(), &own) == 0 && S_ISFIFO(own.st_mode));
    }
    QVERIFY(QFileInfo(top.filePath("folder")).isDir());
    // The folder a link points to stays empty, so nothing was written through the link.
    QVERIFY(QDir(top.filePath("folder")).isEmpty());
}

void TestOrbelleRender::cifInput()
{
    QTemporaryDir dir;
    writeText(dir.filePath("olivine.cif"), kOlivine);
    // --site picks the general position from the named atom; --identify and --list both print.
    const Run run = render({"--cif", dir.filePath("olivine.cif"), "--site", "Si1", "--identify", "--list"},
                           dir.path());
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    // The CIF's H-M symbol, P b n m, is reported as that setting of Pnma.
    QCOMPARE(lines[0], QStringLiteral("Pnma 62 P b n m"));
    // Si1's coordinates, printed after the blank line with four decimals and the hand +1.
    QVERIFY2(run.out.contains(QStringLiteral("\n\n0.4262 0.0940 0.2500 +1\n")), qPrintable(run.out));
}

void TestOrbelleRender::badInputFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");
    // FILE is replaced by the input file's path. An empty name means no file is written, for rows
    // about missing files or wrong options.
    QTest::addColumn<QStringList>("args");  // FILE stands for the file's path
    QTest::addColumn<QString>("named");
    QTest::newRow("diagram-not-json") << "bad.orbelle" << QByteArray("nope") << QStringList{"FILE"}
                                      << "“bad.orbelle”: it is not a diagram file";
    QTest::newRow("diagram-bad-command")
        << "cmd.orbelle" << QByteArray(kPnmaDiagram).replace("s1011", "s1111") << QStringList{"FILE"}
        << "“cmd.orbelle”: command 2 is refused";
    QTest::newRow("diagram-missing") << "" << QByteArray() << QStringList{"gone.orbelle"} << "“gone.orbelle”";
    QTest::newRow("diagram-and-group") << "pnma.orbelle" << kPnmaDiagram << QStringList{"FILE", "--group", "Pnma"}
                                       << "give one of them";
    QTest::newRow("cif-cubic") << "salt.cif" << QByteArray("data_x\n_symmetry_space_group_name_H-M 'F m -3 m'\n")
                               << QStringList{"--cif", "FILE"} << "“salt.cif”: its space group, No. 225";
    QTest::newRow("cif-broken") << "broken.cif" << QByteArray("data_x\nloop_\n_a\n'open\n")
                                << QStringList{"--cif", "FILE"} << "“broken.cif”: it is not a readable CIF";
    QTest::newRow("cif-unknown-site") << "olivine.cif" << kOlivine << QStringList{"--cif", "FILE", "--site", "O9"}
                                      << "no atom site 'O9'";
    QTest::newRow("site-without-cif") << "" << QByteArray() << QStringList{"--site", "O1"} << "--site needs --cif";
    QTest::newRow("unknown-format") << "" << QByteArray() << QStringList{"--format", "jpg"} << "jpg";
}

void TestOrbelleRender::badInputFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    QTemporaryDir input, out;
    if (!name.isEmpty())
        writeText(input.filePath(name), text);
    // Only arguments equal to FILE are replaced; rows without FILE are unaffected.
    args.replaceInStrings(QStringLiteral("FILE"), input.filePath(name));
    // Runs in a separate folder, so filesIn sees only what the program might have written.
    const Run run = render(args, out.path());
    // Status 2: a bad input file is refused like a bad argument, with one prefixed line and no
    // pictures.
    QCOMPARE(run.status, 2);
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith(QLatin1String("orbelle-render: ")) && lines[0].contains(named),
             qPrintable(lines[0]));
    QVERIFY(filesIn(out.path()).isEmpty());
}

// The test itself opens no window; it runs the program and reads the files and output it leaves.
QTEST_GUILESS_MAIN(TestOrbelleRender)
#include "test_orbelle_render.moc"
