// The "all symmetry elements" view on the recording context: the derived elements of a
// group drawn in colour under the entered ones of their layer, and the double glide plane e.
#include "../render/call_checks.h"

#include "groups/catalogue.h"
#include "render/allelements.h"

#include <QJsonArray>
#include <QTest>

#include <optional>

using namespace Module1;
using checks::Call;
using checks::Kind;
using checks::strokes;
using checks::texts;

namespace {

// The surface startup(800, 600) describes: 400 x 300, margins 40 and 30. So
// xw(f) = 40 + 320 f, yh(f) = 30 + 240 f, and lines reach from 20 to 380 across and from
// 15 to 285 down; the pen is 2 (linethickness 2, pf 1).
const QRectF kPicture(0, 0, 400, 300);

RecordingGraphics surface()
{
    RecordingGraphics g(400, 300);
    g.setFontSize(20);
    g.setDrawingColor(kInk);
    return g;
}

std::vector<Call> drawn(Integer view, Integer all)
{
    allelements = all;
    RecordingGraphics g = surface();
    display(g, view);
    allelements = 0;
    return g.calls();
}

std::optional<checks::Layers> layersDrawn(Integer view, Integer all) { return checks::layersOf(drawn(view, all)); }

// The entered symbols drawn as without the switch. The corner symbol, right of the cell,
// may stand in another slot: with the switch on the group's arrows may hold its place.
bool sameEntered(const Call* on, const std::vector<Call>& off)
{
    std::optional<double> dy;
    for (std::size_t i = 0; i < off.size(); ++i) {
        Call want = off[i];
        if (want.kind == Kind::Line && std::min(want.args[0], want.args[2]) > xw(1)) {
            if (!dy)
                dy = on[i].args.size() == 4 ? on[i].args[1] - want.args[1] : 0;
            want.args[1] += *dy;
            want.args[3] += *dy;
        }
        const QList<double> args(want.args.begin(), want.args.end());
        want.args = on[i].args;
        if (!(on[i] == want) || !checks::mismatch(on[i], want.kind, args).isEmpty())
            return false;
    }
    return true;
}

// What the switch adds to the symbols: derived calls before the entered ones (plane lines
// under the entered planes) and after them (axes and centres, over every plane line).
// Empty when the entered symbols do not come out call for call, or the outline changed.
struct Added {
    std::vector<Call> under;
    std::vector<Call> over;
};

std::optional<Added> addedBySwitch(Integer view)
{
    const auto off = layersDrawn(view, 0), on = layersDrawn(view, 1);
    if (!off || !on || off->outline != on->outline || on->symbols.size() < off->symbols.size())
        return std::nullopt;
    const std::vector<Call>& walk = off->symbols;
    for (auto at = on->symbols.begin(); at + static_cast<std::ptrdiff_t>(walk.size()) <= on->symbols.end(); ++at)
        if (sameEntered(&*at, walk))
            return Added{{on->symbols.begin(), at}, {at + static_cast<std::ptrdiff_t>(walk.size()), on->symbols.end()}};
    return std::nullopt;
}

bool holds(const std::vector<Call>& calls, Kind kind, const QList<double>& args, std::uint32_t color)
{
    return std::any_of(calls.begin(), calls.end(), [&](const Call& c) {
        return c.color == color && checks::mismatch(c, kind, args, 0.01).isEmpty();
    });
}

// Where the calls lie one after another in `within`, or -1.
std::ptrdiff_t findRun(const std::vector<Call>& within, const std::vector<Call>& calls)
{
    const auto at = std::search(within.begin(), within.end(), calls.begin(), calls.end());
    return calls.empty() || at == within.end() ? -1 : at - within.begin();
}

void enter(const QStringList& commands)
{
    startup(800, 600);
    for (const QString& c : commands)
        QVERIFY2(apply_command(c.toStdString()).empty(), qPrintable(c));
}

// One element drawn on its own as display draws an entered one.
std::vector<Call> element(Integer view, const std::string& command, bool doubleGlide)
{
    RecordingGraphics g = surface();
    g.setPenSize(2);
    draw_element(g, view, command, true, doubleGlide);
    return g.calls();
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
        derivedcolour = true;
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
        // The derived planes go under the entered ones.
        for (const QList<double>& line : blanks)
            QVERIFY2(holds(added->under, Kind::Line, line, kWhite),
                     qPrintable(QStringLiteral("no blank line at %1,%2").arg(line[0]).arg(line[1])));
        // A lens at the origin: t = 0.1 x 30 x √2, ellipse (40 − t, 30 − 2t, 2t, 4t); an
        // axis symbol, it goes over every plane line.
        const double t = 0.1 * 30 * std::sqrt(2.0);
        QCOMPARE(holds(added->over, Kind::FilledOval, {40 - t, 30 - 2 * t, 2 * t, 4 * t}, kDerived), lensAtOrigin);
        // Whatever the switch adds is derived: blanked in white, inked in the colour.
        for (const auto* part : {&added->under, &added->over})
            for (const Call& c : *part)
                QVERIFY2(c.color == kWhite || c.color == kDerived, qPrintable(describe(c)));
    }

    // The entered elements keep their labels when the derived ones join them.
    void enteredLabelsStay()
    {
        enter({"m10", "g202", "m31", "L3"});
        for (Integer view = 1; view <= 3; ++view) {
            const auto off = layersDrawn(view, 0), on = layersDrawn(view, 1);
            QVERIFY(off && on);
            const std::vector<Call> enteredOn = checks::withColor(on->labels, kInk);
            for (const Call& label : off->labels)
                QVERIFY2(std::any_of(enteredOn.begin(), enteredOn.end(), [&](const Call& c) { return c.text == label.text; }),
                         qPrintable(describe(label)));
            QCOMPARE(enteredOn.size(), off->labels.size());
        }
    }

    void offDrawsOnlyTheEntered()
    {
        enter({"m10", "g202", "m31", "L3"});
        const std::vector<Call> before = drawn(1, 0);
        startup(800, 600);
        QVERIFY(Groups::load(*Groups::find_entry("Cmcm")).empty());
        QCOMPARE(drawn(1, 0), before);
        // The same commands one by one give the same symbols, the mirror parallel to the
        // page (drawn last) raised up the margin off the ends of the plane lines, and
        // their labels where they were asked or just clear of the ink.
        const auto layers = checks::layersOf(before);
        QVERIFY(layers);
        RecordingGraphics corner = surface();
        corner.setPenSize(2);
        draw_command(corner, 1, "m31");
        const std::vector<Call> alone = strokes(corner.calls());
        QVERIFY(!alone.empty() && layers->symbols.size() > alone.size());
        const double lift = alone.front().args[1] - layers->symbols[layers->symbols.size() - alone.size()].args[1];
        QVERIFY(lift >= 0);
        RecordingGraphics g = surface();
        g.setPenSize(2);
        for (Integer i = 1; i <= nc; ++i) {
            parlift = comm(i) == "m31" ? lift : 0;
            draw_command(g, 1, comm(i));
        }
        parlift = 0;
        QCOMPARE(layers->symbols, strokes(g.calls()));
        QVERIFY(layers->labels.size() >= 4);
        const std::vector<Call> labels(layers->labels.begin() + 3, layers->labels.end() - 1);
        const QString why = checks::labelMismatch(labels, texts(g.calls()), kPicture);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void symbolSwitchHidesDerivedElementsToo()
    {
        enter({"m10", "g202", "m31", "L3"});
        sym = 0;
        for (Integer view = 1; view <= 3; ++view)
            QCOMPARE(drawn(view, 1), drawn(view, 0));
        sym = 1;
    }

    // Print-ready black: the same picture, every colour but the ink's kept.
    void derivedColourOff()
    {
        enter({"m10", "g202", "m31", "L3"});
        for (Integer view = 1; view <= 3; ++view) {
            derivedcolour = true;
            std::vector<Call> coloured = drawn(view, 1);
            derivedcolour = false;
            const std::vector<Call> black = drawn(view, 1);
            QVERIFY(!checks::withColor(coloured, kDerived).empty());
            QVERIFY(checks::withColor(black, kDerived).empty());
            for (Call& c : coloured)
                if (c.color == kDerived)
                    c.color = kInk;
            QCOMPARE(black, coloured);
        }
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
    // along b: an e plane. Entered as the a glide g311 it is drawn as e in the ink of the
    // entered ones; generated from other elements, in the derived colour.
    void doubleGlidePlane_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<bool>("entered");
        QTest::addColumn<Integer>("view");
        QTest::addColumn<Lines>("marks");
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
        QFETCH(Lines, marks);
        enter(commands);
        const auto on = layersDrawn(view, 1);
        QVERIFY(on.has_value());
        const std::uint32_t color = entered ? kInk : kDerived;
        // A corner goes up the right side, whole, when the group's arrows hold its place:
        // the bottom of its K, the first mark, tells how far.
        const QList<double>& bottom = marks.front();
        const bool corner = bottom[0] > xw(1);
        std::vector<double> lifts;  // one for each corner drawn in this colour
        if (corner)
            for (const Call& c : checks::withColor(on->symbols, color))
                if (c.kind == Kind::Line && c.args[1] == c.args[3] && std::abs(c.args[0] - bottom[0]) < 0.01
                    && std::abs(c.args[2] - bottom[2]) < 0.01)
                    lifts.push_back(c.args[1] - bottom[1]);
        const double dy = lifts.empty() ? 0 : lifts.front();
        for (QList<double> s : marks) {
            s[1] += dy;
            s[3] += dy;
            QVERIFY2(holds(on->symbols, Kind::Line, s, color),
                     qPrintable(QStringLiteral("no stroke from %1,%2 to %3,%4").arg(s[0]).arg(s[1]).arg(s[2]).arg(s[3])));
        }
        if (!entered)
            return;
        // In place of the glide entered, not beside or over it.
        if (corner) {
            QCOMPARE(lifts.size(), std::size_t(1));
        } else {
            QVERIFY(findRun(on->symbols, strokes(element(view, "g311", true))) >= 0);
            QCOMPARE(findRun(on->symbols, strokes(element(view, "g311", false))), std::ptrdiff_t(-1));
        }
    }

    // One item per family: the entered glide that the group makes e is described once, as e.
    void enteredDoubleGlideIsOneItem_data()
    {
        QTest::addColumn<Integer>("view");
        QTest::addColumn<QString>("seen");
        QTest::newRow("ab") << Integer(1) << "parallel";
        QTest::newRow("bc") << Integer(2) << "edge-on";
        QTest::newRow("ca") << Integer(3) << "edge-on";
    }

    void enteredDoubleGlideIsOneItem()
    {
        QFETCH(Integer, view);
        QFETCH(QString, seen);
        enter({"m10", "g212", "g311", "L3"});
        allelements = 1;
        RecordingGraphics g = surface();
        const QJsonArray items = display(g, view).value(QStringLiteral("items")).toArray();
        allelements = 0;
        std::vector<QJsonObject> planes;
        for (const QJsonValue v : items)
            if (v[QStringLiteral("kind")] == QLatin1String("plane") && v[QStringLiteral("normal")] == QLatin1String("c")
                && v[QStringLiteral("at")] == QLatin1String("1/4"))
                planes.push_back(v.toObject());
        QCOMPARE(planes.size(), std::size_t(1));
        QCOMPARE(planes[0][QStringLiteral("symbol")].toString(), QStringLiteral("e"));
        QCOMPARE(planes[0][QStringLiteral("entered")].toBool(), true);
        QCOMPARE(planes[0][QStringLiteral("seen")].toString(), seen);
    }

    // The edge-on e track is blanked wider than any plane pattern (graphLine's dots,
    // 1.5 x pen) before it is drawn, and its marks go back to the plain pen.
    void doubleGlideBlanksItsTrack()
    {
        enter({"m10", "g212", "g311", "L3"});
        const auto on = layersDrawn(2, 1);
        QVERIFY(on.has_value());
        const auto blank = std::find_if(on->symbols.begin(), on->symbols.end(), [](const Call& c) {
            return c.color == kWhite && checks::mismatch(c, Kind::Line, {120, 15, 120, 285}).isEmpty();
        });
        QVERIFY(blank != on->symbols.end());
        QVERIFY(blank->pen > 1.5 * 2);
        std::size_t marks = 0;
        for (auto c = blank + 1; c != on->symbols.end(); ++c) {
            if (c->color != kInk || c->args[0] != 120 || c->args[2] != 120)
                continue;
            QCOMPARE(c->pen, 2.0);
            ++marks;
        }
        QVERIFY(marks > 0);
    }
};

QTEST_MAIN(TestAllElements)
#include "test_allelements.moc"
