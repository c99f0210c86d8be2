// The "all symmetry elements" view on the recording context: the derived elements of a
// group drawn under the entered ones, and the double glide plane e.
#include "../render/call_checks.h"

#include "engine/catalogue.h"
#include "render/allelements.h"

#include <QTest>

#include <optional>

using namespace Module1;
using checks::Call;
using checks::Kind;

namespace {

// The surface startup(800, 600) describes: 400 x 300, margins 40 and 30. So
// xw(f) = 40 + 320 f, yh(f) = 30 + 240 f, and lines reach from 20 to 380 across and from
// 15 to 285 down; the pen is 2 (linethickness 2, pf 1).
constexpr int kFrameCalls = 7;  // outline and its three labels
constexpr int kPageCalls = 2;   // the step text's blank corner and text

std::vector<Call> drawn(Integer view, Integer all)
{
    allelements = all;
    RecordingGraphics g(400, 300);
    g.setFontSize(20);
    g.setDrawingColor(kInk);
    display(g, view);
    allelements = 0;
    return g.calls();
}

// What the switch adds: calls before the entered commands and calls after them. Empty
// when the picture with the switch on is not the picture without it plus these two.
struct Added {
    std::vector<Call> under;
    std::vector<Call> over;
};

std::optional<Added> addedBySwitch(Integer view)
{
    const std::vector<Call> off = drawn(view, 0), on = drawn(view, 1);
    if (off.size() < kFrameCalls + kPageCalls || on.size() < off.size())
        return std::nullopt;
    const auto walk = std::vector<Call>(off.begin() + kFrameCalls, off.end() - kPageCalls);
    if (!std::equal(off.begin(), off.begin() + kFrameCalls, on.begin())
        || !std::equal(off.end() - kPageCalls, off.end(), on.end() - kPageCalls))
        return std::nullopt;
    // The entered commands come out call for call; find where they start.
    for (auto at = on.begin() + kFrameCalls; at + static_cast<std::ptrdiff_t>(walk.size()) <= on.end() - kPageCalls; ++at)
        if (std::equal(walk.begin(), walk.end(), at))
            return Added{{on.begin() + kFrameCalls, at},
                         {at + static_cast<std::ptrdiff_t>(walk.size()), on.end() - kPageCalls}};
    return std::nullopt;
}

bool holds(const std::vector<Call>& calls, Kind kind, const QList<double>& args, std::uint32_t color = kInk)
{
    return std::any_of(calls.begin(), calls.end(), [&](const Call& c) {
        return c.color == color && checks::mismatch(c, kind, args, 0.01).isEmpty();
    });
}

void enter(const QStringList& commands)
{
    startup(800, 600);
    for (const QString& c : commands)
        QVERIFY2(apply_command(c.toStdString()).empty(), qPrintable(c));
}

using Lines = QList<QList<double>>;

}  // namespace

class TestAllElements : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        startup(800, 600);
        allelements = 0;
    }

    // Cmcm entered as m10 g202 m31 L3 (C m c m): the centring makes a b glide normal to
    // a at x = 1/4 and an n glide normal to b at y = 1/4; the planes' products are 2₁ axes
    // along c through x = y = 0 and 2-fold axes along a through y = z = 0 (c glide at
    // y = 0 times mirror at z = 1/4). None of these do the entered commands draw; in ca
    // no axis passes through the origin (those along b lie at z = 1/4).
    void derivedElementsGoUnderTheEnteredOnes_data()
    {
        QTest::addColumn<Integer>("view");
        QTest::addColumn<Lines>("blanks");  // white blanking lines of derived planes
        QTest::addColumn<bool>("lensAtOrigin");
        // ab: normal to a runs across at yh(1/4) = 90, normal to b down at xw(1/4) = 120.
        QTest::newRow("ab") << Integer(1)
                            << Lines{{20, 90, 380, 90}, {20, 210, 380, 210}, {120, 15, 120, 285}, {280, 15, 280, 285}}
                            << true;
        // bc: b runs down, so the n glide normal to b runs across at yh(1/4).
        QTest::newRow("bc") << Integer(2) << Lines{{20, 90, 380, 90}, {20, 210, 380, 210}} << true;
        // ca: a runs across, so the b glide normal to a runs down at xw(1/4).
        QTest::newRow("ca") << Integer(3) << Lines{{120, 15, 120, 285}, {280, 15, 280, 285}} << false;
    }

    void derivedElementsGoUnderTheEnteredOnes()
    {
        QFETCH(Integer, view);
        QFETCH(Lines, blanks);
        QFETCH(bool, lensAtOrigin);
        enter({"m10", "g202", "m31", "L3"});
        const std::optional<Added> added = addedBySwitch(view);
        QVERIFY2(added.has_value(), "the entered elements are not drawn as before");
        QVERIFY(!added->under.empty());
        QVERIFY(added->over.empty());  // no e plane in Cmcm
        for (const QList<double>& line : blanks)
            QVERIFY2(holds(added->under, Kind::Line, line, kWhite),
                     qPrintable(QStringLiteral("no blank line at %1,%2").arg(line[0]).arg(line[1])));
        // A lens at the origin: t = 0.1 x 30 x √2, ellipse (40 − t, 30 − 2t, 2t, 4t).
        const double t = 0.1 * 30 * std::sqrt(2.0);
        QCOMPARE(holds(added->under, Kind::FilledOval, {40 - t, 30 - 2 * t, 2 * t, 4 * t}), lensAtOrigin);
    }

    void offDrawsOnlyTheEntered()
    {
        enter({"m10", "g202", "m31", "L3"});
        const std::vector<Call> before = drawn(1, 0);
        startup(800, 600);
        QVERIFY(Groups::load(*Groups::find_entry("Cmcm")).empty());
        QCOMPARE(drawn(1, 0), before);
        // The same commands one by one give the same list of calls.
        std::vector<Call> walk(before.begin(), before.begin() + kFrameCalls);
        RecordingGraphics g(400, 300);
        g.setFontSize(20);
        g.setDrawingColor(kInk);
        g.setPenSize(2);
        for (Integer i = 1; i <= nc; ++i)
            draw_command(g, 1, comm(i));
        walk.insert(walk.end(), g.calls().begin(), g.calls().end());
        walk.insert(walk.end(), before.end() - kPageCalls, before.end());
        QCOMPARE(before, walk);
    }

    void symbolSwitchHidesDerivedElementsToo()
    {
        enter({"m10", "g202", "m31", "L3"});
        sym = 0;
        for (Integer view = 1; view <= 3; ++view)
            QCOMPARE(drawn(view, 1), drawn(view, 0));
        sym = 1;
    }

    void registersComeBack()
    {
        enter({"m10", "g212", "g311", "L3"});
        start_command('g');
        choose_axis(3);
        const Integer savedAxis = axis, savedGlide = glide, savedScrew = screw, savedCent = cent;
        const Single savedIntersect = intersect;
        for (Integer view = 1; view <= 3; ++view)
            drawn(view, 1);
        QCOMPARE(axis, savedAxis);
        QCOMPARE(glide, savedGlide);
        QCOMPARE(screw, savedScrew);
        QCOMPARE(cent, savedCent);
        QCOMPARE(intersect, savedIntersect);
    }

    // Cmce: the plane normal to c at z = 1/4 glides along a and, through the centring,
    // along b: an e plane. Entered as the a glide g311 it is redrawn over the entered
    // symbol; generated from other elements it is drawn with the rest.
    void doubleGlidePlane_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<bool>("entered");
        QTest::addColumn<Integer>("view");
        QTest::addColumn<Lines>("strokes");
        const QStringList asEntered{"m10", "g212", "g311", "L3"};
        const QStringList asDerived{"m10", "g212", "i0000", "L3"};
        // Parallel in ab: the corner K (374.4, 288)-(393.6, 288)-(393.6, 267.6), the
        // upward head from (393.6, 267.6) and the leftward head from (374.4, 288).
        const Lines corner{{374.4, 288, 393.6, 288}, {393.6, 288, 393.6, 267.6},
                           {393.6, 267.6, 390.4, 272.4}, {393.6, 267.6, 396.8, 272.4},
                           {374.4, 288, 380.8, 285.6}, {374.4, 288, 380.8, 290.4}};
        // Edge-on: dash 12 (6 x pen), then dots of 3 at 0.55 and 0.75 of the period 30,
        // from a twentieth of the surface in: c runs across in bc (x = xw(1/4) = 120)
        // and down in ca (y = yh(1/4) = 90).
        const Lines down{{120, 15, 120, 27}, {120, 31.5, 120, 34.5}, {120, 37.5, 120, 40.5},
                         {120, 45, 120, 57}, {280, 15, 280, 27}};
        const Lines across{{20, 90, 32, 90}, {36.5, 90, 39.5, 90}, {42.5, 90, 45.5, 90},
                           {50, 90, 62, 90}, {20, 210, 32, 210}};
        QTest::newRow("entered-ab-parallel") << asEntered << true << Integer(1) << corner;
        QTest::newRow("entered-bc-edge-on") << asEntered << true << Integer(2) << down;
        QTest::newRow("entered-ca-edge-on") << asEntered << true << Integer(3) << across;
        QTest::newRow("derived-ab-parallel") << asDerived << false << Integer(1) << corner;
        QTest::newRow("derived-bc-edge-on") << asDerived << false << Integer(2) << down;
    }

    void doubleGlidePlane()
    {
        QFETCH(QStringList, commands);
        QFETCH(bool, entered);
        QFETCH(Integer, view);
        QFETCH(Lines, strokes);
        enter(commands);
        const std::optional<Added> added = addedBySwitch(view);
        QVERIFY(added.has_value());
        const std::vector<Call>& where = entered ? added->over : added->under;
        for (const QList<double>& s : strokes)
            QVERIFY2(holds(where, Kind::Line, s),
                     qPrintable(QStringLiteral("no stroke from %1,%2 to %3,%4").arg(s[0]).arg(s[1]).arg(s[2]).arg(s[3])));
        if (entered)
            QVERIFY(!added->under.empty());
    }

    // The edge-on e track is blanked wider than the entered dots (1.5 x pen) before it is drawn.
    void doubleGlideBlanksTheEnteredGlide()
    {
        enter({"m10", "g212", "g311", "L3"});
        const std::optional<Added> added = addedBySwitch(2);
        QVERIFY(added.has_value());
        const auto blank = std::find_if(added->over.begin(), added->over.end(), [](const Call& c) {
            return c.color == kWhite && checks::mismatch(c, Kind::Line, {120, 15, 120, 285}).isEmpty();
        });
        QVERIFY(blank != added->over.end());
        QVERIFY(blank->pen > 3.0);
        QCOMPARE(added->over.back().pen, 2.0);
    }
};

QTEST_MAIN(TestAllElements)
#include "test_allelements.moc"
