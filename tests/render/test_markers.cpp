// Equivalent-position markers on a 400 x 300 surface (margins 40 and 30): circle radius
// 0.4 x 30 = 12, xw(f) = 40 + 320 f, yh(f) = 30 + 240 f; font size 20.
#include "call_checks.h"
#include "render/view.h"

#include <QTest>

using namespace Module1;
using checks::Call;
using checks::Kind;
using Numbers = QList<double>;

namespace {

constexpr double kR = 12;

void setPosition(Integer j, Single x, Single y, Single z, Single hand)
{
    pos(1, j) = x;
    pos(2, j) = y;
    pos(3, j) = z;
    pos(4, j) = hand;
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

private:
    RecordingGraphics g{400, 300};
};

void TestMarkers::init()
{
    startup(800, 600);
    g = RecordingGraphics(400, 300);
    g.setFontSize(20);
    g.setDrawingColor(kInk);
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
    QTest::newRow("no height, no comma") << 0.1f << 0.3f << -1.0f << "" << Numbers{} << Numbers{};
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
    if (sign.isEmpty())
        return;
    QCOMPARE(texts[0].text, sign);
    CHECK_CALL(texts[0], Kind::Text, x + signOffset[0] * kR, y + signOffset[1] * kR);
    QCOMPARE(texts[0].fontSize, 20.0f);
    QCOMPARE(texts[0].fontName, QStringLiteral("Times New Roman"));
    QCOMPARE(texts[0].color, kInk);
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
    aa = skew;
    np = 2;
    setPosition(1, 0.1f, 0.2f, 0.3f, 1);
    setPosition(2, 0.9f, 0.8f, 0.7f, 1);
    plot_equiv(g, view);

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
    setPosition(3, 1.2f, -0.05f, 0.9f, 1);  // beyond the cell: drawn, the surface clips
    g.setFontName(QStringLiteral("Helvetica"));
    plot_equiv(g, 1);

    const auto circles = g.calls(Kind::Oval);
    QCOMPARE(circles.size(), std::size_t(3));
    CHECK_CALL(circles[0], Kind::Oval, 72 - kR, 54 - kR, 24, 24);
    CHECK_CALL(circles[1], Kind::Oval, 200 - kR, 150 - kR, 24, 24);
    CHECK_CALL(circles[2], Kind::Oval, 24 - kR, 318 - kR, 24, 24);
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

QTEST_GUILESS_MAIN(TestMarkers)
#include "test_markers.moc"
