// The seven symbol routines on a 400 x 300 surface (margins 40 and 30), where
// xw(f) = 40 + 320 f and yh(f) = 30 + 240 f, with the recording context's metrics
// (text width 0.5 x size per character, height = size) at font size 20.
#include "call_checks.h"
#include "render/key.h"
#include "render/view.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

using namespace Module1;
using checks::Call;
using checks::Kind;
using Numbers = QList<double>;

namespace {

// Arrow unit 0.2 x min(40, 30); lens unit 0.1 x 30 x sqrt(2); centre radius 0.09 x 30 x sqrt(2).
constexpr double kArrow = 6;
const double kLens = 3 * std::sqrt(2.0);
const double kCentre = 2.7 * std::sqrt(2.0);

struct Expected {
    Kind kind;
    std::uint32_t color;
    Numbers args;
    QString text = {};
};

}  // namespace

class TestGlyphs : public QObject {
    Q_OBJECT

private slots:
    void init();

    void planeLines_data();
    void planeLines();
    void parallelPlane_data();
    void parallelPlane();
    void keyShowsTheDrawnArrows_data();
    void keyShowsTheDrawnArrows();
    void keyShowsDAndEGlides_data();
    void keyShowsDAndEGlides();
    void axisInView_data();
    void axisInView();
    void axisNormalToView_data();
    void axisNormalToView();
    void inversionCentre_data();
    void inversionCentre();
    void dGlideEdgeOn_data();
    void dGlideEdgeOn();
    void dGlideParallel_data();
    void dGlideParallel();
    void nKeepsItsFullArrowhead();
    void monoclinicCornerFollowsTheCell_data();
    void monoclinicCornerFollowsTheCell();
    void symbolsOff_data();
    void symbolsOff();

private:
    void compare(const std::vector<Call>& calls, const std::vector<Expected>& expected);
    RecordingGraphics g{400, 300};
};

void TestGlyphs::init()
{
    startup(800, 600);
    g = RecordingGraphics(400, 300);
    g.setFontSize(20);
    g.setPenSize(2);  // as display leaves it
    g.setDrawingColor(kInk);
}

void TestGlyphs::compare(const std::vector<Call>& calls, const std::vector<Expected>& expected)
{
    QCOMPARE(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        CHECK_CALL_ARGS(calls[i], expected[i].kind, expected[i].args);
        QVERIFY2(calls[i].color == expected[i].color, qPrintable(describe(calls[i])));
        QCOMPARE(calls[i].text, expected[i].text);
    }
}

void TestGlyphs::planeLines_data()
{
    QTest::addColumn<bool>("across");
    QTest::addColumn<float>("place");
    QTest::addColumn<int>("style");
    QTest::addColumn<Numbers>("at");         // pixel row (across) or column (down) per copy
    QTest::addColumn<int>("marksPerLine");
    QTest::addColumn<double>("markLength");

    // Across the view from x = 20 to 380; down it from y = 15 to 285.
    QTest::newRow("mirror at 1/4 across") << true << 1.0f << 0 << Numbers{90, 210} << 1 << 360.0;
    QTest::newRow("mirror at 0 across") << true << 0.0f << 0 << Numbers{30, 150, 270} << 1 << 360.0;
    QTest::newRow("mirror at 1/2 across") << true << 2.0f << 0 << Numbers{30, 150, 270} << 1
                                          << 360.0;
    QTest::newRow("dashed glide at 1/4 across") << true << 1.0f << 2 << Numbers{90, 210} << 18
                                                << 12.0;
    QTest::newRow("mirror at 1/4 down") << false << 1.0f << 0 << Numbers{120, 280} << 1 << 270.0;
    // Dots from 15 every 9 while y < 285: 30 per line.
    QTest::newRow("dotted glide at 0 down") << false << 0.0f << 1 << Numbers{40, 200, 360} << 30
                                            << 3.0;
    QTest::newRow("dash-dot glide at 1/2 down") << false << 2.0f << 3 << Numbers{40, 200, 360}
                                                << 20 << 12.0;
    // Eighths are half quarters: 1/8 repeats at 5/8, 3/8 at 7/8.
    QTest::newRow("mirror at 1/8 across") << true << 0.5f << 0 << Numbers{60, 180} << 1 << 360.0;
    QTest::newRow("mirror at 3/8 down") << false << 1.5f << 0 << Numbers{160, 320} << 1 << 270.0;
}

void TestGlyphs::planeLines()
{
    QFETCH(bool, across);
    QFETCH(float, place);
    QFETCH(int, style);
    QFETCH(Numbers, at);
    QFETCH(int, marksPerLine);
    QFETCH(double, markLength);
    intersect = place;
    if (across)
        horiz(g, style);
    else
        vert(g, style);

    // Every copy is blanked in white before any ink, so pattern gaps show white.
    const auto& calls = g.calls();
    const std::size_t copies = static_cast<std::size_t>(at.size());
    QCOMPARE(calls.size(), copies + copies * static_cast<std::size_t>(marksPerLine));
    for (std::size_t k = 0; k < copies; ++k) {
        const double p = at[static_cast<qsizetype>(k)];
        QCOMPARE(calls[k].color, kWhite);
        if (across)
            CHECK_CALL(calls[k], Kind::Line, 20, p, 380, p);
        else
            CHECK_CALL(calls[k], Kind::Line, p, 15, p, 285);
        const Call& firstMark = calls[copies + k * static_cast<std::size_t>(marksPerLine)];
        QCOMPARE(firstMark.color, kInk);
        if (across)
            CHECK_CALL(firstMark, Kind::Line, 20, p, 20 + markLength, p);
        else
            CHECK_CALL(firstMark, Kind::Line, p, 15, p, 15 + markLength);
    }
    QCOMPARE(g.PenSize(), 2.0);
    QCOMPARE(g.DrawingColor(), kInk);
}

void TestGlyphs::parallelPlane_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<float>("skew");
    QTest::addColumn<float>("place");
    QTest::addColumn<Numbers>("strokes");  // four numbers per stroke
    QTest::addColumn<QString>("label");
    QTest::addColumn<Numbers>("labelAt");

    // Labels at font size 18: "1/4" is 27 wide and 18 high.
    // Mirror: (1.015, 1.04)-(1.075, 1.04)-(1.075, 0.955); label centred on xw(1.07) = 382.4.
    const Numbers mirror{364.8, 279.6, 384, 279.6, 384, 279.6, 384, 259.2};
    QTest::newRow("mirror, 1/4") << 0 << 0.0f << 1.0f << mirror << "1/4" << Numbers{368.9, 256.8};
    // Corner K: (1.045, 1.075)-(1.105, 1.075)-(1.105, 0.99).
    const Numbers corner{374.4, 288, 393.6, 288, 393.6, 288, 393.6, 267.6};
    QTest::newRow("glide down the view, 1/2")
        << 1 << 0.0f << 2.0f
        << corner + Numbers{393.6, 267.6, 390.4, 272.4, 393.6, 267.6, 396.8, 272.4} << "1/2"
        << Numbers{378.5, 265.2};
    // Label ends at xw(1.04) = 372.8; baseline yh(1.075) + 18/5.
    QTest::newRow("glide across the view, 1/4")
        << 2 << 0.0f << 1.0f
        << corner + Numbers{374.4, 288, 380.8, 285.6, 374.4, 288, 380.8, 290.4} << "1/4"
        << Numbers{345.8, 291.6};
    // Label ends at xw(1.07) = 382.4; baseline yh(1.03) + 18/5.
    const Numbers diagonal{393.6, 288, 384, 277.2, 384, 277.2, 384, 282, 384, 277.2, 388.8, 277.2};
    QTest::newRow("diagonal glide, 1/4") << 3 << 0.0f << 1.0f << corner + diagonal << "1/4"
                                         << Numbers{355.4, 280.8};
}

void TestGlyphs::parallelPlane()
{
    QFETCH(int, style);
    QFETCH(float, skew);
    QFETCH(float, place);
    QFETCH(Numbers, strokes);
    QFETCH(QString, label);
    QFETCH(Numbers, labelAt);
    aa = skew;
    intersect = place;
    par(g, style);

    std::vector<Expected> expected;
    for (qsizetype i = 0; i < strokes.size(); i += 4)
        expected.push_back({Kind::Line, kInk, strokes.mid(i, 4)});
    if (!label.isEmpty())
        expected.push_back({Kind::Text, kInk, labelAt, label});
    compare(g.calls(), expected);
    if (!label.isEmpty())
        QCOMPARE(g.calls().back().fontSize, 18.0f);
    QCOMPARE(g.FontSize(), 20.0f);
}

void TestGlyphs::keyShowsTheDrawnArrows_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("caption");
    for (const KeyRow& row : parallelKeyRows())
        if (row.style == 1 || row.style == 2)
            QTest::addRow("style-%d", int(row.style)) << int(row.style) << row.caption;
}

// The key's caption for a glide parallel to the page ends in the arrow its symbol shows:
// the arrowhead's two short strokes leave from its tip, which points away from their
// other ends. The key said "shift ↓" beside an arrow pointing up.
void TestGlyphs::keyShowsTheDrawnArrows()
{
    QFETCH(int, style);
    QFETCH(QString, caption);
    intersect = 0;
    par(g, style);
    std::vector<Call> heads;
    for (const Call& c : g.calls())
        if (c.kind == Kind::Line && std::hypot(c.args[2] - c.args[0], c.args[3] - c.args[1]) < 10)
            heads.push_back(c);
    QCOMPARE(heads.size(), size_t(2));
    QCOMPARE(heads[0].args[0], heads[1].args[0]);  // one tip
    QCOMPARE(heads[0].args[1], heads[1].args[1]);
    const double dx = heads[0].args[0] - (heads[0].args[2] + heads[1].args[2]) / 2;
    const double dy = heads[0].args[1] - (heads[0].args[3] + heads[1].args[3]) / 2;
    QChar drawn;
    if (std::abs(dy) > std::abs(dx))
        drawn = dy < 0 ? QChar(0x2191) : QChar(0x2193);  // up, down the page
    else
        drawn = dx < 0 ? QChar(0x2190) : QChar(0x2192);  // left, right
    QCOMPARE(caption.right(1), QString(drawn));
}

// The ink strokes shorter than len: arrowheads and dots.
std::vector<Call> shortStrokes(const std::vector<Call>& calls, double len)
{
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.kind == Kind::Line && c.color == kInk && std::hypot(c.args[2] - c.args[0], c.args[3] - c.args[1]) < len)
            out.push_back(c);
    return out;
}

bool slanted(const Call& c)
{
    return c.args[0] != c.args[2] && c.args[1] != c.args[3];
}

void TestGlyphs::keyShowsDAndEGlides_data()
{
    QTest::addColumn<bool>("edgeOn");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("letter");
    QTest::newRow("d-edge-on") << true << int(kDiamond) << "d";
    QTest::newRow("e-edge-on") << true << int(kDouble) << "e";
    QTest::newRow("d-face-on") << false << int(kDiamond) << "d";
    QTest::newRow("e-face-on") << false << int(kDouble) << "e";
}

// A lecturer's students meet d and e glides in Fddd, Cmce and their kin: the key names
// both, seen edge-on and face-on, and draws them as the views do, told apart from n.
void TestGlyphs::keyShowsDAndEGlides()
{
    QFETCH(bool, edgeOn);
    QFETCH(int, style);
    QFETCH(QString, letter);
    const std::vector<KeyRow>& rows = edgeOn ? edgeOnKeyRows() : parallelKeyRows();
    // Face-on, d sits beside n in n's row.
    const Integer rowStyle = !edgeOn && style == kDiamond ? 3 : style;
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const KeyRow& r) { return r.style == rowStyle; });
    QVERIFY(row != rows.end());
    QVERIFY2(row->caption.split(QRegularExpression(QStringLiteral("[ ,]+"))).contains(letter), qPrintable(row->caption));

    plane_symbol(g, edgeOn, style);
    const std::vector<Call> drawn = g.calls(Kind::Line);
    QVERIFY(!drawn.empty());
    g.clearCalls();
    plane_symbol(g, edgeOn, 3);
    const std::vector<Call> n = g.calls(Kind::Line);
    QVERIFY(drawn != n);

    // The plane's lines seen edge-on, one at each place in the cell.
    std::set<double> lines;
    double longest = 0;
    for (const Call& c : drawn)
        if (c.color == kInk && c.args[1] == c.args[3]) {
            lines.insert(c.args[1]);
            longest = std::max(longest, std::abs(c.args[2] - c.args[0]));
        }
    const std::vector<Call> marks = shortStrokes(drawn, 4 * kArrow);
    const auto slants = std::count_if(marks.begin(), marks.end(), slanted);
    if (edgeOn && style == kDiamond) {
        // n's dash-dot line with an arrowhead (two slanted strokes) in each margin.
        QVERIFY(!lines.empty());
        QCOMPARE(slants, 4 * static_cast<long>(lines.size()));
    } else if (edgeOn) {
        // Dashes and pairs of dots along the plane's lines: nothing slanted.
        QCOMPARE(slants, 0);
        const auto dots = std::count_if(drawn.begin(), drawn.end(), [&](const Call& c) {
            return c.color == kInk && c.args[1] == c.args[3] && std::abs(c.args[2] - c.args[0]) < longest / 2;
        });
        const auto dashes = std::count_if(drawn.begin(), drawn.end(), [&](const Call& c) {
            return c.color == kInk && c.args[1] == c.args[3] && std::abs(c.args[2] - c.args[0]) >= longest / 2;
        });
        QVERIFY(dashes > 1);
        QVERIFY2(dots >= 2 * (dashes - static_cast<long>(lines.size())),
                 qPrintable(QStringLiteral("%1 dots, %2 dashes").arg(dots).arg(dashes)));
    } else if (style == kDiamond) {
        // A stroke along the diagonal and half an arrowhead.
        const auto diagonal = std::count_if(drawn.begin(), drawn.end(), slanted);
        QCOMPARE(diagonal, 1);
    } else {
        // The corner with two arrowheads, one up the page and one to the left: four
        // slanted strokes, two from each tip.
        std::vector<QPointF> tips;
        for (const Call& c : marks)
            if (slanted(c))
                tips.push_back({c.args[0], c.args[1]});
        QCOMPARE(tips.size(), size_t(4));
        QCOMPARE(std::count(tips.begin(), tips.end(), tips.front()), 2);
        QCOMPARE(std::count(tips.begin(), tips.end(), tips.back()), 2);
        QVERIFY(tips.front() != tips.back());
    }
}

void TestGlyphs::axisInView_data()
{
    QTest::addColumn<bool>("down");  // vertaxis, else horizaxis
    QTest::addColumn<float>("place");
    QTest::addColumn<float>("height");
    QTest::addColumn<int>("isScrew");
    QTest::addColumn<Numbers>("copies");
    QTest::addColumn<QString>("label");

    // Copies half a cell apart inside the cell, its edges included, as the Tables draw
    // them (International Tables Vol. A, the diagrams of 2.2.6): none in the margins.
    // Down the view: copies at xw(p/4 + i/2) from 40 to 360.
    QTest::newRow("down, 2-fold at 0") << true << 0.0f << 0.0f << 0 << Numbers{40, 200, 360} << "";
    QTest::newRow("down, 2(1) at 1/4, height 1/4") << true << 1.0f << 1.0f << 1 << Numbers{120, 280} << "1/4";
    QTest::newRow("down, 2-fold at 1/2, height 1/2")
        << true << 2.0f << 2.0f << 0 << Numbers{40, 200, 360} << "1/2";
    // Fddd's axes at eighths: 1/8 repeats at 5/8, 3/8 at 7/8, never at -1/8.
    QTest::newRow("down, 2-fold at 1/8") << true << 0.5f << 0.0f << 0 << Numbers{80, 240} << "";
    QTest::newRow("down, 2-fold at 3/8") << true << 1.5f << 0.0f << 0 << Numbers{160, 320} << "";
    // Across the view: copies at yh(p/4 + i/2) from 30 to 270.
    QTest::newRow("across, 2-fold at 0") << false << 0.0f << 0.0f << 0 << Numbers{30, 150, 270} << "";
    QTest::newRow("across, 2(1) at 1/4") << false << 1.0f << 2.0f << 1 << Numbers{90, 210} << "1/2";
    QTest::newRow("across, 2-fold at 1/2") << false << 2.0f << 1.0f << 0 << Numbers{30, 150, 270} << "1/4";
    QTest::newRow("across, 2(1) at 3/8") << false << 1.5f << 0.0f << 1 << Numbers{120, 240} << "";
}

void TestGlyphs::axisInView()
{
    QFETCH(bool, down);
    QFETCH(float, place);
    QFETCH(float, height);
    QFETCH(int, isScrew);
    QFETCH(Numbers, copies);
    QFETCH(QString, label);
    screw = isScrew;
    if (down)
        vertaxis(g, place, height);
    else
        horizaxis(g, place, height);

    const double s = kArrow;
    std::vector<Expected> e;
    auto white = [&](Numbers n) { e.push_back({Kind::Line, kWhite, n}); };
    auto ink = [&](Numbers n) { e.push_back({Kind::Line, kInk, n}); };
    for (double c : copies) {
        if (down) {
            // Below: B = 270; above: T = 30.
            const double x = c;
            white({x, 270 + 5 * s, x, 270 + 0.5 * s});
            ink({x, 270 + 4 * s, x, 270 + s});
            ink({x, 270 + 4 * s, x + s, 270 + 3 * s});
            if (!isScrew)
                ink({x, 270 + 4 * s, x - s, 270 + 3 * s});
            white({x, 30 - 5 * s, x, 30 - 0.5 * s});
            ink({x, 30 - 4 * s, x, 30 - s});
            ink({x, 30 - 4 * s, x + s, 30 - 3 * s});
            if (!isScrew)
                ink({x, 30 - 4 * s, x - s, 30 - 3 * s});
            if (!label.isEmpty()) {
                e.push_back({Kind::Text, kInk, {x + s, 270 + s + 20.0 / 3}, label});
                e.push_back({Kind::Text, kInk, {x + s, 30 - s}, label});
            }
        } else {
            // Right: R = 360; left: Q = 40. A 2(1) keeps the upper barb right, lower left.
            const double y = c;
            white({360 + 5 * s, y, 360 + 0.5 * s, y});
            ink({360 + 4 * s, y, 360 + s, y});
            ink({360 + 4 * s, y, 360 + 3 * s, y - s});
            if (!isScrew)
                ink({360 + 4 * s, y, 360 + 3 * s, y + s});
            white({40 - 5 * s, y, 40 - 0.5 * s, y});
            ink({40 - 4 * s, y, 40 - s, y});
            ink({40 - 4 * s, y, 40 - 3 * s, y + s});
            if (!isScrew)
                ink({40 - 4 * s, y, 40 - 3 * s, y - s});
            if (!label.isEmpty()) {
                // Centred over each tip (width 30), baseline a quarter line (5) up.
                e.push_back({Kind::Text, kInk, {360 + 4 * s - 15, y - 5}, label});
                e.push_back({Kind::Text, kInk, {40 - 4 * s - 15, y - 5}, label});
            }
        }
    }
    compare(g.calls(), e);
}

void TestGlyphs::axisNormalToView_data()
{
    QTest::addColumn<float>("across");
    QTest::addColumn<float>("down");
    QTest::addColumn<float>("skew");
    QTest::addColumn<int>("isScrew");
    QTest::addColumn<Numbers>("xs");     // copies across, before the lean
    QTest::addColumn<Numbers>("ys");     // copies down
    QTest::addColumn<Numbers>("leans");  // pixel shift for each row of ys

    // Only the copies inside the cell, its edges included.
    QTest::newRow("2-fold at 1/4,1/4") << 1.0f << 1.0f << 0.0f << 0 << Numbers{120, 280} << Numbers{90, 210}
                                       << Numbers{0, 0};
    QTest::newRow("2(1) at 0,0 on every edge") << 0.0f << 0.0f << 0.0f << 1 << Numbers{40, 200, 360}
                                               << Numbers{30, 150, 270} << Numbers{0, 0, 0};
    QTest::newRow("2-fold at 0,1/2") << 0.0f << 2.0f << 0.0f << 0 << Numbers{40, 200, 360}
                                     << Numbers{30, 150, 270} << Numbers{0, 0, 0};
    // Fddd:2's axes at 3/8, 3/8 and their copies at 7/8; none at -1/8.
    QTest::newRow("2-fold at 3/8,3/8") << 1.5f << 1.5f << 0.0f << 0 << Numbers{160, 320} << Numbers{120, 240}
                                       << Numbers{0, 0};
    // Down fraction y moves left by 0.05 y of the cell: 1/2 -> -8, 1 -> -16 pixels, so
    // the copies stay inside the leaning cell.
    QTest::newRow("monoclinic lean") << 0.0f << 0.0f << 0.05f << 1 << Numbers{40, 200, 360}
                                     << Numbers{30, 150, 270} << Numbers{0, -8, -16};
}

void TestGlyphs::axisNormalToView()
{
    QFETCH(float, across);
    QFETCH(float, down);
    QFETCH(float, skew);
    QFETCH(int, isScrew);
    QFETCH(Numbers, xs);
    QFETCH(Numbers, ys);
    QFETCH(Numbers, leans);
    aa = skew;
    screw = isScrew;
    g.setDrawingColor(kWhite);  // lenses are ink whatever came before
    paraxis(g, across, down);

    const double t = kLens;
    std::vector<Expected> e;
    for (double x0 : xs) {
        for (qsizetype j = 0; j < ys.size(); ++j) {
            const double x = x0 + leans[j], y = ys[j];
            e.push_back({Kind::FilledOval, kInk, {x - t, y - 2 * t, 2 * t, 4 * t}});
            if (isScrew) {
                e.push_back({Kind::Line, kInk, {x, y + 1.5 * t, x - t, y + 2.5 * t}});
                e.push_back({Kind::Line, kInk, {x - t / 2, y - 2 * t, x + t / 2, y - 3 * t}});
            }
        }
    }
    compare(g.calls(), e);
    for (const Call& c : g.calls(Kind::Line))
        QCOMPARE(c.pen, t / 2);
    QCOMPARE(g.PenSize(), 2.0);
}

void TestGlyphs::dGlideEdgeOn_data()
{
    QTest::addColumn<bool>("across");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("line");      // pixel row (across) or column (down) of the first copy
    QTest::addColumn<Numbers>("tips");     // along the line: one head in each margin
    QTest::addColumn<double>("backward");  // where the barbs lie from the tip: -1 behind, +1 ahead

    // Lines from 20 to 380 across, the cell from 40 to 360: heads midway in the margins
    // (30 and 370), shifted half an arrow unit (3) the way they point.
    QTest::newRow("across, along the line") << true << 4 << 60.0 << Numbers{33, 373} << -1.0;
    QTest::newRow("across, against the line") << true << 5 << 60.0 << Numbers{27, 367} << 1.0;
    // Down from 15 to 285, the cell from 30 to 270: margins' middles 22.5 and 277.5.
    QTest::newRow("down, along the line") << false << 4 << 80.0 << Numbers{25.5, 280.5} << -1.0;
}

// International Tables Vol. A, Table 2.1.2.2: a d glide seen edge-on is the dash-dot line of
// n with arrowheads along it.
void TestGlyphs::dGlideEdgeOn()
{
    QFETCH(bool, across);
    QFETCH(int, style);
    QFETCH(double, line);
    QFETCH(Numbers, tips);
    QFETCH(double, backward);
    intersect = 0.5f;  // 1/8 and 5/8
    if (across)
        horiz(g, style);
    else
        vert(g, style);
    RecordingGraphics plain(400, 300);
    plain.setFontSize(20);
    plain.setPenSize(2);
    plain.setDrawingColor(kInk);
    if (across)
        horiz(plain, 3);
    else
        vert(plain, 3);
    const auto& calls = g.calls();
    // The n glide's pattern first, then two barbs at each of two heads on each of two lines.
    QCOMPARE(calls.size(), plain.calls().size() + 8);
    for (std::size_t i = 0; i < plain.calls().size(); ++i)
        QVERIFY(calls[i] == plain.calls()[i]);
    for (int h = 0; h < 2; ++h)
        for (int barb = 0; barb < 2; ++barb) {
            const Call& c = calls[plain.calls().size() + static_cast<std::size_t>(2 * h + barb)];
            const double tip = tips[h], back = tip + backward * kArrow, side = barb ? kArrow / 2 : -kArrow / 2;
            if (across)
                CHECK_CALL(c, Kind::Line, tip, line, back, line + side);
            else
                CHECK_CALL(c, Kind::Line, line, tip, line + side, back);
        }
}

namespace {

double cross(const QPointF& p, const QPointF& q) { return p.x() * q.y() - p.y() * q.x(); }

QPointF from(const Call& c) { return {c.args[0], c.args[1]}; }
QPointF to(const Call& c) { return {c.args[2], c.args[3]}; }

bool sameDirection(const QPointF& p, const QPointF& q)
{
    return std::abs(cross(p, q)) < 1e-3 * std::hypot(p.x(), p.y()) * std::hypot(q.x(), q.y());
}

// The corner of a symbol parallel to the page: its foot is the stroke along the across
// edge, its upright the longest stroke down; the other strokes are its arrow.
struct Corner {
    Call foot, upright;
    std::vector<Call> rest;
};

Corner cornerOf(const std::vector<Call>& lines)
{
    Corner c;
    double tallest = -1;
    for (const Call& l : lines) {
        const double rise = std::abs(l.args[3] - l.args[1]);
        if (rise > tallest) {
            tallest = rise;
            c.upright = l;
        }
    }
    for (const Call& l : lines) {
        if (l == c.upright)
            continue;
        if (l.args[1] == l.args[3] && c.foot.args.empty() && std::abs(l.args[2] - l.args[0]) > 15)
            c.foot = l;
        else
            c.rest.push_back(l);
    }
    return c;
}

// The edges of the cell as view 3 draws them: along a (across) and along c (down).
std::pair<QPointF, QPointF> drawnEdges()
{
    RecordingGraphics outline(400, 300);
    axes(outline, 3, QStringLiteral("a"), QStringLiteral("c"));
    const auto lines = outline.calls(Kind::Line);
    // From the origin: (0,0)-(-aa, 1) down the c edge, then along the bottom a edge.
    return {to(lines[0]) - from(lines[0]), to(lines[1]) - from(lines[1])};
}

}  // namespace

void TestGlyphs::dGlideParallel_data()
{
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<float>("skew");
    // International Tables Vol. A, Table 2.1.2.3: a d glide parallel to the page is the
    // corner with a diagonal arrow with half an arrowhead, along its own translation.
    // Fdd2's pair seen in ca: at 1/8 a quarter along +a and +c, at 3/8 along +a and -c.
    QTest::newRow("+a+c") << 1 << 1 << 0.0f;
    QTest::newRow("+a-c") << 1 << -1 << 0.0f;
    // Fddd's pair seen in ab: +a+b, and +a-b (down a, across -b).
    QTest::newRow("-across+down") << -1 << 1 << 0.0f;
    QTest::newRow("-across-down") << -1 << -1 << 0.0f;
    // In a monoclinic cell the translation is drawn along the leaning cell.
    QTest::newRow("monoclinic +a-c") << 1 << -1 << 0.05f;
    QTest::newRow("monoclinic -a-c") << -1 << -1 << 0.05f;
}

void TestGlyphs::dGlideParallel()
{
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(float, skew);
    aa = skew;
    intersect = 1.5f;
    par_d(g, across, down);
    const Corner c = cornerOf(g.calls(Kind::Line));
    QVERIFY(!c.foot.args.empty());
    QCOMPARE(c.rest.size(), std::size_t(2));
    // The shaft is the longer stroke; the barb leaves from its tip, alone: half a head.
    const auto [shaft, barb] = std::hypot(c.rest[0].args[2] - c.rest[0].args[0], c.rest[0].args[3] - c.rest[0].args[1])
            > std::hypot(c.rest[1].args[2] - c.rest[1].args[0], c.rest[1].args[3] - c.rest[1].args[1])
        ? std::pair{c.rest[0], c.rest[1]}
        : std::pair{c.rest[1], c.rest[0]};
    QCOMPARE(from(barb), to(shaft));
    // Along the translation a quarter of the way along each edge, as the page shows it.
    const QPointF glide(xw(Single(across) / 4 - Single(down) / 4 * aa) - xw(0), yh(Single(down) / 4) - yh(0));
    const QPointF arrow = to(shaft) - from(shaft);
    QVERIFY2(sameDirection(arrow, glide), qPrintable(describe(shaft)));
    QVERIFY(QPointF::dotProduct(arrow, glide) > 0);
    const auto labels = g.calls(Kind::Text);
    QCOMPARE(labels.size(), std::size_t(1));
    QCOMPARE(labels[0].text, QStringLiteral("3/8"));
}

void TestGlyphs::nKeepsItsFullArrowhead()
{
    intersect = 1;
    par(g, 3);
    const Corner c = cornerOf(g.calls(Kind::Line));
    QCOMPARE(c.rest.size(), std::size_t(3));
    // Two barbs from the shaft's tip.
    const Call& shaft = c.rest[0];
    QCOMPARE(from(c.rest[1]), to(shaft));
    QCOMPARE(from(c.rest[2]), to(shaft));
    QVERIFY(to(c.rest[1]) != to(c.rest[2]));
}

void TestGlyphs::monoclinicCornerFollowsTheCell_data()
{
    QTest::addColumn<std::function<void(Graphics&)>>("draw");
    QTest::addColumn<bool>("arrowDown");  // an arrow along the upright, with its head on it
    QTest::newRow("mirror") << std::function<void(Graphics&)>([](Graphics& g) { par(g, 0); }) << false;
    QTest::newRow("c glide") << std::function<void(Graphics&)>([](Graphics& g) { par(g, 1); }) << true;
    QTest::newRow("a glide") << std::function<void(Graphics&)>([](Graphics& g) { par(g, 2); }) << false;
    QTest::newRow("n glide") << std::function<void(Graphics&)>([](Graphics& g) { par(g, 3); }) << false;
    QTest::newRow("d glide") << std::function<void(Graphics&)>([](Graphics& g) { par_d(g, 1, 1); }) << false;
}

// Projected along b the Tables draw the corner at the cell's angle: one arm along the drawn
// a edge, one along the drawn c edge, and a glide along c with its arrow on the c arm.
void TestGlyphs::monoclinicCornerFollowsTheCell()
{
    QFETCH(std::function<void(Graphics&)>, draw);
    QFETCH(bool, arrowDown);
    aa = 0.05f;
    intersect = 1;
    draw(g);
    const auto [cEdge, aEdge] = drawnEdges();
    QVERIFY(cEdge.x() != 0);  // the cell leans
    const Corner c = cornerOf(g.calls(Kind::Line));
    QVERIFY(!c.foot.args.empty());
    QVERIFY2(sameDirection(to(c.foot) - from(c.foot), aEdge), qPrintable(describe(c.foot)));
    QVERIFY2(sameDirection(to(c.upright) - from(c.upright), cEdge), qPrintable(describe(c.upright)));
    if (arrowDown) {
        // The head's tip and the middle of its barbs' ends lie on the upright's line.
        QCOMPARE(c.rest.size(), std::size_t(2));
        const QPointF base = from(c.upright), along = to(c.upright) - base;
        const QPointF tip = from(c.rest[0]), middle = (to(c.rest[0]) + to(c.rest[1])) / 2;
        QVERIFY(std::abs(cross(tip - base, along)) < 1e-3 * QPointF::dotProduct(along, along));
        QVERIFY(std::abs(cross(middle - base, along)) < 1e-3 * QPointF::dotProduct(along, along));
    }
}

void TestGlyphs::inversionCentre_data()
{
    QTest::addColumn<float>("skew");
    QTest::addColumn<float>("across");
    QTest::addColumn<float>("down");
    QTest::addColumn<float>("height");
    QTest::addColumn<double>("scale");
    QTest::addColumn<Numbers>("xs");
    QTest::addColumn<Numbers>("ys");
    QTest::addColumn<Numbers>("leans");

    QTest::newRow("at the origin") << 0.0f << 0.0f << 0.0f << 0.0f << 1.0 << Numbers{40, 200, 360}
                                   << Numbers{30, 150, 270} << Numbers{0, 0, 0};
    // Across 1/4 and 3/4 only: nothing is drawn off the cell.
    QTest::newRow("across 1/4, height 1/4") << 0.0f << 1.0f << 0.0f << 1.0f << 1.0
                                            << Numbers{120, 280} << Numbers{30, 150, 270}
                                            << Numbers{0, 0, 0};
    QTest::newRow("down 1/4") << 0.0f << 0.0f << 1.0f << 2.0f << 1.0
                                      << Numbers{40, 200, 360} << Numbers{90, 210} << Numbers{0, 0};
    QTest::newRow("skewed") << 0.05f << 0.0f << 0.0f << 0.0f << 1.0 << Numbers{40, 200, 360}
                            << Numbers{30, 150, 270} << Numbers{0, -8, -16};
    // The label's 5-pixel offsets do not scale; its v/2 does.
    QTest::newRow("double scale, height 1/4") << 0.0f << 0.0f << 2.0f << 1.0f << 2.0
                                              << Numbers{40, 200, 360} << Numbers{30, 150, 270}
                                              << Numbers{0, 0, 0};
    // Fddd's centres at eighths: across 1/8 and 5/8, height 3/8 written.
    QTest::newRow("across 1/8, height 3/8") << 0.0f << 0.5f << 0.0f << 1.5f << 1.0
                                           << Numbers{80, 240} << Numbers{30, 150, 270}
                                           << Numbers{0, 0, 0};
    QTest::newRow("down 3/8, height 1/8") << 0.0f << 0.0f << 1.5f << 0.5f << 1.0
                                          << Numbers{40, 200, 360} << Numbers{120, 240} << Numbers{0, 0};
    // A centre at 1/2 has its copy at 0: no height is written.
    QTest::newRow("height 1/2 unwritten") << 0.0f << 0.0f << 0.0f << 2.0f << 1.0
                                          << Numbers{40, 200, 360} << Numbers{30, 150, 270}
                                          << Numbers{0, 0, 0};
}

void TestGlyphs::inversionCentre()
{
    QFETCH(float, skew);
    QFETCH(float, across);
    QFETCH(float, down);
    QFETCH(float, height);
    QFETCH(double, scale);
    QFETCH(Numbers, xs);
    QFETCH(Numbers, ys);
    QFETCH(Numbers, leans);
    pf = scale;
    inversion(g, skew, across, down, height);

    const double v = kCentre;
    std::vector<Expected> e;
    for (double x0 : xs) {
        for (qsizetype j = 0; j < ys.size(); ++j) {
            const double x = x0 + leans[j], y = ys[j];
            e.push_back({Kind::FilledOval, kWhite, {x - v, y - v, 2 * v, 2 * v}});
            e.push_back({Kind::Oval, kInk, {x - v, y - v, 2 * v, 2 * v}});
            const QString label = height == 0.5f ? QStringLiteral("1/8") : height == 1 ? QStringLiteral("1/4")
                : height == 1.5f ? QStringLiteral("3/8") : QString();
            if (!label.isEmpty())
                e.push_back({Kind::Text, kInk, {x + 5 + scale * v / 2, y + 5}, label});
        }
    }
    compare(g.calls(), e);
    for (const Call& c : g.calls())
        QCOMPARE(c.pen, scale);  // half of scale x thickness 2
    QCOMPARE(g.PenSize(), 2 * scale);
}

void TestGlyphs::symbolsOff_data()
{
    QTest::addColumn<std::function<void(Graphics&)>>("draw");
    QTest::newRow("horiz") << std::function<void(Graphics&)>([](Graphics& g) { horiz(g, 2); });
    QTest::newRow("vert") << std::function<void(Graphics&)>([](Graphics& g) { vert(g, 0); });
    QTest::newRow("par") << std::function<void(Graphics&)>([](Graphics& g) { par(g, 3); });
    QTest::newRow("vertaxis")
        << std::function<void(Graphics&)>([](Graphics& g) { vertaxis(g, 1, 1); });
    QTest::newRow("horizaxis")
        << std::function<void(Graphics&)>([](Graphics& g) { horizaxis(g, 0, 2); });
    QTest::newRow("paraxis") << std::function<void(Graphics&)>([](Graphics& g) { paraxis(g, 1, 1); });
    QTest::newRow("inversion")
        << std::function<void(Graphics&)>([](Graphics& g) { inversion(g, 0.05f, 0, 0, 1); });
}

void TestGlyphs::symbolsOff()
{
    QFETCH(std::function<void(Graphics&)>, draw);
    intersect = 1;
    screw = 1;
    sym = 0;
    draw(g);
    QVERIFY(g.calls().empty());
    QCOMPARE(g.FontSize(), 20.0f);
    QCOMPARE(g.PenSize(), 2.0);
    QCOMPARE(g.DrawingColor(), kInk);

    sym = 1;  // and the same call draws when the switch is on
    draw(g);
    QVERIFY(!g.calls().empty());
}

QTEST_GUILESS_MAIN(TestGlyphs)
#include "test_glyphs.moc"
