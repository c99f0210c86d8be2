// Scene on the recording context: the layer order, labels where asked when free and else
// just clear of the ink, labels of copies off the picture, the derived colour, the
// target's state, and the description. A 200 x 100 picture, pen 2, font 12: a label is
// 12 high and 6 wide a character, its box from 9 above the baseline to 3 below.
#include "call_checks.h"
#include "render/scene.h"

#include <QJsonArray>
#include <QTest>

#include <cmath>
#include <functional>

using namespace Module1;
using checks::Call;
using checks::Kind;
using checks::boxOf;
using Draw = std::function<void(Graphics&)>;

namespace {

constexpr double kWidth = 200, kHeight = 100;
constexpr float kFont = 12;
// Labels keep this far from any other ink, so boxes never touch.
constexpr double kGap = 3;
const QRectF kPicture(0, 0, kWidth, kHeight);
const QString kQuarter = QStringLiteral("1/4");

RecordingGraphics surface()
{
    RecordingGraphics g(kWidth, kHeight);
    g.setFontSize(kFont);
    g.setPenSize(2);
    g.setDrawingColor(kInk);
    return g;
}

QJsonObject element(const char* kind, bool entered = true)
{
    return {{QStringLiteral("kind"), QLatin1String(kind)}, {QStringLiteral("entered"), entered}};
}

const QJsonObject kNote{{QStringLiteral("kind"), QStringLiteral("text")}, {QStringLiteral("role"), QStringLiteral("note")}};

// Everything `draw` draws as one item.
Draw item(const QJsonObject& fields, Layer layer, const Draw& draw)
{
    return [=](Graphics& g) {
        g.beginItem(fields, layer);
        draw(g);
        g.endItem();
    };
}

Draw both(const Draw& first, const Draw& second)
{
    return [=](Graphics& g) {
        first(g);
        second(g);
    };
}

Draw label(const QString& text, double x, double y)
{
    return [=](Graphics& g) { g.DrawLabel(text, x, y); };
}

// A small symbol with its height label, as an axis draws one.
Draw dot(double x, double y, double size, const QString& text, double lx, double ly)
{
    return item(element("axis"), Layer::Symbols, [=](Graphics& g) {
        g.FillOval(x, y, size, size);
        g.DrawLabel(text, lx, ly);
    });
}

Draw disc(double x, double y, double size)
{
    return item(element("axis"), Layer::Symbols, [=](Graphics& g) { g.FillOval(x, y, size, size); });
}

Draw planeLine(double x1, double y1, double x2, double y2)
{
    return item(element("plane"), Layer::Lines, [=](Graphics& g) { g.DrawLine(x1, y1, x2, y2); });
}

// What a scene over the surface sends on, and what it describes.
struct Replay {
    RecordingGraphics target = surface();
    QJsonArray items;
};

Replay throughScene(const Draw& draw, std::uint32_t derivedColor = 0)
{
    Replay r;
    Scene scene(r.target, kWidth, kHeight);
    scene.setDerivedColor(derivedColor);
    draw(scene);
    scene.finish();
    r.items = scene.items();
    return r;
}

std::vector<Call> drawnDirectly(const Draw& draw)
{
    RecordingGraphics g = surface();
    draw(g);
    return g.calls();
}

bool sameBox(const QRectF& p, const QRectF& q)
{
    return std::abs(p.left() - q.left()) <= 0.01 && std::abs(p.top() - q.top()) <= 0.01
        && std::abs(p.right() - q.right()) <= 0.01 && std::abs(p.bottom() - q.bottom()) <= 0.01;
}

// Every inked box the description names: the parts of the items and their labels.
std::vector<QRectF> describedBoxes(const QJsonArray& items)
{
    std::vector<QRectF> out;
    for (const QJsonValue v : items) {
        if (v[QStringLiteral("kind")] == QLatin1String("text"))
            out.push_back(boxOf(v[QStringLiteral("bbox")]));
        for (const QJsonValue b : v[QStringLiteral("parts")].toArray())
            out.push_back(boxOf(b));
        for (const QJsonValue b : v[QStringLiteral("label")][QStringLiteral("boxes")].toArray())
            out.push_back(boxOf(b));
    }
    return out;
}

// Empty when the label box lies inside the picture and on nothing else described.
QString clashOf(const QRectF& box, const QJsonArray& items)
{
    if (!kPicture.contains(box))
        return QStringLiteral("outside the picture");
    int self = 0;
    for (const QRectF& other : describedBoxes(items)) {
        if (sameBox(other, box) && self++ == 0)
            continue;
        if (box.intersects(other))
            return QStringLiteral("on (%1, %2)-(%3, %4)").arg(other.left()).arg(other.top()).arg(other.right()).arg(other.bottom());
    }
    return {};
}

std::vector<Call> textsOf(const RecordingGraphics& g) { return g.calls(Kind::Text); }

// A short name for each call, to read the drawing order: lines by their height, the
// rest by kind, texts by their text.
QString tags(const std::vector<Call>& calls)
{
    QStringList out;
    for (const Call& c : calls) {
        switch (c.kind) {
        case Kind::Line: out << QStringLiteral("line@%1").arg(c.args[1]); break;
        case Kind::FilledOval: out << QStringLiteral("symbol"); break;
        case Kind::Oval: out << QStringLiteral("position"); break;
        case Kind::Text: out << c.text; break;
        default: out << QStringLiteral("other"); break;
        }
    }
    return out.join(QLatin1Char(' '));
}

}  // namespace

class TestScene : public QObject {
    Q_OBJECT

private slots:
    void layersInOrder_data();
    void layersInOrder();
    void freeLabelsAsAsked_data();
    void freeLabelsAsAsked();
    void labelsClearTheInk_data();
    void labelsClearTheInk();
    void labelsPulledInside_data();
    void labelsPulledInside();
    void hemmedInLabelLeadsToItsSymbol();
    void copiesOffThePicture_data();
    void copiesOffThePicture();
    void derivedColour_data();
    void derivedColour();
    void targetStateAsDirect();
    void descriptionMatchesReplay();
};

void TestScene::layersInOrder_data()
{
    QTest::addColumn<QString>("recorded");  // letters, in the order drawn
    QTest::addColumn<QString>("replayed");

    // L and l: plane lines at 10 and 20; n: a line of no item at 30; S: a symbol and its
    // label "s"; P: a position; T: a text item "t".
    QTest::newRow("already in layer order") << "LlSPT" << "line@10 line@20 symbol position s t";
    QTest::newRow("reversed") << "TPSlL" << "line@20 line@10 symbol position t s";
    QTest::newRow("labels first, lines last") << "TSPLn" << "line@10 line@30 symbol position t s";
    QTest::newRow("a line of no item goes with the lines") << "nSlP" << "line@30 line@20 symbol position s";
    QTest::newRow("lines between the others") << "SLPlT" << "line@10 line@20 symbol position s t";
}

void TestScene::layersInOrder()
{
    QFETCH(QString, recorded);
    QFETCH(QString, replayed);
    const Draw draw = [&](Graphics& g) {
        for (const QChar c : recorded) {
            switch (c.toLatin1()) {
            case 'L': planeLine(10, 10, 190, 10)(g); break;
            case 'l': planeLine(10, 20, 190, 20)(g); break;
            case 'n': g.DrawLine(10, 30, 190, 30); break;
            case 'S': dot(20, 40, 6, QStringLiteral("s"), 30, 46)(g); break;
            case 'P': item(element("position"), Layer::Positions, [](Graphics& p) { p.DrawOval(100, 40, 8, 8); })(g); break;
            case 'T': item(kNote, Layer::Labels, label(QStringLiteral("t"), 150, 90))(g); break;
            default: QFAIL("unknown letter");
            }
        }
    };
    QCOMPARE(tags(throughScene(draw).target.calls()), replayed);
}

void TestScene::freeLabelsAsAsked_data()
{
    QTest::addColumn<Draw>("draw");

    // Each already in layer order, so drawing it directly gives the very same calls.
    QTest::newRow("arrow and its height") << item(element("axis"), Layer::Symbols, [](Graphics& g) {
        g.DrawLine(100, 20, 100, 50);
        g.DrawLine(100, 50, 94, 44);
        g.DrawLine(100, 50, 106, 44);
        g.DrawLabel(kQuarter, 110, 40);
    });
    QTest::newRow("position, comma and sign") << item(element("position"), Layer::Positions, [](Graphics& g) {
        g.DrawOval(50, 50, 10, 10);
        g.setFontSize(2 * kFont);
        g.DrawText(QStringLiteral(","), 62, 58);
        g.setFontSize(kFont);
        g.DrawLabel(QStringLiteral("+"), 38, 52);
    });
    QTest::newRow("text item") << item(kNote, Layer::Labels, label(QStringLiteral("note"), 120, 90));
    QTest::newRow("label of no item") << label(QStringLiteral("free"), 5, 95);
    // The left edge of a leaning cell, as in a monoclinic ca view, and a label 7 pixels
    // clear of it: only the line's bounding box reaches the label.
    QTest::newRow("beside a slanting line") << both(item({}, Layer::Lines, [](Graphics& g) {
        g.setPenSize(1);
        g.DrawLine(40, 30, 24, 90);
    }), item(kNote, Layer::Labels, label(QStringLiteral("o"), 25, 31)));
    // Each call keeps the colour, pen and font it was drawn with.
    QTest::newRow("state changing between calls") << both(
        item(element("plane"), Layer::Lines, [](Graphics& g) {
            g.setDrawingColor(kWhite);
            g.setPenSize(4);
            g.DrawLine(10, 10, 190, 10);
            g.setDrawingColor(kOutline);
            g.setPenSize(1);
            g.DrawLine(10, 10, 190, 10);
        }),
        item(element("axis"), Layer::Symbols, [](Graphics& g) {
            g.setDrawingColor(kInk);
            g.DrawRectangle(20, 40, 10, 10);
            g.setFontName(QStringLiteral("Times New Roman"));
            g.setFontSize(8);
            g.DrawLabel(kQuarter, 34, 50);
        }));
}

void TestScene::freeLabelsAsAsked()
{
    QFETCH(Draw, draw);
    const std::vector<Call> want = drawnDirectly(draw);
    QVERIFY(!checks::texts(want).empty());
    const auto got = throughScene(draw).target.calls();
    QCOMPARE(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        QCOMPARE(got[i], want[i]);
}

void TestScene::labelsClearTheInk_data()
{
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<QPointF>("asked");
    QTest::addColumn<QPointF>("drawn");

    // The label "1/4" is 18 x 12; the nearest free place, worked by hand, keeps kGap
    // clear of all other ink: whole steps whether the scene tries sixths or quarters of a line.
    // A plane line at y = 50 (ink 49 to 51) under the label: up until the box's foot
    // (3 below the baseline) stands on the line; below, its own symbol is in the way.
    QTest::newRow("on a plane line") << both(planeLine(0, 50, 200, 50), dot(60, 56, 8, kQuarter, 60, 52))
                                     << QPointF(60, 52) << QPointF(60, 49 - kGap - 0.25 * kFont);
    // An earlier text "ABCD", 80 to 104 across, 31 to 43 down: the label steps right of
    // it, and up clear of its own symbol, as down would leave it on that.
    QTest::newRow("on an earlier label")
        << both(item(kNote, Layer::Labels, label(QStringLiteral("ABCD"), 80, 40)), dot(100, 50, 6, kQuarter, 98, 46))
        << QPointF(98, 46) << QPointF(80 + 4 * 0.5 * kFont + kGap, 46 - kGap);
    // Another item's disc, 120 to 140 across, and its own line at x = 100 (ink 99 to 101,
    // down to 60) leave no room between them with kGap on both sides: the label steps
    // below its line's end, by quarter lines, to the nearest place nearer its line
    // (√(1² + 4²)) than, by more than a pixel, the round disc (√(10² + 14²) − 10).
    QTest::newRow("on another symbol")
        << both(disc(120, 40, 20), item(element("axis"), Layer::Symbols, [](Graphics& g) {
               g.DrawLine(100, 40, 100, 60);
               g.DrawLabel(kQuarter, 108, 55);
           }))
        << QPointF(108, 55) << QPointF(108 - 2 * 0.25 * kFont, 55 + 6 * 0.25 * kFont);
    // Two strokes that meet make one symbol, 100 to 131 across and 30 to 61 down; a label
    // in its angle would read as its height, so it goes out below, the nearest way.
    QTest::newRow("inside a corner's angle") << item(element("plane"), Layer::Lines, [](Graphics& g) {
        g.DrawLine(100, 60, 130, 60);
        g.DrawLine(130, 60, 130, 30);
        g.DrawLabel(kQuarter, 106, 52);
    }) << QPointF(106, 52) << QPointF(106, 61 + kGap + 0.75 * kFont);
    // A filled block, 40 to 160 across and 20 to 80 down, round the label's own small
    // symbol: nothing is free near it, so the label takes the nearest free place.
    QTest::newRow("nothing free near its symbol")
        << both(item(element("axis"), Layer::Symbols, [](Graphics& g) { g.FillRectangle(40, 20, 120, 60); }),
                dot(96, 46, 8, kQuarter, 106, 59))
        << QPointF(106, 59) << QPointF(106, 80 + kGap + 0.75 * kFont);
}

void TestScene::labelsClearTheInk()
{
    QFETCH(Draw, draw);
    QFETCH(QPointF, asked);
    QFETCH(QPointF, drawn);
    const Replay r = throughScene(draw);
    const auto texts = textsOf(r.target);
    const auto moved = std::find_if(texts.begin(), texts.end(), [](const Call& c) { return c.text == kQuarter; });
    QVERIFY(moved != texts.end());
    QVERIFY2(QPointF(moved->args[0], moved->args[1]) != asked, "not moved");
    CHECK_CALL(*moved, Kind::Text, drawn.x(), drawn.y());
    const QString clash = clashOf(checks::textBox(*moved), r.items);
    QVERIFY2(clash.isEmpty(), qPrintable(clash));
}

void TestScene::labelsPulledInside_data()
{
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<QPointF>("drawn");

    // "EDGE" is 24 x 12; each hangs 6 over an edge, or lies 6 past it.
    const QString edge = QStringLiteral("EDGE");
    auto note = [&](double x, double y) { return item(kNote, Layer::Labels, label(edge, x, y)); };
    QTest::newRow("over the left edge") << note(-6, 50) << QPointF(0, 50);
    QTest::newRow("over the right edge") << note(kWidth - 24 + 6, 50) << QPointF(kWidth - 24, 50);
    QTest::newRow("over the top edge") << note(100, 9 - 6) << QPointF(100, 9);
    QTest::newRow("over the bottom edge") << note(100, kHeight - 3 + 6) << QPointF(100, kHeight - 3);
    QTest::newRow("wholly below the picture") << note(100, kHeight + 9 + 6) << QPointF(100, kHeight - 3);
    // A symbol inside at the right edge, its label asked over the edge: pulled in above it,
    // kGap clear of it.
    QTest::newRow("height of a symbol at the edge") << dot(185, 60, 10, kQuarter, 188, 55)
                                                    << QPointF(kWidth - 18, 55 - kGap);
}

void TestScene::labelsPulledInside()
{
    QFETCH(Draw, draw);
    QFETCH(QPointF, drawn);
    const Replay r = throughScene(draw);
    const auto texts = textsOf(r.target);
    QCOMPARE(texts.size(), std::size_t(1));
    CHECK_CALL(texts[0], Kind::Text, drawn.x(), drawn.y());
    const QString clash = clashOf(checks::textBox(texts[0]), r.items);
    QVERIFY2(clash.isEmpty(), qPrintable(clash));
}

// A centre's height with discs close round it on four sides: no free place is nearer the
// centre than a disc, so the label stands off where a line can run to the centre between
// the discs, and that line ends on it.
void TestScene::hemmedInLabelLeadsToItsSymbol()
{
    const QPointF centre(100, 100);
    constexpr double kOwn = 3, kDisc = 8, kApart = 17;
    Draw draw = item(element("centre"), Layer::Symbols, [=](Graphics& g) {
        g.FillOval(centre.x() - kOwn, centre.y() - kOwn, 2 * kOwn, 2 * kOwn);
        g.DrawLabel(kQuarter, centre.x() + 4, centre.y() - 4);
    });
    const QPointF sides[] = {{0, -kApart}, {0, kApart}, {-kApart, 0}, {kApart, 0}};
    for (const QPointF& side : sides) {
        const QPointF at = centre + side;
        draw = both(draw, disc(at.x() - kDisc, at.y() - kDisc, 2 * kDisc));
    }
    const Replay r = throughScene(draw);
    const auto texts = textsOf(r.target);
    QCOMPARE(texts.size(), std::size_t(1));
    const QRectF box = checks::textBox(texts[0]);
    const QString clash = clashOf(box, r.items);
    QVERIFY2(clash.isEmpty(), qPrintable(clash));
    const auto distance = [](const QPointF& p, const QPointF& q) { return QLineF(p, q).length(); };
    // The label is nearer a disc than the centre: only its line can say whose it is.
    const double toCentre = gapBetween(box, Ink{QRectF(centre - QPointF(kOwn, kOwn), QSizeF(2 * kOwn, 2 * kOwn)), true});
    QVERIFY(std::any_of(std::begin(sides), std::end(sides), [&](const QPointF& side) {
        const QPointF at = centre + side;
        return gapBetween(box, Ink{QRectF(at - QPointF(kDisc, kDisc), QSizeF(2 * kDisc, 2 * kDisc)), true}) < toCentre;
    }));
    std::vector<Call> lines;
    for (const Call& c : r.target.calls())
        if (c.kind == Kind::Line)
            lines.push_back(c);
    QCOMPARE(lines.size(), std::size_t(1));
    const QLineF leader(lines[0].args[0], lines[0].args[1], lines[0].args[2], lines[0].args[3]);
    QVERIFY2(std::abs(distance(leader.p2(), centre) - kOwn) < 0.5, "the line ends on the centre");
    QVERIFY2(std::abs(gapBetween(box, QRectF(leader.p1(), leader.p1())) - kGap) < 0.5, "the line starts off the label");
    QCOMPARE(texts[0].color, lines[0].color);
    // On its way it keeps clear of every disc, a thin line by a pixel less than a label.
    for (double t = 0; t <= 1; t += 0.05)
        for (const QPointF& side : sides)
            QVERIFY(distance(leader.pointAt(t), centre + side) - kDisc >= kGap - 1);
    // The description names the line, so a reader of the picture finds it too.
    const QJsonArray leaders = r.items.at(0)[QStringLiteral("label")][QStringLiteral("leaders")].toArray();
    QCOMPARE(leaders.size(), 1);
}

void TestScene::copiesOffThePicture_data()
{
    QTest::addColumn<QList<QPointF>>("copies");  // top left of each 10 x 10 disc
    QTest::addColumn<int>("labelled");

    // Each disc's label is asked 14 right of its left end (4 clear of it), on its bottom line.
    QTest::newRow("left of the picture") << QList<QPointF>{{-30, 40}} << 0;
    QTest::newRow("below the picture") << QList<QPointF>{{50, 140}} << 0;
    // The label would fit inside, but the symbol it belongs to lies outside.
    QTest::newRow("label inside, copy outside") << QList<QPointF>{{-12, 40}} << 0;
    QTest::newRow("one copy inside") << QList<QPointF>{{50, 40}} << 1;
    // Partly inside is inside; its label, asked off the picture, is pulled in.
    QTest::newRow("copies out, in and half in") << QList<QPointF>{{-30, 40}, {50, 40}, {195, 40}} << 2;
}

void TestScene::copiesOffThePicture()
{
    QFETCH(QList<QPointF>, copies);
    QFETCH(int, labelled);
    const Replay r = throughScene(item(element("axis"), Layer::Symbols, [&](Graphics& g) {
        for (const QPointF& p : copies) {
            g.FillOval(p.x(), p.y(), 10, 10);
            g.DrawLabel(kQuarter, p.x() + 14, p.y() + 10);
        }
    }));
    const auto texts = textsOf(r.target);
    QCOMPARE(texts.size(), std::size_t(labelled));
    // The copy wholly inside keeps its label where asked.
    if (copies.contains(QPointF(50, 40)))
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](const Call& c) { return c.args == std::vector<double>{64, 50}; }));
    for (const Call& c : texts) {
        const QString clash = clashOf(checks::textBox(c), r.items);
        QVERIFY2(clash.isEmpty(), qPrintable(clash));
    }
    QCOMPARE(r.items.size(), 1);
    const QJsonValue described = r.items[0][QStringLiteral("label")];
    QCOMPARE(described.isNull(), labelled == 0);
    if (labelled)
        QCOMPARE(described[QStringLiteral("boxes")].toArray().size(), labelled);
}

void TestScene::derivedColour_data()
{
    QTest::addColumn<int>("entered");  // 1 entered, 0 derived, -1 no such field
    QTest::addColumn<uint>("colour");  // the scene's derived colour, 0 none
    QTest::addColumn<bool>("recoloured");

    QTest::newRow("derived, colour set") << 0 << uint(0xD55E00) << true;
    QTest::newRow("derived, another colour") << 0 << uint(0x0072B2) << true;
    QTest::newRow("derived, no colour") << 0 << 0u << false;
    QTest::newRow("entered, colour set") << 1 << uint(0xD55E00) << false;
    QTest::newRow("not an element") << -1 << uint(0xD55E00) << false;
}

void TestScene::derivedColour()
{
    QFETCH(int, entered);
    QFETCH(uint, colour);
    QFETCH(bool, recoloured);
    QJsonObject fields{{QStringLiteral("kind"), QStringLiteral("plane")}};
    if (entered >= 0)
        fields[QStringLiteral("entered")] = entered == 1;
    // Blank, ink, outline colour and a label, then an entered item after it.
    const Draw draw = both(item(fields, Layer::Lines, [](Graphics& g) {
                               g.setDrawingColor(kWhite);
                               g.DrawLine(10, 10, 190, 10);
                               g.setDrawingColor(kInk);
                               g.DrawLine(10, 10, 190, 10);
                               g.setDrawingColor(kOutline);
                               g.DrawLine(10, 30, 190, 30);
                               g.setDrawingColor(kInk);
                               g.DrawLabel(kQuarter, 20, 60);
                           }),
                           planeLine(10, 80, 190, 80));
    std::vector<Call> want = drawnDirectly(draw);
    if (recoloured)
        for (std::size_t i : {1, 3})
            want[i].color = colour;
    // The label goes last, after the entered line.
    std::rotate(want.begin() + 3, want.begin() + 4, want.end());
    QCOMPARE(throughScene(draw, colour).target.calls(), want);
}

void TestScene::targetStateAsDirect()
{
    const Draw draw = both(item(element("plane"), Layer::Lines, [](Graphics& g) {
                               g.setDrawingColor(kOutline);
                               g.setPenSize(3);
                               g.DrawLine(10, 10, 190, 10);
                               g.setFontName(QStringLiteral("Times New Roman"));
                               g.setFontSize(8);
                               g.DrawLabel(kQuarter, 20, 22);
                           }),
                           [](Graphics& g) {
                               // Measured in the font set through the scene, not the surface's.
                               g.setFontSize(30);
                               QCOMPARE(g.TextWidth(QStringLiteral("ab")), 30.0);
                               QCOMPARE(g.TextHeight(QStringLiteral("ab"), 100), 30.0);
                               QCOMPARE(g.TextBox(QStringLiteral("ab")), QRectF(0, -22.5, 30, 30));
                               // Changed last, after every drawing call.
                               g.setDrawingColor(kWhite);
                               g.setPenSize(5);
                               g.setFontName(QStringLiteral("Courier"));
                           });
    RecordingGraphics direct = surface();
    draw(direct);
    QCOMPARE(direct.calls(Kind::Text).size(), std::size_t(1));
    const Replay r = throughScene(draw);
    QCOMPARE(r.target.DrawingColor(), direct.DrawingColor());
    QCOMPARE(r.target.PenSize(), direct.PenSize());
    QCOMPARE(r.target.FontName(), direct.FontName());
    QCOMPARE(r.target.FontSize(), direct.FontSize());
    QCOMPARE(r.target.calls(), direct.calls());
}

void TestScene::descriptionMatchesReplay()
{
    constexpr double pen = 2;
    const Draw draw = [](Graphics& g) {
        // An outline: avoided, not described.
        item({}, Layer::Lines, [](Graphics& o) { o.DrawLine(0, 99, 200, 99); })(g);
        // A dashed plane line: many marks, one part.
        item(element("plane"), Layer::Lines, [](Graphics& p) {
            for (double x = 10; x < 190; x += 10)
                p.DrawLine(x, 20, x + 6, 20);
        })(g);
        // An arrow of three strokes with its height, and a copy wholly off the picture.
        item(element("axis"), Layer::Symbols, [](Graphics& a) {
            for (const double x : {100.0, 230.0}) {
                a.DrawLine(x, 40, x, 70);
                a.DrawLine(x, 70, x - 6, 64);
                a.DrawLine(x, 70, x + 6, 64);
                a.DrawLabel(kQuarter, x + 10, 60);
            }
        })(g);
        // A position whose sign lands on the dashes and moves.
        item(element("position"), Layer::Positions, [](Graphics& p) {
            p.DrawOval(40, 24, 10, 10);
            p.DrawLabel(QStringLiteral("+"), 30, 24);
        })(g);
        item(kNote, Layer::Labels, label(QStringLiteral("note"), 150, 90))(g);
    };
    const Replay r = throughScene(draw);
    const auto texts = textsOf(r.target);
    QCOMPARE(r.items.size(), 4);

    const QJsonValue plane = r.items[0], axis = r.items[1], position = r.items[2], note = r.items[3];
    QCOMPARE(plane[QStringLiteral("kind")].toString(), QStringLiteral("plane"));
    QCOMPARE(plane[QStringLiteral("parts")].toArray().size(), 1);
    // The dashes' box: their ends, and half the pen either side of their line.
    const QRectF dashes = boxOf(plane[QStringLiteral("bbox")]);
    QVERIFY(dashes.left() <= 10 && dashes.right() >= 186 && dashes.left() >= 10 - pen / 2 && dashes.right() <= 186 + pen / 2);
    QVERIFY(sameBox(QRectF(dashes.left(), 20 - pen / 2, dashes.width(), pen), dashes));
    QVERIFY(sameBox(boxOf(plane[QStringLiteral("parts")][0]), dashes));
    QVERIFY(plane[QStringLiteral("label")].isNull());

    // The copy off the picture leaves no part and no label.
    QCOMPARE(axis[QStringLiteral("parts")].toArray().size(), 1);
    const QRectF arrow = boxOf(axis[QStringLiteral("bbox")]);
    QVERIFY(arrow.contains(QRectF(94, 40, 12, 30)));
    QVERIFY(QRectF(94 - pen / 2, 40 - pen / 2, 12 + pen, 30 + pen).contains(arrow));
    const QJsonValue height = axis[QStringLiteral("label")];
    QCOMPARE(height[QStringLiteral("text")].toString(), kQuarter);
    QCOMPARE(height[QStringLiteral("boxes")].toArray().size(), 1);

    // Every label box is the box of the text call replayed for it.
    const auto call = [&](const QString& text) {
        return *std::find_if(texts.begin(), texts.end(), [&](const Call& c) { return c.text == text; });
    };
    QCOMPARE(texts.size(), std::size_t(3));
    QVERIFY(sameBox(boxOf(height[QStringLiteral("bbox")]), checks::textBox(call(kQuarter))));
    QVERIFY(sameBox(boxOf(height[QStringLiteral("boxes")][0]), checks::textBox(call(kQuarter))));
    const Call sign = call(QStringLiteral("+"));
    QVERIFY(sign.args != std::vector<double>({30, 24}));
    QVERIFY(sameBox(boxOf(position[QStringLiteral("label")][QStringLiteral("bbox")]), checks::textBox(sign)));
    QCOMPARE(note[QStringLiteral("text")].toString(), QStringLiteral("note"));
    QVERIFY(sameBox(boxOf(note[QStringLiteral("bbox")]), checks::textBox(call(QStringLiteral("note")))));
    QVERIFY(note[QStringLiteral("label")].isNull());
}

QTEST_GUILESS_MAIN(TestScene)
#include "test_scene.moc"
