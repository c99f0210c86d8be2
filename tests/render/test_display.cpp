// display: the outline and labels, the plane and point tables for every axis, glide
// code and view, the commands that draw nothing, and the registers it must give back.
#include "call_checks.h"
#include "render/view.h"

#include <QTest>

#include <functional>

using namespace Module1;
using checks::Call;
using checks::Kind;
using Glyph = std::function<void(Graphics&)>;

namespace {

constexpr float kFont = 20;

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

// What display drew for the commands beyond the outline, labels and step text: the calls
// between those of an empty list (7 outline and label calls, 2 of the step text).
std::vector<Call> glyphsOf(Integer view, const QStringList& commands)
{
    const std::vector<Call> empty = displayed(view, {});
    const std::vector<Call> full = displayed(view, commands);
    if (empty.size() != 9 || full.size() < empty.size())
        return {Call{Kind::NextPage, {}, QStringLiteral("unexpected frame"), 0, 0, {}, 0}};
    if (!std::equal(empty.begin(), empty.begin() + 7, full.begin())
        || !std::equal(empty.end() - 2, empty.end(), full.end() - 2))
        return {Call{Kind::NextPage, {}, QStringLiteral("frame changed"), 0, 0, {}, 0}};
    return {full.begin() + 7, full.end() - 2};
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

}  // namespace

class TestDisplay : public QObject {
    Q_OBJECT

private slots:
    void init();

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
};

void TestDisplay::init()
{
    startup(800, 600);  // 400 x 300, margins 40 and 30
}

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
    const auto calls = displayed(view, {});

    QCOMPARE(calls.size(), std::size_t(9));
    const double bl = bottomLeft, br = bottomLeft + 320;
    CHECK_CALL(calls[0], Kind::Line, 40, 30, bl, 270);
    CHECK_CALL(calls[1], Kind::Line, bl, 270, br, 270);
    CHECK_CALL(calls[2], Kind::Line, br, 270, 360, 30);
    CHECK_CALL(calls[3], Kind::Line, 360, 30, 40, 30);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(calls[i].color, kOutline);
        QCOMPARE(calls[i].pen, pen);
    }
    // One-letter labels (10 x 20): left end 15 left of the corner, baseline 5 above.
    CHECK_CALL(calls[4], Kind::Text, 25, 25);
    QCOMPARE(calls[4].text, QStringLiteral("o"));
    CHECK_CALL(calls[5], Kind::Text, 345, 25);
    QCOMPARE(calls[5].text, across);
    CHECK_CALL(calls[6], Kind::Text, bl - 15, 265);
    QCOMPARE(calls[6].text, down);
    for (int i = 4; i < 7; ++i)
        QCOMPARE(calls[i].color, kInk);
    // Then the corner and the step text.
    CHECK_CALL(calls[7], Kind::FilledRectangle, 0, 0, 20, 15);
    QCOMPARE(calls[8].text, QStringLiteral("1  P"));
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
}

void TestDisplay::planes()
{
    QFETCH(QString, command);
    QFETCH(int, view);
    QFETCH(Glyph, expected);
    const auto got = glyphsOf(view, {command});
    QVERIFY(!got.empty());
    intersect = static_cast<Single>(command[2].digitValue());
    compareCalls(got, direct(expected));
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
    const auto got = glyphsOf(view, {command});
    QVERIFY(!got.empty());
    screw = command.startsWith(QLatin1Char('s')) ? 1 : 0;
    compareCalls(got, direct(expected));
}

void TestDisplay::drawsNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("plane axis 4") << "m40";
    QTest::newRow("plane axis 9") << "g912";
    QTest::newRow("plane axis 0") << "m02";
    QTest::newRow("glide code 4") << "g114";
    QTest::newRow("glide code 9 on a mirror") << "m119";
    QTest::newRow("rotation axis 4") << "r4000";
    QTest::newRow("screw axis 7") << "s7120";
    QTest::newRow("centering") << "L3";
    QTest::newRow("centering, lower case") << "l5";
    QTest::newRow("broken-off mirror") << "m";
}

void TestDisplay::drawsNothing()
{
    QFETCH(QString, command);
    for (Integer view = 1; view <= 3; ++view)
        QVERIFY2(glyphsOf(view, {command}).empty(), qPrintable(command));
}

void TestDisplay::readsLikeAnother_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("same");

    QTest::newRow("kind letters ignore case") << "M21" << "m21";
    QTest::newRow("mirror with a fourth digit is that glide") << "m102" << "g102";
    QTest::newRow("three-character glide reads as a mirror") << "g12" << "m12";
    QTest::newRow("half-built glide: missing fields are 0") << "g1" << "m10";
    QTest::newRow("non-digits read as 0") << "g1x3" << "g103";
    QTest::newRow("half-built rotation reads as a centre at the origin") << "r" << "i0000";
    QTest::newRow("half-built axis") << "s3" << "s3000";
}

void TestDisplay::readsLikeAnother()
{
    QFETCH(QString, command);
    QFETCH(QString, same);
    for (Integer view = 1; view <= 3; ++view) {
        const auto got = glyphsOf(view, {command});
        QVERIFY(!got.empty());
        compareCalls(got, glyphsOf(view, {same}));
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
        displayed(view, {"m10", "r2101", "L5", "g213", "i0111", "g3"});
        QCOMPARE(axis, Integer(3));
        QCOMPARE(intersect, 2.0f);
        QCOMPARE(glide, Integer(2));
        QCOMPARE(cent, Integer(4));
        QCOMPARE(screw, Integer(1));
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
    const auto& calls = g.calls();

    // Outline and labels (7), symbols, corner and step text (2), then the markers: a
    // circle and a sign each, the image also its comma.
    const std::size_t markerCalls = markers ? 2 + 3 : 0;
    QCOMPARE(calls.size(), 7 + std::size_t(symbolCalls) + 2 + markerCalls);
    const std::size_t corner = 7 + std::size_t(symbolCalls);
    CHECK_CALL(calls[corner], Kind::FilledRectangle, 0, 0, 20, 15);
    QCOMPARE(calls[corner + 1].text, QStringLiteral("2  P"));
    QCOMPARE(g.calls(Kind::Oval).size(), std::size_t(markers));
    if (markers)
        QCOMPARE(calls[corner + 2].kind, Kind::Oval);
    QCOMPARE(g.PenSize(), 2.0);
    QCOMPARE(g.FontSize(), kFont);
}

QTEST_GUILESS_MAIN(TestDisplay)
#include "test_display.moc"
