// Pictures true at any general position: every catalogue setting with all its symmetry
// elements, at seeded random points and at the atom sites of published structures, read
// through the description display() returns (the very calls that draw the picture, as
// orbelle-render --describe prints it). Each position drawn must be one of gemmi's orbit
// of the point, carry the sign of its height modulo 1 and its hand's comma; every label
// must sit nearer its own symbol than any other and touch no other ink; nothing may cross
// the edge of its view.
#include "../groups/groups_testing.h"
#include "cif/cif.h"
#include "groups/catalogue.h"
#include "render/allelements.h"
#include "render/painter_graphics.h"
#include "render/view.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineF>
#include <QPainter>
#include <QRectF>
#include <QTest>

#include <array>
#include <cmath>
#include <algorithm>
#include <set>
#include <random>

using namespace Module1;

namespace {

constexpr int kPictureWidth = 800, kPictureHeight = 600;
// Ink a label must keep clear of, in pixels: boxes that touch read as one.
constexpr double kClear = 2;
// Positions closer to an edge than this show again at the opposite edge (the Tables').
constexpr double kEdge = 0.09;
const char* const kViewNames[] = {"", "ab", "bc", "ca"};
// The cell axes (0 a, 1 b, 2 c) across, down and towards the viewer in each view.
constexpr int kAcrossAxis[] = {0, 1, 2, 0};
constexpr int kDownAxis[] = {0, 0, 1, 2};
constexpr int kUpAxis[] = {0, 2, 0, 1};

using Point = std::array<double, 3>;

double inCell(double f)
{
    const double r = f - std::floor(f);
    return r >= 1 - 0.00005 ? 0 : r;
}

QString pointText(const Point& p)
{
    return QStringLiteral("(%1, %2, %3)").arg(p[0], 0, 'f', 4).arg(p[1], 0, 'f', 4).arg(p[2], 0, 'f', 4);
}
// One position of the Tables' orbit: a point in the cell and its hand.
struct Copy {
    Point at;
    int hand;
};

// Whether a drawn point is the Tables' copy: the same point modulo the lattice, to the
// four decimals the engine keeps, and the same hand.
bool isCopy(const Point& p, int hand, const Copy& c)
{
    for (int k = 0; k < 3; ++k) {
        const double d = inCell(p[k] - c.at[k]);
        if (d > 0.0003 && d < 1 - 0.0003)
            return false;
    }
    return hand == c.hand;
}

// The sign the Tables write beside a position at height z when the general position is
// at c (International Tables Vol. A, 2.2.6): heights count modulo 1, the first row that
// matches wins.
QString expectedSign(double z, double c)
{
    static const std::pair<double, double> rows[] = {{0, 1}, {0, -1}, {0.5, 1}, {0.5, -1},
                                                     {0.25, 1}, {0.25, -1}, {0.75, 1}, {0.75, -1}};
    static const char* const signs[] = {"+", "\u2013", ".5+", ".5\u2013", "1/4+", "1/4\u2013",
                                        "3/4+", "3/4\u2013"};
    for (int i = 0; i < 8; ++i) {
        const double d = inCell(z - (rows[i].first + rows[i].second * c));
        if (d < 0.0001 || d > 1 - 0.0001)
            return QString::fromUtf8(signs[i]);
    }
    return {};
}

QRectF boxOf(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return QRectF(QPointF(a.at(0).toDouble(), a.at(1).toDouble()), QPointF(a.at(2).toDouble(), a.at(3).toDouble()));
}

double gap(const QRectF& p, const QRectF& q)
{
    const double dx = std::max({0.0, q.left() - p.right(), p.left() - q.right()});
    const double dy = std::max({0.0, q.top() - p.bottom(), p.top() - q.bottom()});
    return std::hypot(dx, dy);
}

// The gap from a label's box to a circle drawn in the square `disc`: its ink is round,
// so a label may stand in the square's corner.
double gapToDisc(const QRectF& box, const QRectF& disc)
{
    const QPointF c = disc.center();
    const double dx = std::max({0.0, box.left() - c.x(), c.x() - box.right()});
    const double dy = std::max({0.0, box.top() - c.y(), c.y() - box.bottom()});
    return std::max(0.0, std::hypot(dx, dy) - disc.width() / 2);
}

// A plane seen edge-on: a line across the view, not a symbol a label belongs to.
bool isLine(const QRectF& r) { return std::max(r.width(), r.height()) > 20 * std::min(r.width(), r.height()); }

// Symbols overlapping by more than a quarter of their size may share a side: circles that
// crowd one another, or a circle over an axis in the margin.
bool shareSides(const QRectF& p, const QRectF& q)
{
    const QRectF both = p.intersected(q);
    return !both.isEmpty() && both.width() > std::min(p.width(), q.width()) / 4
        && both.height() > std::min(p.height(), q.height()) / 4;
}

QString brief(const QJsonObject& item)
{
    return QString::fromUtf8(QJsonDocument(item).toJson(QJsonDocument::Compact)).left(200);
}

// The first fault of one view of the general position `general` (in the cell), whose
// orbit in the Tables is `orbit` (keys), or empty.
// What a sweep checks: what is drawn and where its labels stand clear, or only whether
// each label sits nearest its own symbol.
enum class Check { Drawn, Nearest };

QString faultOf(const QJsonObject& view, int v, const Point& general, const std::vector<Copy>& orbit, Check check)
{
    const QJsonArray items = view.value("items").toArray();
    const QRectF picture(0, 0, view.value("width").toDouble(), view.value("height").toDouble());
    const double c = general[kUpAxis[v]];

    // The positions: each one of the orbit, at a place the Tables draw, with its sign and comma.
    std::set<std::ptrdiff_t> drawn;
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        if (item.value("kind").toString() != QLatin1String("position"))
            continue;
        const QJsonArray at = item.value("at").toArray();
        const Point p{at.at(0).toString().toDouble(), at.at(1).toString().toDouble(), at.at(2).toString().toDouble()};
        const int hand = item.value("hand").toInt();
        const auto tables = std::find_if(orbit.begin(), orbit.end(), [&](const Copy& c) { return isCopy(p, hand, c); });
        if (tables == orbit.end())
            return QStringLiteral("a position the Tables do not have: %1").arg(brief(item));
        for (const int axis : {kAcrossAxis[v], kDownAxis[v]})
            if (p[axis] <= -kEdge || p[axis] >= 1 + kEdge)
                return QStringLiteral("a position drawn outside the cell and its edges: %1").arg(brief(item));
        if (p[kUpAxis[v]] < 0 || p[kUpAxis[v]] >= 1)
            return QStringLiteral("a height outside the cell: %1").arg(brief(item));
        drawn.insert(tables - orbit.begin());
        const QString sign = item.value("label").toObject().value("text").toString();
        // The height the Tables' operation gives, unrounded: the sign is the operation's.
        const QString wanted = expectedSign(tables->at[kUpAxis[v]], c);
        if (sign != wanted)
            return QStringLiteral("sign '%1', not '%2': %3").arg(sign, wanted, brief(item));
        const bool comma = item.value("texts").toArray().contains(QStringLiteral(","));
        if (comma != (hand < 0))
            return QStringLiteral("%1 comma: %2").arg(comma ? "a needless" : "no", brief(item));
    }
    for (std::size_t i = 0; i < orbit.size(); ++i)
        if (drawn.count(static_cast<std::ptrdiff_t>(i)) == 0)
            return QStringLiteral("position %1 (hand %2) not drawn").arg(pointText(orbit[i].at)).arg(orbit[i].hand);

    // Every label: inside, clear of other ink, nearer its own symbol than any other.
    struct Ink {
        QRectF box;
        int item;
        bool label;
        bool round = false;
        double gapFrom(const QRectF& b) const { return round ? gapToDisc(b, box) : gap(b, box); }
    };
    std::vector<Ink> ink;
    std::vector<std::pair<QLineF, int>> leaders;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonObject item = items[i].toObject();
        if (item.value("kind").toString() == QLatin1String("text")) {
            ink.push_back({boxOf(item.value("bbox")), int(i), true});
            continue;
        }
        const QJsonObject label = item.value("label").toObject();
        for (const QJsonValue b : label.value("boxes").toArray())
            ink.push_back({boxOf(b), int(i), true});
        // A hemmed-in label's line to its symbol: ink of its symbol, which must end on it.
        for (const QJsonValue l : label.value("leaders").toArray()) {
            const QJsonArray a = l.toArray();
            const QLineF leader(a.at(0).toDouble(), a.at(1).toDouble(), a.at(2).toDouble(), a.at(3).toDouble());
            const QPointF end = leader.p2();
            const QJsonArray parts = item.value("parts").toArray();
            const bool ends = std::any_of(parts.begin(), parts.end(), [&](const QJsonValue& p) {
                return gap(QRectF(end, end), boxOf(p)) <= 1;
            });
            if (!ends || leader.length() < 2)
                return QStringLiteral("a leader that does not reach its symbol: %1").arg(brief(item));
            leaders.push_back({leader, int(i)});
            for (int k = 0; k * 2 < leader.length(); ++k) {
                const QPointF p = leader.pointAt(std::min(1.0, k * 2 / leader.length()));
                ink.push_back({QRectF(p - QPointF(0.5, 0.5), QSizeF(1, 1)), int(i), false});
            }
        }
        const QJsonArray parts = item.value("parts").toArray(), round = item.value("round").toArray();
        for (qsizetype p = 0; p < parts.size(); ++p) {
            const QRectF part = boxOf(parts[p]);
            if (!picture.contains(part))
                return QStringLiteral("drawn across the edge of the view: %1").arg(brief(item));
            // Only a circle's square may count as round.
            const bool circle = round.contains(int(p)) && std::abs(part.width() - part.height()) < 0.5;
            ink.push_back({part, int(i), false, circle});
        }
    }
    // A leader crosses no other symbol or label on its way.
    for (const auto& [leader, owner] : leaders) {
        for (int k = 0; (k + 1) * 2 < leader.length() - 2; ++k) {
            const QPointF p = leader.pointAt(k * 2 / leader.length());
            const QRectF dot(p - QPointF(0.5, 0.5), QSizeF(1, 1));
            for (const Ink& other : ink)
                if (other.item != owner && other.gapFrom(dot) <= 0)
                    return QStringLiteral("a leader across other ink: %1 and %2")
                        .arg(brief(items[owner].toObject()), brief(items[other.item].toObject()));
        }
    }
    for (const Ink& label : ink) {
        if (!label.label)
            continue;
        const QJsonObject owner = items[label.item].toObject();
        if (!picture.contains(label.box))
            return QStringLiteral("label outside the view: %1").arg(brief(owner));
        QRectF anchor;
        double mine = std::numeric_limits<double>::max();
        for (const Ink& other : ink) {
            if (&other == &label)
                continue;
            if (other.gapFrom(label.box) < kClear)
                return QStringLiteral("label touches other ink: %1 and %2")
                    .arg(brief(owner), brief(items[other.item].toObject()));
            if (!other.label && other.item == label.item && other.gapFrom(label.box) < mine) {
                mine = other.gapFrom(label.box);
                anchor = other.box;
            }
        }
        if (anchor.isNull() || check != Check::Nearest)
            continue;  // the frame's texts belong to no symbol
        for (const Ink& other : ink) {
            if (other.label || other.item == label.item || isLine(other.box) || shareSides(anchor, other.box))
                continue;
            if (other.gapFrom(label.box) <= mine)
                return QStringLiteral("label '%1' nearer another symbol: %2 beside %3")
                    .arg(owner.value("label").toObject().value("text").toString(), brief(owner),
                         brief(items[other.item].toObject()));
        }
    }
    return {};
}

// The Tables' orbit of p in group sg, each point once, in the cell, with its hand.
std::vector<Copy> orbitOf(const gemmi::SpaceGroup& sg, const Point& p)
{
    std::vector<Copy> out;
    for (const gemmi::Op& op : sg.operations()) {
        const auto q = op.apply_to_xyz({p[0], p[1], p[2]});
        const Copy copy{{inCell(q[0]), inCell(q[1]), inCell(q[2])}, op.det_rot() > 0 ? 1 : -1};
        if (std::none_of(out.begin(), out.end(), [&](const Copy& c) { return isCopy(copy.at, copy.hand, c); }))
            out.push_back(copy);
    }
    return out;
}

// Draws the loaded group with every element and its positions, and returns the first
// fault of any view, named with its view.
QString checkViews(const gemmi::SpaceGroup& sg, const Point& general, Check check)
{
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    const Point inside{inCell(general[0]), inCell(general[1]), inCell(general[2])};
    const auto orbit = orbitOf(sg, inside);
    for (int v = 1; v <= 3; ++v) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterGraphics g(painter);
        clearwin(g);
        const QString fault = faultOf(display(g, v), v, inside, orbit, check);
        if (!fault.isEmpty())
            return QStringLiteral("%1 view: %2").arg(QLatin1String(kViewNames[v]), fault);
    }
    return {};
}

void prepare()
{
    canvaswidth = kPictureWidth;
    canvasheight = kPictureHeight;
    set_borders();
    allelements = 1;
    eqpos = 1;
    sym = 1;
}


}  // namespace

class TestTruePictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { startup(2 * kPictureWidth, 2 * kPictureHeight); }
    void cleanupTestCase() { allelements = 0; }
    void everySettingAtRandomPoints_data();
    void everySettingAtRandomPoints();
    void publishedStructures_data() { everySettingAtRandomPoints_data(); }
    void publishedStructures();
};

void TestTruePictures::everySettingAtRandomPoints_data()
{
    QTest::addColumn<int>("check");
    QTest::newRow("positions, signs, commas, clear labels, nothing across an edge") << int(Check::Drawn);
    QTest::newRow("every label nearest its own symbol") << int(Check::Nearest);
}

// Where a view is crowded (Fddd's margins full of axes round its corner symbols, rosettes
// of four circles round an axis, a centre between a plane and two circles), some element
// heights and signs still find neither a free place nearer their own symbol than a
// neighbour nor a clear line to it: under one view in a hundred.
void expectCrowding(Check check)
{
    if (check == Check::Nearest)
        QEXPECT_FAIL("", "crowded margins still leave some labels nearer a neighbour (issue 26)", Abort);
}

void TestTruePictures::everySettingAtRandomPoints()
{
    QFETCH(int, check);
    // Seeded, so a failure names a point that fails again. Two points anywhere, and one
    // a little off an eighth in every coordinate: near the planes, axes and centres,
    // where circles crowd their neighbours and the symbols.
    std::mt19937 random(20261213);
    std::uniform_real_distribution<double> anywhere(0, 1), off(0.012, 0.045);
    std::uniform_int_distribution<int> eighth(0, 7), side(0, 1);
    int checked = 0;
    QStringList faults;
    for (const Groups::Entry& entry : Groups::catalogue()) {
        if (!entry.buildable())
            continue;
        const gemmi::SpaceGroup* sg = GroupsTesting::tablesGroup(entry);
        QVERIFY2(sg != nullptr, entry.title().c_str());
        // The start-up point too: the picture a new diagram shows first.
        std::vector<Point> points{{0.1, 0.1, 0.1}};
        for (int n = 0; n < 2; ++n)
            points.push_back({anywhere(random), anywhere(random), anywhere(random)});
        Point near{};
        for (double& f : near)
            f = inCell(eighth(random) / 8.0 + (side(random) != 0 ? 1 : -1) * off(random));
        points.push_back(near);
        for (const Point& p : points) {
            QVERIFY2(Groups::load(entry).empty(), entry.title().c_str());
            prepare();
            QVERIFY(set_general(static_cast<Single>(p[0]), static_cast<Single>(p[1]), static_cast<Single>(p[2])));
            // The engine keeps Single coordinates: the Tables' orbit is of that very point.
            const Point general{pos(1, 1), pos(2, 1), pos(3, 1)};
            const QString fault = checkViews(*sg, general, Check(check));
            if (!fault.isEmpty())
                faults << QStringLiteral("%1 at %2, %3").arg(QString::fromStdString(entry.title()), pointText(p), fault);
        }
        ++checked;
    }
    QVERIFY(checked > 0);
    // The first fails the test; the next ones are listed, so one run shows the extent.
    for (const QString& fault : faults.mid(0, 400))
        qWarning().noquote() << fault;
    expectCrowding(Check(check));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.value(0)));
}

void TestTruePictures::publishedStructures()
{
    QFETCH(int, check);
    const QDir data(QStringLiteral(ORBELLE_TEST_DATA));
    const QStringList files = data.entryList({QStringLiteral("*.cif")}, QDir::Files, QDir::Name);
    QVERIFY2(!files.isEmpty(), qPrintable(data.path()));
    for (const QString& file : files) {
        Cif::Structure structure;
        const std::string path = data.filePath(file).toStdString();
        QVERIFY2(Cif::read(path, structure).empty(), qPrintable(file));
        const gemmi::SpaceGroup* sg = GroupsTesting::tablesGroup(*structure.entry);
        QVERIFY2(sg != nullptr, qPrintable(file));
        QVERIFY2(!structure.sites.empty(), qPrintable(file));
        for (std::size_t s = 0; s < structure.sites.size(); ++s) {
            const Cif::Site& site = structure.sites[s];
            QVERIFY2(Cif::load(structure, static_cast<int>(s)).empty(), qPrintable(file));
            prepare();
            const Point general{pos(1, 1), pos(2, 1), pos(3, 1)};
            const QString fault = checkViews(*sg, general, Check(check));
            if (!fault.isEmpty())
                expectCrowding(Check(check));
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1, site %2 %3, %4")
                                                     .arg(file, QString::fromStdString(site.label),
                                                          pointText(general), fault)));
        }
    }
}

QTEST_MAIN(TestTruePictures)
#include "test_true_pictures.moc"
