// Equivalent-position markers on a 400 x 300 surface (margins 40 and 30): circle radius
// 0.4 x 30 = 12, xw(f) = 40 + 320 f, yh(f) = 30 + 240 f; font size 20; pens 2, circles 1.
#include "call_checks.h"
#include "render/painter_graphics.h"
#include "render/view.h"

#include <QJsonArray>
#include <QPainter>
#include <QTest>

using namespace Module1;
using checks::Call;
using checks::Kind;
using Numbers = QList<double>;
using Offsets = QList<Numbers>;

namespace {

constexpr double kR = 12;
constexpr double kCirclePen = 1;  // half of linethickness 2
const QString kMinus = QStringLiteral("\u2013");
const QString kHalfMinus = QStringLiteral(".5\u2013");

void setPosition(Integer j, Single x, Single y, Single z, Single hand)
{
    pos(1, j) = x;
    pos(2, j) = y;
    pos(3, j) = z;
    pos(4, j) = hand;
}

// Calls in short: "O" a circle, "|" a line, a text as itself.
QStringList trace(const std::vector<Call>& calls)
{
    QStringList out;
    for (const Call& c : calls)
        out << (c.kind == Kind::Oval ? QStringLiteral("O")
                : c.kind == Kind::Line ? QStringLiteral("|")
                : c.kind == Kind::Text ? c.text
                                       : QStringLiteral("?"));
    return out;
}

// Empty when calls[i] and calls[i + 1] are the circle around (x, y) and its vertical
// diameter, both in the circle's pen; else why not.
QString dividedCircleAt(const std::vector<Call>& calls, std::size_t i, double x, double y)
{
    if (calls.size() < i + 2)
        return QStringLiteral("no divided circle at call %1").arg(i);
    QString why = checks::mismatch(calls[i], Kind::Oval, {x - kR, y - kR, 2 * kR, 2 * kR});
    if (why.isEmpty())
        why = checks::mismatch(calls[i + 1], Kind::Line, {x, y - kR, x, y + kR});
    if (why.isEmpty() && (calls[i].pen != kCirclePen || calls[i + 1].pen != kCirclePen))
        why = QStringLiteral("pens %1 and %2").arg(calls[i].pen).arg(calls[i + 1].pen);
    return why;
}

// Empty when every text among calls from i on sits at its offset from (x, y), in radii;
// a comma at twice the font size of the signs.
QString textsAt(const std::vector<Call>& calls, std::size_t i, double x, double y,
                const Offsets& offsets)
{
    for (const Numbers& o : offsets) {
        for (; i < calls.size() && calls[i].kind != Kind::Text; ++i) {}
        if (i == calls.size())
            return QStringLiteral("too few texts");
        const Call& t = calls[i++];
        QString why = checks::mismatch(t, Kind::Text, {x + o[0] * kR, y + o[1] * kR});
        const float size = t.text == QStringLiteral(",") ? 40.0f : 20.0f;
        if (why.isEmpty() && (t.fontSize != size || t.pen != 2 * kCirclePen))
            why = QStringLiteral("%1: font size %2, pen %3").arg(t.text).arg(t.fontSize).arg(t.pen);
        if (!why.isEmpty())
            return why;
    }
    return {};
}

bool isInk(QRgb p) { return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90; }

// What a Scene learns from the structure calls: the items with the span of calls each
// holds, and which texts came as labels (shown in brackets by itemTrace).
class ItemGraphics : public RecordingGraphics {
public:
    struct Item {
        QJsonObject fields;
        Layer layer;
        std::size_t first, end;
    };

    using RecordingGraphics::RecordingGraphics;

    void beginItem(const QJsonObject& fields, Layer layer) override
    {
        balanced = balanced && !open_;
        open_ = true;
        items.push_back({fields, layer, calls().size(), calls().size()});
    }
    void endItem() override
    {
        balanced = balanced && open_;
        open_ = false;
        if (!items.empty())
            items.back().end = calls().size();
    }
    void DrawLabel(const QString& text, double x, double y) override
    {
        labels.push_back(calls().size());
        RecordingGraphics::DrawLabel(text, x, y);
    }

    QStringList itemTrace(const Item& item) const
    {
        QStringList out = trace({calls().begin() + static_cast<std::ptrdiff_t>(item.first),
                                 calls().begin() + static_cast<std::ptrdiff_t>(item.end)});
        for (std::size_t l : labels)
            if (l >= item.first && l < item.end)
                out[static_cast<qsizetype>(l - item.first)] =
                    QLatin1Char('[') + calls()[l].text + QLatin1Char(']');
        return out;
    }

    std::vector<Item> items;
    std::vector<std::size_t> labels;
    bool balanced = true;  // no item begun inside another, none ended unbegun

private:
    bool open_ = false;
};

QJsonObject position(const QStringList& at, int hand)
{
    return {{"kind", "position"}, {"at", QJsonArray::fromStringList(at)}, {"hand", hand}};
}

}  // namespace

class TestMarkers : public QObject {
    Q_OBJECT

private slots:
    void init();

    void heightLabels_data();
    void heightLabels();
    void views_data();
    void views();
    void circlesAndPens();
    void noPositions();

    void mirrorParallelToPage_data();
    void mirrorParallelToPage();
    void dividedHalves_data();
    void dividedHalves();
    void coincidence_data();
    void coincidence();
    void crowdedSpot_data();
    void crowdedSpot();
    void positionItems();
    void diameterIsInked_data();
    void diameterIsInked();

private:
    // The general position (0.1, 0.2, 0.3) and second (a, b, c, hand), in view on a cell of skew.
    void drawPair(int view, float skew, const Numbers& second);

    RecordingGraphics g{400, 300};
};

void TestMarkers::init()
{
    startup(800, 600);
    g = RecordingGraphics(400, 300);
    g.setFontSize(20);
    g.setDrawingColor(kInk);
}

void TestMarkers::drawPair(int view, float skew, const Numbers& second)
{
    aa = skew;
    np = 2;
    setPosition(1, 0.1f, 0.2f, 0.3f, 1);
    setPosition(2, float(second[0]), float(second[1]), float(second[2]), float(second[3]));
    plot_equiv(g, view);
}

void TestMarkers::heightLabels_data()
{
    QTest::addColumn<float>("reference");  // c of the general position
    QTest::addColumn<float>("height");     // c of the second position
    QTest::addColumn<float>("hand");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<Numbers>("signOffset");   // from the centre, in radii
    QTest::addColumn<Numbers>("commaOffset");  // empty: no comma

    // The second position sits at a = 0.3, b = 0.6: centre (232, 102) in view 1.
    const QString minus = QStringLiteral("\u2013");
    const QString halfMinus = QStringLiteral(".5\u2013");
    QTest::newRow("same height: +") << 0.1f << 0.1f << 1.0f << "+" << Numbers{-1.75, -0.5}
                                    << Numbers{};
    QTest::newRow("1 - c: en dash") << 0.1f << 0.9f << 1.0f << minus << Numbers{-1.75, 1}
                                    << Numbers{};
    QTest::newRow("1/2 + c: .5+") << 0.1f << 0.6f << 1.0f << ".5+" << Numbers{1, -0.5} << Numbers{};
    QTest::newRow("1/2 - c: .5 en dash") << 0.1f << 0.4f << 1.0f << halfMinus << Numbers{1, 1}
                                         << Numbers{};
    QTest::newRow("no height matches") << 0.1f << 0.3f << 1.0f << "" << Numbers{} << Numbers{};
    QTest::newRow("within 0.0001") << 0.1f << 0.10009f << 1.0f << "+" << Numbers{-1.75, -0.5}
                                   << Numbers{};
    QTest::newRow("0.0002 off") << 0.1f << 0.1002f << 1.0f << "" << Numbers{} << Numbers{};
    // Coinciding heights: the earlier row wins.
    QTest::newRow("c = 1/4: 3/4 reads en dash, not .5+")
        << 0.25f << 0.75f << 1.0f << minus << Numbers{-1.75, 1} << Numbers{};
    QTest::newRow("c = 0: 1/2 reads .5+, not .5 en dash")
        << 0.0f << 0.5f << 1.0f << ".5+" << Numbers{1, -0.5} << Numbers{};
    // Opposite handedness adds a comma inside the circle.
    QTest::newRow("comma with +") << 0.1f << 0.1f << -1.0f << "+" << Numbers{-1.75, -0.5}
                                  << Numbers{-0.6, -1.0 / 3};
    QTest::newRow("comma with en dash") << 0.1f << 0.9f << -1.0f << minus << Numbers{-1.75, 1}
                                        << Numbers{-0.6, 1.0 / 3};
    QTest::newRow("comma with .5+") << 0.1f << 0.6f << -1.0f << ".5+" << Numbers{1, -0.5}
                                    << Numbers{0, -1.0 / 3};
    QTest::newRow("comma with .5 en dash") << 0.1f << 0.4f << -1.0f << halfMinus << Numbers{1, 1}
                                           << Numbers{0, 1.0 / 3};
    // A height no row names still shows the copy's hand, in the comma's place beside "+".
    QTest::newRow("no height, still its comma") << 0.1f << 0.3f << -1.0f << "" << Numbers{}
                                                << Numbers{-0.6, -1.0 / 3};
    // The d glides lift copies by quarters: 1/4 + c, 1/4 - c, 3/4 + c, 3/4 - c, written
    // right of the circle like the halves.
    QTest::newRow("1/4 + c") << 0.1f << 0.35f << 1.0f << "1/4+" << Numbers{1, -0.5} << Numbers{};
    QTest::newRow("1/4 - c, comma") << 0.1f << 0.15f << -1.0f << "1/4\u2013" << Numbers{1, 1}
                                    << Numbers{0, 1.0 / 3};
    QTest::newRow("3/4 + c, comma") << 0.1f << 0.85f << -1.0f << "3/4+" << Numbers{1, -0.5}
                                    << Numbers{0, -1.0 / 3};
    QTest::newRow("3/4 - c") << 0.1f << 0.65f << 1.0f << "3/4\u2013" << Numbers{1, 1} << Numbers{};
    QTest::newRow("c = 1/8: 7/8 reads en dash, not 3/4+")
        << 0.125f << 0.875f << 1.0f << minus << Numbers{-1.75, 1} << Numbers{};
}

void TestMarkers::heightLabels()
{
    QFETCH(float, reference);
    QFETCH(float, height);
    QFETCH(float, hand);
    QFETCH(QString, sign);
    QFETCH(Numbers, signOffset);
    QFETCH(Numbers, commaOffset);
    np = 2;
    setPosition(1, 0.1f, 0.1f, reference, 1);
    setPosition(2, 0.3f, 0.6f, height, hand);
    plot_equiv(g, 1);

    // Position 1 is always "+" at its own centre (72, 54); position 2's texts follow.
    auto texts = g.calls(Kind::Text);
    QVERIFY(!texts.empty());
    QCOMPARE(texts[0].text, QStringLiteral("+"));
    CHECK_CALL(texts[0], Kind::Text, 72 - 1.75 * kR, 54 - 0.5 * kR);
    texts.erase(texts.begin());

    const double x = 232, y = 102;
    QCOMPARE(texts.size(), std::size_t((sign.isEmpty() ? 0 : 1) + (commaOffset.isEmpty() ? 0 : 1)));
    if (sign.isEmpty()) {
        if (commaOffset.isEmpty())
            return;
        texts.insert(texts.begin(), texts[0]);  // the comma comes where it would after a sign
    }
    if (!sign.isEmpty())
        QCOMPARE(texts[0].text, sign);
    if (!sign.isEmpty()) {
        CHECK_CALL(texts[0], Kind::Text, x + signOffset[0] * kR, y + signOffset[1] * kR);
        QCOMPARE(texts[0].fontSize, 20.0f);
        // One font for every height label: the one element heights are set in.
        QCOMPARE(texts[0].fontName, QStringLiteral("Helvetica"));
        QCOMPARE(texts[0].color, kInk);
    }
    if (commaOffset.isEmpty())
        return;
    QCOMPARE(texts[1].text, QStringLiteral(","));
    CHECK_CALL(texts[1], Kind::Text, x + commaOffset[0] * kR, y + commaOffset[1] * kR);
    QCOMPARE(texts[1].fontSize, 40.0f);  // twice the size, halved again after
    QCOMPARE(g.FontSize(), 20.0f);
}

void TestMarkers::views_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<float>("skew");
    QTest::addColumn<Numbers>("centre1");
    QTest::addColumn<Numbers>("centre2");
    QTest::addColumn<QString>("sign2");

    // Position 1 (0.1, 0.2, 0.3); position 2 (0.9, 0.8, 0.7) is 1 - c in every view, so it
    // reads "–" only if the view takes the right coordinate as the reference height.
    const QString minus = QStringLiteral("\u2013");
    QTest::newRow("ab: across b, down a") << 1 << 0.0f << Numbers{104, 54} << Numbers{296, 246}
                                          << minus;
    QTest::newRow("bc: across c, down b") << 2 << 0.0f << Numbers{136, 78} << Numbers{264, 222}
                                          << minus;
    QTest::newRow("ca: across a, down c") << 3 << 0.0f << Numbers{72, 102} << Numbers{328, 198}
                                          << minus;
    // Only ca leans: down 0.3 moves left 0.015 x 320 = 4.8; down 0.7 moves 11.2.
    QTest::newRow("ca, monoclinic") << 3 << 0.05f << Numbers{67.2, 102} << Numbers{316.8, 198}
                                    << minus;
    QTest::newRow("ab, monoclinic, upright") << 1 << 0.05f << Numbers{104, 54} << Numbers{296, 246}
                                             << minus;
    QTest::newRow("bc, monoclinic, upright") << 2 << 0.05f << Numbers{136, 78} << Numbers{264, 222}
                                             << minus;
    // Any other view projects everything to the origin at height 0: all "+".
    QTest::newRow("unknown view") << 4 << 0.0f << Numbers{40, 30} << Numbers{40, 30} << "+";
}

void TestMarkers::views()
{
    QFETCH(int, view);
    QFETCH(float, skew);
    QFETCH(Numbers, centre1);
    QFETCH(Numbers, centre2);
    QFETCH(QString, sign2);
    drawPair(view, skew, {0.9, 0.8, 0.7, 1});

    const auto circles = g.calls(Kind::Oval);
    QCOMPARE(circles.size(), std::size_t(2));
    CHECK_CALL(circles[0], Kind::Oval, centre1[0] - kR, centre1[1] - kR, 2 * kR, 2 * kR);
    CHECK_CALL(circles[1], Kind::Oval, centre2[0] - kR, centre2[1] - kR, 2 * kR, 2 * kR);
    const auto texts = g.calls(Kind::Text);
    QCOMPARE(texts.size(), std::size_t(2));
    QCOMPARE(texts[1].text, sign2);
}

void TestMarkers::circlesAndPens()
{
    pf = 2;  // pens 2 x 2: circles 2, afterwards 4
    np = 3;
    setPosition(1, 0.1f, 0.1f, 0.1f, 1);
    setPosition(2, 0.5f, 0.5f, 0.6f, -1);
    setPosition(3, 1.2f, -0.05f, 0.9f, 1);  // beyond the cell: drawn at its place in it, (0.2, 0.95)
    g.setFontName(QStringLiteral("Helvetica"));
    plot_equiv(g, 1);

    const auto circles = g.calls(Kind::Oval);
    QCOMPARE(circles.size(), std::size_t(3));
    CHECK_CALL(circles[0], Kind::Oval, 72 - kR, 54 - kR, 24, 24);
    CHECK_CALL(circles[1], Kind::Oval, 200 - kR, 150 - kR, 24, 24);
    CHECK_CALL(circles[2], Kind::Oval, 344 - kR, 78 - kR, 24, 24);
    for (const Call& c : circles) {
        QCOMPARE(c.pen, 2.0);
        QCOMPARE(c.color, kInk);
    }
    for (const Call& t : g.calls(Kind::Text))
        QCOMPARE(t.pen, 4.0);
    QCOMPARE(g.PenSize(), 4.0);
    QCOMPARE(g.FontName(), QStringLiteral("Helvetica"));
    QCOMPARE(g.DrawingColor(), kInk);
}

void TestMarkers::noPositions()
{
    np = 0;
    g.setFontName(QStringLiteral("Courier"));
    plot_equiv(g, 1);
    QVERIFY(g.calls().empty());
    QCOMPARE(g.FontName(), QStringLiteral("Helvetica"));
}

void TestMarkers::mirrorParallelToPage_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<float>("skew");
    QTest::addColumn<Numbers>("image");  // a, b, c, hand
    QTest::addColumn<Numbers>("centre");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<Numbers>("signAt");
    QTest::addColumn<Numbers>("commaAt");

    // The general position (0.1, 0.2, 0.3) and its image in a mirror normal to the height.
    QTest::newRow("ab, m normal to c at 0: comma in the left half")
        << 1 << 0.0f << Numbers{0.1, 0.2, 0.7, -1} << Numbers{40 + 320 * 0.2, 30 + 240 * 0.1}
        << kMinus << Numbers{-1.75, 1} << Numbers{-0.6, 1.0 / 3};
    QTest::newRow("ab, m normal to c at 1/4: comma in the right half")
        << 1 << 0.0f << Numbers{0.1, 0.2, 0.2, -1} << Numbers{40 + 320 * 0.2, 30 + 240 * 0.1}
        << kHalfMinus << Numbers{1, 1} << Numbers{0, 1.0 / 3};
    QTest::newRow("bc, m normal to a") << 2 << 0.0f << Numbers{0.9, 0.2, 0.3, -1}
                                       << Numbers{40 + 320 * 0.3, 30 + 240 * 0.2} << kMinus
                                       << Numbers{-1.75, 1} << Numbers{-0.6, 1.0 / 3};
    // The pair leans with its down fraction c = 0.3 like any circle.
    QTest::newRow("ca, monoclinic, m normal to b")
        << 3 << 0.05f << Numbers{0.1, 0.8, 0.3, -1}
        << Numbers{40 + 320 * (0.1 - 0.3 * 0.05), 30 + 240 * 0.3} << kMinus << Numbers{-1.75, 1}
        << Numbers{-0.6, 1.0 / 3};
}

void TestMarkers::mirrorParallelToPage()
{
    QFETCH(Numbers, image);
    QFETCH(int, view);
    QFETCH(float, skew);
    QFETCH(Numbers, centre);
    QFETCH(QString, sign);
    QFETCH(Numbers, signAt);
    QFETCH(Numbers, commaAt);
    drawPair(view, skew, image);

    // One outline, not two, then the diameter, the right-handed sign, the left-handed one
    // and its single comma.
    const auto& calls = g.calls();
    QCOMPARE(trace(calls), (QStringList{"O", "|", "+", sign, ","}));
    const QString circle = dividedCircleAt(calls, 0, centre[0], centre[1]);
    QVERIFY2(circle.isEmpty(), qPrintable(circle));
    const QString texts = textsAt(calls, 2, centre[0], centre[1], {{-1.75, -0.5}, signAt, commaAt});
    QVERIFY2(texts.isEmpty(), qPrintable(texts));
    QCOMPARE(g.FontSize(), 20.0f);
    QCOMPARE(g.PenSize(), 2 * kCirclePen);
}

void TestMarkers::dividedHalves_data()
{
    QTest::addColumn<Numbers>("heights");  // positions 2 and 3, both at a = 0.3, b = 0.6
    QTest::addColumn<Numbers>("hands");
    QTest::addColumn<QStringList>("pair");  // what they draw, after position 1's circle and "+"
    QTest::addColumn<Offsets>("textsAt");   // of each text in pair, in radii

    // The reference c = 0.1. The left-handed comma stays where a lone copy has it: left of
    // the diameter beside "+" and "–", on the right beside ".5+" and ".5–".
    QTest::newRow("left-handed -, comma in the left half, below")
        << Numbers{0.1, 0.9} << Numbers{1, -1} << QStringList{"O", "|", "+", kMinus, ","}
        << Offsets{{-1.75, -0.5}, {-1.75, 1}, {-0.6, 1.0 / 3}};
    QTest::newRow("left-handed +, comma in the left half, above")
        << Numbers{0.9, 0.1} << Numbers{1, -1} << QStringList{"O", "|", kMinus, "+", ","}
        << Offsets{{-1.75, 1}, {-1.75, -0.5}, {-0.6, -1.0 / 3}};
    QTest::newRow("left-handed .5+, comma in the right half, above")
        << Numbers{0.4, 0.6} << Numbers{1, -1} << QStringList{"O", "|", kHalfMinus, ".5+", ","}
        << Offsets{{1, 1}, {1, -0.5}, {0, -1.0 / 3}};
    QTest::newRow("left-handed .5-, comma in the right half, below")
        << Numbers{0.6, 0.4} << Numbers{1, -1} << QStringList{"O", "|", ".5+", kHalfMinus, ","}
        << Offsets{{1, -0.5}, {1, 1}, {0, 1.0 / 3}};
    // Whichever comes first, the right-handed copy draws the circle.
    QTest::newRow("left-handed first") << Numbers{0.9, 0.1} << Numbers{-1, 1}
                                       << QStringList{"O", "|", "+", kMinus, ","}
                                       << Offsets{{-1.75, -0.5}, {-1.75, 1}, {-0.6, 1.0 / 3}};
    // A copy at none of the heights has no sign; a left-handed one still shows its comma.
    QTest::newRow("left-handed at no height: its comma")
        << Numbers{0.1, 0.3} << Numbers{1, -1} << QStringList{"O", "|", "+", ","}
        << Offsets{{-1.75, -0.5}, {-0.6, -1.0 / 3}};
    QTest::newRow("right-handed at no height") << Numbers{0.3, 0.9} << Numbers{1, -1}
                                               << QStringList{"O", "|", kMinus, ","}
                                               << Offsets{{-1.75, 1}, {-0.6, 1.0 / 3}};
}

void TestMarkers::dividedHalves()
{
    QFETCH(Numbers, heights);
    QFETCH(Numbers, hands);
    QFETCH(QStringList, pair);
    QFETCH(Offsets, textsAt);
    np = 3;
    setPosition(1, 0.1f, 0.1f, 0.1f, 1);
    setPosition(2, 0.3f, 0.6f, float(heights[0]), float(hands[0]));
    setPosition(3, 0.3f, 0.6f, float(heights[1]), float(hands[1]));
    plot_equiv(g, 1);

    const auto& calls = g.calls();
    QCOMPARE(trace(calls), QStringList({"O", "+"}) + pair);
    const double x = 40 + 320 * 0.6, y = 30 + 240 * 0.3;
    const QString circle = dividedCircleAt(calls, 2, x, y);
    QVERIFY2(circle.isEmpty(), qPrintable(circle));
    const QString texts = ::textsAt(calls, 2, x, y, textsAt);
    QVERIFY2(texts.isEmpty(), qPrintable(texts));
}

void TestMarkers::coincidence_data()
{
    QTest::addColumn<Numbers>("second");  // a, b, c, hand; the first is (0.1, 0.1, 0.1), +1
    QTest::addColumn<QStringList>("drawn");
    QTest::addColumn<Offsets>("textsAt");  // the second's, from its own centre

    // In view 1 b runs across and a down; both fractions must agree within 0.0001.
    const QStringList divided{"O", "|", "+", kMinus, ","};
    const Offsets minusComma{{-1.75, 1}, {-0.6, 1.0 / 3}};
    QTest::newRow("mirror image") << Numbers{0.1, 0.1, 0.9, -1} << divided << minusComma;
    QTest::newRow("across within 0.0001") << Numbers{0.1, 0.10009, 0.9, -1} << divided
                                          << minusComma;
    QTest::newRow("down within 0.0001") << Numbers{0.10009, 0.1, 0.9, -1} << divided
                                        << minusComma;
    // Not one spot: two whole circles.
    const QStringList apart{"O", "+", "O", kMinus, ","};
    QTest::newRow("across 0.0002 off") << Numbers{0.1, 0.1002, 0.9, -1} << apart << minusComma;
    QTest::newRow("down 0.0002 off") << Numbers{0.1002, 0.1, 0.9, -1} << apart << minusComma;
    QTest::newRow("same hand on one spot") << Numbers{0.1, 0.1, 0.6, 1}
                                           << QStringList{"O", "+", "O", ".5+"}
                                           << Offsets{{1, -0.5}};
}

void TestMarkers::coincidence()
{
    QFETCH(Numbers, second);
    QFETCH(QStringList, drawn);
    QFETCH(Offsets, textsAt);
    np = 2;
    setPosition(1, 0.1f, 0.1f, 0.1f, 1);
    setPosition(2, float(second[0]), float(second[1]), float(second[2]), float(second[3]));
    plot_equiv(g, 1);

    const auto& calls = g.calls();
    QCOMPARE(trace(calls), drawn);
    const double x = 40 + 320 * 0.1, y = 30 + 240 * 0.1;
    const double x2 = 40 + 320 * second[1], y2 = 30 + 240 * second[0];
    if (drawn[1] == QStringLiteral("|")) {
        // Around the first's centre: the right-handed copy draws the circle.
        const QString circle = dividedCircleAt(calls, 0, x, y);
        QVERIFY2(circle.isEmpty(), qPrintable(circle));
    } else {
        CHECK_CALL(calls[0], Kind::Oval, x - kR, y - kR, 2 * kR, 2 * kR);
        CHECK_CALL(calls[2], Kind::Oval, x2 - kR, y2 - kR, 2 * kR, 2 * kR);
    }
    const QString texts = ::textsAt(calls, 3, x2, y2, textsAt);
    QVERIFY2(texts.isEmpty(), qPrintable(texts));
}

void TestMarkers::crowdedSpot_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("drawn");

    // Copies on one spot pair off in order, the first of each hand together: at heights
    // 0.1 (+), 0.9 (-), 0.4 (-), 0.6 (+) that is 1 with 2 and 3 with 4.
    QTest::newRow("three: a divided circle and a lone left-handed copy")
        << 3 << QStringList{"O", "|", "+", kMinus, ",", "O", kHalfMinus, ","};
    QTest::newRow("four: two divided circles")
        << 4 << QStringList{"O", "|", "+", kMinus, ",", "O", "|", ".5+", kHalfMinus, ","};
}

void TestMarkers::crowdedSpot()
{
    QFETCH(int, count);
    QFETCH(QStringList, drawn);
    np = count;
    setPosition(1, 0.1f, 0.1f, 0.1f, 1);
    setPosition(2, 0.1f, 0.1f, 0.9f, -1);
    setPosition(3, 0.1f, 0.1f, 0.4f, -1);
    setPosition(4, 0.1f, 0.1f, 0.6f, 1);
    plot_equiv(g, 1);
    QCOMPARE(trace(g.calls()), drawn);
}

void TestMarkers::positionItems()
{
    np = 4;
    setPosition(1, 0.1f, 0.1f, 0.1f, 1);
    setPosition(2, 0.3f, 0.6f, 0.4f, -1);  // divided with 3, which draws the circle
    setPosition(3, 0.3f, 0.6f, 0.6f, 1);
    // -0 is described as 0; no height, so circle and comma only; on the cell's top edge,
    // so drawn again on its bottom edge.
    setPosition(4, -0.0f, 0.5f, 0.3f, -1);
    ItemGraphics items(400, 300);
    items.setFontSize(20);
    items.setDrawingColor(kInk);
    plot_equiv(items, 1);
    plot_equiv(g, 1);

    // A plain context draws the very same calls.
    QCOMPARE(items.calls(), g.calls());
    QVERIFY(items.balanced);
    const std::vector<QJsonObject> fields{
        position({"0.1000", "0.1000", "0.1000"}, 1), position({"0.3000", "0.6000", "0.6000"}, 1),
        position({"0.3000", "0.6000", "0.4000"}, -1), position({"0.0000", "0.5000", "0.3000"}, -1),
        position({"1.0000", "0.5000", "0.3000"}, -1)};
    // Signs are labels the Scene may move; circles, the diameter and commas are the symbol.
    const std::vector<QStringList> ink{
        {"O", "[+]"}, {"O", "|", "[.5+]"}, {"[" + kHalfMinus + "]", ","}, {"O", ","}, {"O", ","}};
    QCOMPARE(items.items.size(), fields.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ItemGraphics::Item& item = items.items[i];
        QCOMPARE(item.fields, fields[i]);
        QCOMPARE(item.layer, Layer::Positions);
        QCOMPARE(item.first, next);  // nothing drawn between or outside items
        QCOMPARE(items.itemTrace(item), ink[i]);
        next = item.end;
    }
    QCOMPARE(next, items.calls().size());
}

void TestMarkers::diameterIsInked_data()
{
    QTest::addColumn<float>("hand");  // of the copy at 0.9 under the general position
    QTest::addColumn<bool>("divided");
    QTest::newRow("opposite hands: divided") << -1.0f << true;
    QTest::newRow("same hand: whole circle") << 1.0f << false;
}

void TestMarkers::diameterIsInked()
{
    QFETCH(float, hand);
    QFETCH(bool, divided);
    linethickness = 4;  // circle pen 2: the diameter covers columns X - 1 and X whole
    np = 2;
    setPosition(1, 0.5f, 0.5f, 0.1f, 1);
    setPosition(2, 0.5f, 0.5f, 0.9f, hand);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterGraphics pg(painter);
        pg.setFontSize(20);
        pg.setDrawingColor(kInk);
        plot_equiv(pg, 1);
    }
    const int x = 40 + 320 / 2, y = 30 + 240 / 2, r = int(kR);
    QVERIFY(isInk(image.pixel(x - r, y)));  // the outline, either way
    // The upper half of the diameter: the signs stand outside the circle, the comma below
    // the centre.
    for (int row = y - r + 3; row <= y - 3; ++row)
        for (int column : {x - 1, x})
            QVERIFY2(isInk(image.pixel(column, row)) == divided,
                     qPrintable(QStringLiteral("(%1, %2)").arg(column).arg(row)));
}

QTEST_MAIN(TestMarkers)
#include "test_markers.moc"
