// display: the outline and labels, the plane and point tables for every axis, glide
// code and view, the commands that draw nothing, the registers it must give back, the
// order of the layers, and symbols that would share a place set apart.
#include "call_checks.h"
#include "render/allelements.h"
#include "render/painter_graphics.h"
#include "render/view.h"

#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QTest>

#include <functional>

using namespace Module1;
using checks::Call;
using checks::Kind;
using checks::boxOf;
using checks::strokes;
using checks::texts;
using Glyph = std::function<void(Graphics&)>;

namespace {

constexpr float kFont = 20;
const QRectF kPicture(0, 0, 400, 300);

RecordingGraphics surface()
{
    RecordingGraphics g(400, 300);
    g.setFontSize(kFont);
    g.setDrawingColor(kInk);
    return g;
}

void setCommands(const QStringList& commands)
{
    nc = 0;
    for (const QString& c : commands) {
        nc = nc + 1;
        comm(nc) = c.toStdString();
    }
}

std::vector<Call> displayed(Integer view, const QStringList& commands)
{
    setCommands(commands);
    RecordingGraphics g = surface();
    display(g, view);
    return g.calls();
}

QJsonArray describedItems(Integer view, const QStringList& commands)
{
    setCommands(commands);
    RecordingGraphics g = surface();
    return display(g, view).value(QStringLiteral("items")).toArray();
}

// What display drew for the commands beside the frame: their symbols, in layer order, and
// their labels. A frame not like that of an empty list comes back as one
// NextPage call naming the fault.
struct Glyphs {
    std::vector<Call> symbols, labels;
};

Glyphs glyphsOf(Integer view, const QStringList& commands)
{
    auto fault = [](const char* why) {
        return Glyphs{{Call{Kind::NextPage, {}, QString::fromLatin1(why), 0, 0, {}, 0}}, {}};
    };
    const auto empty = checks::layersOf(displayed(view, {}));
    const auto full = checks::layersOf(displayed(view, commands));
    if (!empty || !full || empty->labels.size() != 4 || full->labels.size() < 4)
        return fault("no frame");
    if (full->outline != empty->outline || !(full->blank == empty->blank) || !full->positions.empty())
        return fault("frame changed");
    // The frame's labels come first and the step text last; an element's line may move them.
    for (std::size_t i = 0; i < 3; ++i)
        if (full->labels[i].text != empty->labels[i].text)
            return fault("frame labels changed");
    if (full->labels.back().text != empty->labels.back().text)
        return fault("step text changed");
    return {full->symbols, {full->labels.begin() + 3, full->labels.end() - 1}};
}

// The same routine called on its own, with the pen display uses and the registers set.
std::vector<Call> direct(const Glyph& glyph)
{
    RecordingGraphics g = surface();
    g.setPenSize(pf * static_cast<double>(linethickness));
    glyph(g);
    return g.calls();
}

void compareCalls(const std::vector<Call>& got, const std::vector<Call>& want)
{
    QCOMPARE(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        QCOMPARE(got[i], want[i]);
}

// The same calls but for rounding in the last places of the coordinates.
void compareNear(const std::vector<Call>& got, const std::vector<Call>& want)
{
    QCOMPARE(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        const QList<double> args(want[i].args.begin(), want[i].args.end());
        CHECK_CALL_ARGS(got[i], want[i].kind, args);
        Call same = want[i];
        same.args = got[i].args;
        QCOMPARE(got[i], same);
    }
}

// Drawn calls in layer order against what the routines asked for in theirs: the strokes
// call for call, the labels where asked or moved just clear.
void compareDrawn(const Glyphs& got, const std::vector<Call>& want)
{
    compareNear(got.symbols, strokes(want));
    if (QTest::currentTestFailed())
        return;
    const QString why = checks::labelMismatch(got.labels, texts(want), kPicture);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

// The labels a command's routine asks for, at the places it asks, as display passes it on.
std::vector<Call> askedLabels(Integer view, const QString& command)
{
    RecordingGraphics g = surface();
    g.setPenSize(pf * static_cast<double>(linethickness));
    draw_command(g, view, command.toStdString());
    return texts(g.calls());
}

// Plane lines are drawn first, then the axis and centre symbols; each in list order.
QStringList inLayerOrder(QStringList commands)
{
    std::stable_partition(commands.begin(), commands.end(),
                          [](const QString& c) { return c.startsWith(QLatin1Char('m')) || c.startsWith(QLatin1Char('g')); });
    return commands;
}

// Calls moved by (dx, dy): the strokes' two ends, the texts' anchors.
std::vector<Call> shifted(std::vector<Call> calls, double dx, double dy)
{
    for (Call& c : calls) {
        c.args[0] += dx;
        c.args[1] += dy;
        if (c.kind == Kind::Line) {
            c.args[2] += dx;
            c.args[3] += dy;
        }
    }
    return calls;
}

void append(std::vector<Call>& to, const std::vector<Call>& calls) { to.insert(to.end(), calls.begin(), calls.end()); }

std::vector<QRectF> boxesOf(const QJsonValue& v)
{
    std::vector<QRectF> out;
    for (const QJsonValue b : v.toArray())
        out.push_back(boxOf(b));
    return out;
}

bool anyOverlap(const std::vector<QRectF>& p, const std::vector<QRectF>& q)
{
    return std::any_of(p.begin(), p.end(), [&](const QRectF& a) {
        return std::any_of(q.begin(), q.end(), [&](const QRectF& b) { return a.intersects(b); });
    });
}

// The described items of one kind seen one way, in drawing order.
std::vector<QJsonObject> itemsSeen(const QJsonArray& items, const QString& kind, const QString& seen)
{
    std::vector<QJsonObject> out;
    for (const QJsonValue v : items)
        if (v[QStringLiteral("kind")] == kind && v[QStringLiteral("seen")] == seen)
            out.push_back(v.toObject());
    return out;
}

}  // namespace

class TestDisplay : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void outline_data();
    void outline();
    void planes_data();
    void planes();
    void points_data();
    void points();
    void drawsNothing_data();
    void drawsNothing();
    void readsLikeAnother_data();
    void readsLikeAnother();
    void registersRestored();
    void orderAndSwitches_data();
    void orderAndSwitches();
    void parallelPlanesTakeSlots_data();
    void parallelPlanesTakeSlots();
    void axesOnOneLineSideBySide_data();
    void axesOnOneLineSideBySide();
    void unsharedPlacesStay_data();
    void unsharedPlacesStay();
    void crowdedLabelsReadAsTheirOwn_data();
    void crowdedLabelsReadAsTheirOwn();
    void cornerMakesWayForAxes_data();
    void cornerMakesWayForAxes();
    void cornerSymbolsShareNoPixels();
};

void TestDisplay::init()
{
    startup(800, 600);  // 400 x 300, margins 40 and 30
}

void TestDisplay::cleanup() { allelements = 0; }

void TestDisplay::outline_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<float>("skew");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<double>("pen");
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("down");
    QTest::addColumn<double>("bottomLeft");  // x of the lower-left corner

    // Outline pen: max(scale x thickness / 2, 1).
    QTest::newRow("ab") << 1 << 0.0f << 2 << 1.0 << "b" << "a" << 40.0;
    QTest::newRow("bc") << 2 << 0.0f << 2 << 1.0 << "c" << "b" << 40.0;
    QTest::newRow("ca") << 3 << 0.0f << 2 << 1.0 << "a" << "c" << 40.0;
    QTest::newRow("ab, monoclinic stays upright") << 1 << 0.05f << 2 << 1.0 << "b" << "a" << 40.0;
    QTest::newRow("bc, monoclinic stays upright") << 2 << 0.05f << 2 << 1.0 << "c" << "b" << 40.0;
    // xw(-0.05) = 24
    QTest::newRow("ca, monoclinic leans") << 3 << 0.05f << 2 << 1.0 << "a" << "c" << 24.0;
    QTest::newRow("thin lines keep a 1-pixel outline") << 1 << 0.0f << 1 << 1.0 << "b" << "a"
                                                       << 40.0;
    QTest::newRow("thickness 4") << 1 << 0.0f << 4 << 2.0 << "b" << "a" << 40.0;
}


void TestDisplay::outline()
{
    QFETCH(int, view);
    QFETCH(float, skew);
    QFETCH(int, thickness);
    QFETCH(double, pen);
    QFETCH(QString, across);
    QFETCH(QString, down);
    QFETCH(double, bottomLeft);
    aa = skew;
    linethickness = thickness;
    const auto layers = checks::layersOf(displayed(view, {}));
    QVERIFY(layers);

    const double bl = bottomLeft, br = bottomLeft + 320;
    const auto& outline = layers->outline;
    CHECK_CALL(outline[0], Kind::Line, 40, 30, bl, 270);
    CHECK_CALL(outline[1], Kind::Line, bl, 270, br, 270);
    CHECK_CALL(outline[2], Kind::Line, br, 270, 360, 30);
    CHECK_CALL(outline[3], Kind::Line, 360, 30, 40, 30);
    for (const Call& c : outline) {
        QCOMPARE(c.color, kOutline);
        QCOMPARE(c.pen, pen);
    }
    // The step text's corner blank closes the symbols; then only the labels.
    QVERIFY(layers->symbols.empty());
    CHECK_CALL(layers->blank, Kind::FilledRectangle, 0, 0, 20, 15);
    QVERIFY(layers->positions.empty());
    const auto& labels = layers->labels;
    QCOMPARE(labels.size(), std::size_t(4));
    // One-letter labels (10 x 20): left end 15 left of the corner, baseline 5 above.
    CHECK_CALL(labels[0], Kind::Text, 25, 25);
    QCOMPARE(labels[0].text, QStringLiteral("o"));
    CHECK_CALL(labels[2], Kind::Text, bl - 15, 265);
    QCOMPARE(labels[2].text, down);
    // The across label stands over the top edge, and in these metrics its quarter line
    // below the baseline reaches the edge: it is lifted clear, by less than half a line.
    QCOMPARE(labels[1].text, across);
    QCOMPARE(labels[1].args[0], 345.0);
    QVERIFY2(labels[1].args[1] < 25 && labels[1].args[1] > 25 - kFont / 2, qPrintable(describe(labels[1])));
    QVERIFY(checks::textBox(labels[1]).bottom() <= 30 - pen / 2);
    for (std::size_t i = 0; i < 3; ++i)
        QCOMPARE(labels[i].color, kInk);
    // The step text last, off the origin's label.
    QCOMPARE(labels[3].text, QStringLiteral("1  P"));
    QVERIFY(!checks::textBox(labels[3]).intersects(checks::textBox(labels[0])));
}

void TestDisplay::planes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("view");
    QTest::addColumn<Glyph>("expected");

    // The plane table: routine(style) for views ab, bc, ca, by normal and glide code.
    struct Row { const char* cmd; const char* r[3]; int s[3]; };
    const Row rows[] = {
        {"m11", {"horiz", "par", "vert"}, {0, 0, 0}},
        {"g121", {"horiz", "par", "vert"}, {2, 1, 1}},
        {"g102", {"horiz", "par", "vert"}, {1, 2, 2}},
        {"g113", {"horiz", "par", "vert"}, {3, 3, 3}},
        {"m22", {"vert", "horiz", "par"}, {0, 0, 0}},
        {"g201", {"vert", "horiz", "par"}, {2, 1, 2}},
        {"g212", {"vert", "horiz", "par"}, {1, 2, 1}},
        {"g223", {"vert", "horiz", "par"}, {3, 3, 3}},
        {"m30", {"par", "vert", "horiz"}, {0, 0, 0}},
        {"g311", {"par", "vert", "horiz"}, {1, 1, 2}},
        {"g322", {"par", "vert", "horiz"}, {2, 2, 1}},
        {"g303", {"par", "vert", "horiz"}, {3, 3, 3}},
    };
    for (const Row& row : rows) {
        for (int v = 0; v < 3; ++v) {
            const QString routine = QLatin1String(row.r[v]);
            const int style = row.s[v];
            Glyph glyph = routine == QLatin1String("horiz") ? Glyph([=](Graphics& g) { horiz(g, style); })
                        : routine == QLatin1String("vert")  ? Glyph([=](Graphics& g) { vert(g, style); })
                                                            : Glyph([=](Graphics& g) { par(g, style); });
            QTest::addRow("%s view %d: %s(%d)", row.cmd, v + 1, row.r[v], style)
                << QString::fromLatin1(row.cmd) << v + 1 << glyph;
        }
    }
    // A d glide parallel to the page goes along its own translation: code 4 a quarter
    // forward along both in-plane axes (a, b, c order), 5 back along the second. Across and
    // down are b, a in ab; c, b in bc; a, c in ca.
    struct DRow { const char* cmd; int view, across, down; };
    const DRow dRows[] = {
        {"g314", 1, 1, 1}, {"g315", 1, -1, 1}, {"g114", 2, 1, 1},
        {"g115", 2, -1, 1}, {"g214", 3, 1, 1}, {"g215", 3, 1, -1},
    };
    for (const DRow& row : dRows) {
        const int across = row.across, down = row.down;
        QTest::addRow("%s view %d: par_d(%d, %d)", row.cmd, row.view, across, down)
            << QString::fromLatin1(row.cmd) << row.view << Glyph([=](Graphics& g) { par_d(g, across, down); });
    }
}


void TestDisplay::planes()
{
    QFETCH(QString, command);
    QFETCH(int, view);
    QFETCH(Glyph, expected);
    const Glyphs got = glyphsOf(view, {command});
    QVERIFY(!got.symbols.empty());
    intersect = static_cast<Single>(command[2].digitValue());
    compareDrawn(got, direct(expected));
}

void TestDisplay::points_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("view");
    QTest::addColumn<Glyph>("expected");

    // The point table; the digits differ so a swapped argument shows.
    auto row = [](const char* cmd, int view, const char* name, Glyph g) {
        QTest::addRow("%s view %d: %s", cmd, view, name) << QString::fromLatin1(cmd) << view << g;
    };
    // Inversion centre at x = 0, y = 1/2, z = 1/4 and at x = 1/4, y = 0, z = 1/2.
    row("i0021", 1, "inversion(0, y, x, z)", [](Graphics& g) { inversion(g, 0, 2, 0, 1); });
    row("i0021", 2, "inversion(0, z, y, x)", [](Graphics& g) { inversion(g, 0, 1, 2, 0); });
    row("i0021", 3, "inversion(aa, x, z, y)", [](Graphics& g) { inversion(g, aa, 0, 1, 2); });
    row("i0102", 1, "inversion(0, y, x, z)", [](Graphics& g) { inversion(g, 0, 0, 1, 2); });
    row("i0102", 2, "inversion(0, z, y, x)", [](Graphics& g) { inversion(g, 0, 2, 0, 1); });
    row("i0102", 3, "inversion(aa, x, z, y)", [](Graphics& g) { inversion(g, aa, 1, 2, 0); });
    // Along a through y = 1/4, z = 1/2.
    row("r1012", 1, "vertaxis(y, z)", [](Graphics& g) { vertaxis(g, 1, 2); });
    row("s1012", 2, "paraxis(z, y)", [](Graphics& g) { paraxis(g, 2, 1); });
    row("r1012", 3, "horizaxis(z, y)", [](Graphics& g) { horizaxis(g, 2, 1); });
    // Along b through x = 1/4, z = 1/2.
    row("s2102", 1, "horizaxis(x, z)", [](Graphics& g) { horizaxis(g, 1, 2); });
    row("r2102", 2, "vertaxis(z, x)", [](Graphics& g) { vertaxis(g, 2, 1); });
    row("s2102", 3, "paraxis(x, z)", [](Graphics& g) { paraxis(g, 1, 2); });
    // Along c through x = 1/4, y = 1/2.
    row("r3120", 1, "paraxis(y, x)", [](Graphics& g) { paraxis(g, 2, 1); });
    row("s3120", 2, "horizaxis(y, x)", [](Graphics& g) { horizaxis(g, 2, 1); });
    row("r3120", 3, "vertaxis(x, y)", [](Graphics& g) { vertaxis(g, 1, 2); });
}


void TestDisplay::points()
{
    QFETCH(QString, command);
    QFETCH(int, view);
    QFETCH(Glyph, expected);
    aa = 0.05f;  // shows whether view 3 passes the skew to inversion
    const Glyphs got = glyphsOf(view, {command});
    QVERIFY(!got.symbols.empty());
    screw = command.startsWith(QLatin1Char('s')) ? 1 : 0;
    compareDrawn(got, direct(expected));
}

void TestDisplay::drawsNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("plane axis 4") << "m40";
    QTest::newRow("plane axis 9") << "g912";
    QTest::newRow("plane axis 0") << "m02";
    QTest::newRow("glide code 6") << "g116";
    QTest::newRow("glide code 9 on a mirror") << "m119";
    QTest::newRow("rotation axis 4") << "r4000";
    QTest::newRow("screw axis 7") << "s7120";
    QTest::newRow("centering") << "L3";
    QTest::newRow("centering, lower case") << "l5";
    // Unfinished commands are not elements yet, whatever they would read as.
    QTest::newRow("broken-off mirror") << "m";
    QTest::newRow("mirror one field short") << "m1";
    QTest::newRow("mirror with a fourth digit") << "m102";
    QTest::newRow("glide without its glide") << "g12";
    QTest::newRow("glide with its axis only") << "g1";
    QTest::newRow("rotation just started") << "r";
    QTest::newRow("axis with its direction only") << "s3";
    QTest::newRow("centre one coordinate short") << "i001";
}

void TestDisplay::drawsNothing()
{
    QFETCH(QString, command);
    for (Integer view = 1; view <= 3; ++view) {
        const Glyphs got = glyphsOf(view, {command});
        QVERIFY2(got.symbols.empty() && got.labels.empty(), qPrintable(command));
    }
}

void TestDisplay::readsLikeAnother_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("same");

    QTest::newRow("kind letters ignore case") << "M21" << "m21";
    QTest::newRow("non-digits read as 0") << "g1x3" << "g103";
    QTest::newRow("an unfinished command after a finished one") << "m21 g3" << "m21";
}

void TestDisplay::readsLikeAnother()
{
    QFETCH(QString, command);
    QFETCH(QString, same);
    for (Integer view = 1; view <= 3; ++view) {
        const Glyphs got = glyphsOf(view, command.split(QLatin1Char(' ')));
        QVERIFY(!got.symbols.empty());
        const Glyphs want = glyphsOf(view, same.split(QLatin1Char(' ')));
        compareCalls(got.symbols, want.symbols);
        compareCalls(got.labels, want.labels);
    }
}

void TestDisplay::registersRestored()
{
    // Mid-way through a dialog chain of a glide normal to c with the c-glide chosen.
    axis = 3;
    intersect = 2;
    glide = 2;
    cent = 4;
    screw = 1;
    mirror = 0;
    eqpos = 1;
    for (Integer view = 1; view <= 3; ++view) {
        // Corner symbols between the arrows in ab and two axes side by side in bc set
        // the slots and the sides.
        displayed(view, {"m10", "r2101", "L5", "g213", "i0111", "m30", "g311", "r2000", "s2100", "g3"});
        QCOMPARE(axis, Integer(3));
        QCOMPARE(intersect, 2.0f);
        QCOMPARE(glide, Integer(2));
        QCOMPARE(cent, Integer(4));
        QCOMPARE(screw, Integer(1));
        // Routines called after display draw in the symbols' own places.
        QCOMPARE(parlift, 0.0);
        QCOMPARE(axisside, 0.0);
    }
}

void TestDisplay::orderAndSwitches_data()
{
    QTest::addColumn<int>("symbols");
    QTest::addColumn<int>("positions");
    QTest::addColumn<int>("symbolCalls");
    QTest::addColumn<int>("markers");

    // "m11" in view 1: two white and two ink lines. Mirror at x = 1/4 from (0.1, 0.1, 0.1):
    // two positions.
    QTest::newRow("symbols and positions") << 1 << 1 << 4 << 2;
    QTest::newRow("symbols only") << 1 << 0 << 4 << 0;
    QTest::newRow("positions only") << 0 << 1 << 0 << 2;
    QTest::newRow("neither") << 0 << 0 << 0 << 0;
}

void TestDisplay::orderAndSwitches()
{
    QFETCH(int, symbols);
    QFETCH(int, positions);
    QFETCH(int, symbolCalls);
    QFETCH(int, markers);
    QCOMPARE(apply_command("m11"), std::string());
    sym = symbols;
    eqpos = positions;
    RecordingGraphics g = surface();
    display(g, 1);
    const auto layers = checks::layersOf(g.calls());
    QVERIFY(layers);

    // The plane lines over the outline, the corner blank over them, the markers over
    // that (a circle each, the image also its comma), and every text last: the frame's,
    // the step text, then the positions' signs.
    QCOMPARE(layers->symbols.size(), std::size_t(symbolCalls));
    for (const Call& c : layers->symbols)
        QCOMPARE(c.kind, Kind::Line);
    CHECK_CALL(layers->blank, Kind::FilledRectangle, 0, 0, 20, 15);
    QCOMPARE(layers->positions.size(), std::size_t(markers ? markers + 1 : 0));
    for (int i = 0; i < markers; ++i)
        QCOMPARE(layers->positions[std::size_t(i)].kind, Kind::Oval);
    if (markers)
        QCOMPARE(layers->positions.back().text, QStringLiteral(","));
    QCOMPARE(layers->labels.size(), std::size_t(4 + markers));
    QCOMPARE(layers->labels[3].text, QStringLiteral("2  P"));
    for (int i = 0; i < markers; ++i)
        QCOMPARE(layers->labels[std::size_t(4 + i)].text, QStringLiteral("+"));
    QCOMPARE(g.PenSize(), 2.0);
    QCOMPARE(g.FontSize(), kFont);
}

void TestDisplay::parallelPlanesTakeSlots_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("lifted");  // empty: either, as long as one is

    QTest::newRow("ab: mirror at 0, a glide at 1/4") << 1 << QStringList{"m30", "g311"} << "g311";
    QTest::newRow("ab: entered the other way round") << 1 << QStringList{"g311", "m30"} << "g311";
    QTest::newRow("bc: glide at 0, mirror at 1/4") << 2 << QStringList{"g102", "m11"} << "m11";
    QTest::newRow("ca: n glide at 1/2, mirror at 1/4") << 3 << QStringList{"g223", "m21"} << "m21";
    // Two symbols at one place: the Tables draw them apart too.
    QTest::newRow("ab: mirror and glide both at 1/4") << 1 << QStringList{"m31", "g312"} << "";
}

void TestDisplay::parallelPlanesTakeSlots()
{
    QFETCH(int, view);
    QFETCH(QStringList, commands);
    QFETCH(QString, lifted);
    const Glyphs got = glyphsOf(view, commands);
    // One symbol where it stands alone, the other the same raised straight up the page.
    bool matched = false;
    for (const QString& up : commands) {
        if (!lifted.isEmpty() && up != lifted)
            continue;
        const std::vector<Call> alone = glyphsOf(view, {up}).symbols;
        const std::size_t first = up == commands.front() ? 0 : got.symbols.size() - alone.size();
        QVERIFY(!alone.empty() && first < got.symbols.size());
        const double lift = alone.front().args[1] - got.symbols[first].args[1];
        if (!(lift > 0))
            continue;
        Glyphs want;
        for (const QString& c : commands) {
            append(want.symbols, shifted(glyphsOf(view, {c}).symbols, 0, c == up ? -lift : 0));
            append(want.labels, shifted(askedLabels(view, c), 0, c == up ? -lift : 0));
        }
        if (got.symbols == want.symbols) {
            matched = true;
            const QString why = checks::labelMismatch(got.labels, want.labels, kPicture);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
    }
    QVERIFY2(matched, "the corner symbols are not the lone ones, one raised up the page");

    // Two items, apart, and neither's label on the other's corner.
    const auto corners = itemsSeen(describedItems(view, commands), "plane", "parallel");
    QCOMPARE(corners.size(), std::size_t(2));
    QVERIFY(!anyOverlap(boxesOf(corners[0]["parts"]), boxesOf(corners[1]["parts"])));
    QVERIFY(!anyOverlap(boxesOf(corners[0]["label"]["boxes"]), boxesOf(corners[1]["parts"])));
    QVERIFY(!anyOverlap(boxesOf(corners[1]["label"]["boxes"]), boxesOf(corners[0]["parts"])));
}

void TestDisplay::axesOnOneLineSideBySide_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("lower");  // set to the left of or above the other
    QTest::addColumn<bool>("across");    // the arrows stand across the line, not along it

    // In ab an axis along a runs down the view at its y, with its height z.
    QTest::newRow("ab: 2 at 0, 2_1 at 1/4") << 1 << QStringList{"r1000", "s1001"} << "r1000" << true;
    QTest::newRow("ab: entered the other way round") << 1 << QStringList{"s1001", "r1000"} << "r1000" << true;
    // Heights 1/2 and 1/4: both written; 1/2 is one family with 0, so it goes first.
    // In ab an axis along b runs across; a 2 and a 2_1 at one height, the 2 first.
    QTest::newRow("ab: 2 and 2_1 at one height") << 1 << QStringList{"s2000", "r2000"} << "r2000" << false;
    // In bc an axis along c runs across at its y, with its height x.
    QTest::newRow("bc: 2 at 0, 2_1 at 1/4") << 2 << QStringList{"r3000", "s3100"} << "r3000" << false;
    // In ca an axis along c runs down at its x, with its height y.
    QTest::newRow("ca: 2_1 at 0, 2 at 1/4") << 3 << QStringList{"r3010", "s3000"} << "s3000" << true;
}

void TestDisplay::axesOnOneLineSideBySide()
{
    QFETCH(int, view);
    QFETCH(QStringList, commands);
    QFETCH(QString, lower);
    QFETCH(bool, across);
    const double s = 0.2 * std::min(xbord, ybord);  // the arrow unit

    const Glyphs got = glyphsOf(view, commands);
    QVERIFY(!got.symbols.empty());
    // Each copy moved by -1.2 s (the lower height) or +1.2 s, at right angles to its line.
    Glyphs want;
    for (const QString& c : commands) {
        const double by = (c == lower ? -1.2 : 1.2) * s;
        append(want.symbols, shifted(glyphsOf(view, {c}).symbols, across ? by : 0, across ? 0 : by));
        append(want.labels, shifted(askedLabels(view, c), across ? by : 0, across ? 0 : by));
    }
    compareNear(got.symbols, want.symbols);
    const QString why = checks::labelMismatch(got.labels, want.labels, kPicture);
    QVERIFY2(why.isEmpty(), qPrintable(why));

    // Each its own item with its own height label, and no arrow on the other's.
    const auto items = itemsSeen(describedItems(view, commands), "axis", "in-page");
    QCOMPARE(items.size(), std::size_t(2));
    for (std::size_t i = 0; i < 2; ++i) {
        const Glyphs alone = glyphsOf(view, {commands[qsizetype(i)]});
        const QJsonValue label = items[i]["label"];
        QCOMPARE(label.isNull(), alone.labels.empty());
        if (!alone.labels.empty())
            QCOMPARE(label["text"].toString(), alone.labels.front().text);
    }
    QVERIFY(!anyOverlap(boxesOf(items[0]["parts"]), boxesOf(items[1]["parts"])));
}

void TestDisplay::unsharedPlacesStay_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("commands");

    QTest::newRow("axes on two lines") << 1 << QStringList{"r1000", "s1011"};
    // Heights 0 and 1/2 are one family: one arrow serves both.
    QTest::newRow("one axis family at 0 and 1/2") << 1 << QStringList{"r1000", "r1002"};
    QTest::newRow("axes seen end-on") << 1 << QStringList{"r3000", "s3110"};
    QTest::newRow("one plane family at 0 and 1/2") << 1 << QStringList{"m30", "m32"};
    QTest::newRow("a corner, an axis and an edge-on plane") << 1 << QStringList{"m31", "r1011", "g213"};
    QTest::newRow("corner and axis in ca") << 3 << QStringList{"g211", "s3110"};
}

void TestDisplay::cornerMakesWayForAxes_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("commands");

    // The arrow below the cell's right edge reaches under the mirror's foot.
    QTest::newRow("ab: arrow below the corner") << 1 << QStringList{"m31", "r1001"};
    // That axis's height label asks for the corner's place (Fdd2's ca view).
    QTest::newRow("ca: label of the bottom-edge axis") << 3 << QStringList{"g211", "s3010"};
    // Fddd's ab view: arrows in the right margin at every quarter, side by side, and a
    // d pair whose symbols must go between them.
    QTest::newRow("ab: d pair among arrows at every quarter")
        << 1 << QStringList{"s2001", "r2000", "r2101", "s2100", "g314/8", "g335/8"};
}

// A corner symbol whose own place an axis takes goes up the margin, clear of every stroke
// and label of the axes.
void TestDisplay::cornerMakesWayForAxes()
{
    QFETCH(int, view);
    QFETCH(QStringList, commands);
    const QJsonArray items = describedItems(view, commands);
    const auto corners = itemsSeen(items, "plane", "parallel");
    const auto axes = itemsSeen(items, "axis", "in-page");
    QVERIFY(!corners.empty() && !axes.empty());
    for (const QJsonObject& corner : corners) {
        const std::vector<QRectF> mark = boxesOf(corner["parts"]);
        for (const QJsonObject& axis : axes) {
            QVERIFY2(!anyOverlap(mark, boxesOf(axis["parts"])), qPrintable(corner["command"].toString()));
            QVERIFY2(!anyOverlap(mark, boxesOf(axis["label"]["boxes"])), qPrintable(corner["command"].toString()));
        }
        for (const QJsonObject& other : corners)
            QVERIFY(other == corner || !anyOverlap(mark, boxesOf(other["parts"])));
    }
    // And still inside the picture.
    for (const QJsonObject& corner : corners)
        for (const QRectF& b : boxesOf(corner["parts"]))
            QVERIFY(kPicture.contains(b));
}

void TestDisplay::unsharedPlacesStay()
{
    QFETCH(int, view);
    QFETCH(QStringList, commands);
    const Glyphs got = glyphsOf(view, commands);
    Glyphs want;
    for (const QString& c : inLayerOrder(commands)) {
        const Glyphs alone = glyphsOf(view, {c});
        QVERIFY(!alone.symbols.empty());
        append(want.symbols, alone.symbols);
    }
    // Labels keep the list's order.
    for (const QString& c : commands)
        append(want.labels, askedLabels(view, c));
    compareCalls(got.symbols, want.symbols);
    const QString why = checks::labelMismatch(got.labels, want.labels, kPicture);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

// On a real picture: a mirror at z = 0 entered, and the n glide at z = 1/4 the I centring
// makes from it, drawn in the derived colour. The ink and the colour keep apart.
void TestDisplay::cornerSymbolsShareNoPixels()
{
    QCOMPARE(apply_command("m30"), std::string());
    QCOMPARE(apply_command("L4"), std::string());
    allelements = 1;
    derivedcolour = true;
    QImage image(canvaswidth, canvasheight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterGraphics g(painter);
        clearwin(g);
        const auto corners = itemsSeen(display(g, 1).value(QStringLiteral("items")).toArray(), "plane", "parallel");
        QCOMPARE(corners.size(), std::size_t(2));
    }
    // Right of the cell's edge only the two corner symbols are drawn.
    QRect ink, derived;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = static_cast<int>(xw(1)) + 3; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Ink blends with white to greys; the colour (reddish) keeps red well above blue.
            if (qRed(p) - qBlue(p) > 60)
                derived |= QRect(x, y, 1, 1);
            else if (qGray(p) < 160)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!ink.isEmpty());
    QVERIFY(!derived.isEmpty());
    QVERIFY2(!ink.intersects(derived), qPrintable(QStringLiteral("ink (%1, %2)-(%3, %4), colour (%5, %6)-(%7, %8)")
                                                      .arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())
                                                      .arg(derived.left()).arg(derived.top())
                                                      .arg(derived.right()).arg(derived.bottom())));
    // The lifted one is the derived glide at 1/4, above the mirror at 0.
    QVERIFY(derived.bottom() < ink.top());
}

QTEST_MAIN(TestDisplay)
#include "test_display.moc"

void TestDisplay::crowdedLabelsReadAsTheirOwn_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("commands");

    // Where the asked places crowd one corner or one margin, a label moves rather than
    // stand beside another element's arrow.
    QTest::newRow("axes along a and b") << 1 << QStringList{"r1001", "r2001"};
    QTest::newRow("a corner, an axis and an edge-on plane") << 1 << QStringList{"m31", "r1001", "g213"};
    QTest::newRow("ab: 2 at 1/2, 2_1 at 1/4 side by side") << 1 << QStringList{"s1001", "r1002"};
}

void TestDisplay::crowdedLabelsReadAsTheirOwn()
{
    QFETCH(int, view);
    QFETCH(QStringList, commands);
    const QJsonArray items = describedItems(view, commands);
    auto gap = [](const QRectF& p, const QRectF& q) {
        return std::hypot(std::max({0.0, q.left() - p.right(), p.left() - q.right()}),
                          std::max({0.0, q.top() - p.bottom(), p.top() - q.bottom()}));
    };
    int labels = 0;
    for (const QJsonValue& item : items) {
        for (const QRectF& label : boxesOf(item["label"]["boxes"])) {
            ++labels;
            double mine = std::numeric_limits<double>::max();
            for (const QRectF& part : boxesOf(item["parts"]))
                mine = std::min(mine, gap(label, part));
            for (const QJsonValue& other : items) {
                if (other == item)
                    continue;
                for (const QRectF& part : boxesOf(other["parts"])) {
                    // Plane lines cross the view; they are no symbol a label belongs to.
                    if (std::max(part.width(), part.height()) > 20 * std::min(part.width(), part.height()))
                        continue;
                    QVERIFY2(gap(label, part) > mine,
                             qPrintable(QStringLiteral("the %1 of %2 nearer %3")
                                            .arg(item["label"]["text"].toString(), item["command"].toString(),
                                                 other["command"].toString())));
                }
            }
        }
    }
    QVERIFY(labels > 0);
}
