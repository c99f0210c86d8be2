// Every catalogue group with all its symmetry elements, drawn on a real picture at the
// largest font: each element family its own item with its symbol and height, no label on
// another label, a symbol or a plane line, nothing drawn outside the picture, no two corner
// symbols or axis arrows on one spot, and no corner symbol on an axis or centre. Checked on the description display() returns, which
// is made from the very calls that draw the picture.
#include "groups/catalogue.h"
#include "groups/elements.h"
#include "render/allelements.h"
#include "render/painter_graphics.h"
#include "render/view.h"

#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QRectF>
#include <QTest>

using namespace Module1;

namespace {

constexpr int kPictureWidth = 800, kPictureHeight = 600;
constexpr Integer kLargestFont = 6;
const char* const kViewNames[] = {"", "ab", "bc", "ca"};
// The axis each view looks along: its heights are measured on it.
constexpr int kHeightAxis[] = {0, 3, 1, 2};

QRectF boxOf(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return QRectF(QPointF(a.at(0).toDouble(), a.at(1).toDouble()), QPointF(a.at(2).toDouble(), a.at(3).toDouble()));
}

bool overlap(const QRectF& p, const QRectF& q)
{
    return p.left() < q.right() && q.left() < p.right() && p.top() < q.bottom() && q.top() < p.bottom();
}

// "1/4" -> 2, in eighths; places of one family differ by halves, so compare modulo 4.
int eighths(const QString& f)
{
    if (f == QLatin1String("0") || f == QLatin1String("1"))
        return 0;
    const QStringList nd = f.split(QLatin1Char('/'));
    return nd.size() == 2 ? nd[0].toInt() * 8 / nd[1].toInt() : -1;
}

QString heightLabel(int e)
{
    static const char* const names[] = {"", "1/8", "1/4", "3/8", "1/2"};
    return e >= 0 && e <= 4 ? QString::fromLatin1(names[e]) : QString();
}

// A place field of an element command, in eighths, whether written in quarters or eighths.
int placeOf(const std::string& command, int index)
{
    return static_cast<int>(Module1::place_at(command, static_cast<std::size_t>(index)) * 2);
}

QString letter(int axis) { return QString(QLatin1Char(static_cast<char>('a' + axis - 1))); }

// What the view must show of one element family, from the engine's element alone.
struct Expected {
    QString kind, direction, symbol;
    std::vector<int> place;  // eighths modulo 4: plane along its normal, axis its two, centre three
    QString label;           // the height label the view must give it, or empty
};

Expected expect(const Groups::Element& e, int view)
{
    const std::string& c = e.command;
    const int ax = c[1] - '0';
    Expected x;
    if (c[0] == 'm' || c[0] == 'g') {
        const int q = placeOf(c, 2);
        x = {QStringLiteral("plane"), letter(ax), QString(QLatin1Char(Groups::plane_letter(e))), {q % 4}, {}};
        if (ax == kHeightAxis[view])
            x.label = heightLabel(q);
    } else if (c[0] == 'r' || c[0] == 's') {
        x = {QStringLiteral("axis"), letter(ax), c[0] == 's' ? QStringLiteral("2_1") : QStringLiteral("2"), {}, {}};
        for (int k = 1; k <= 3; ++k)
            if (k != ax)
                x.place.push_back(placeOf(c, k + 1) % 4);
        if (ax != kHeightAxis[view])
            x.label = heightLabel(placeOf(c, kHeightAxis[view] + 1));
    } else {
        x = {QStringLiteral("centre"), {}, {}, {}, {}};
        for (int k = 1; k <= 3; ++k)
            x.place.push_back(placeOf(c, k + 1) % 4);
        // A centre's copies half an edge up share its place: 0 and 1/2 go unwritten.
        x.label = heightLabel(placeOf(c, kHeightAxis[view] + 1) % 4);
    }
    return x;
}

bool matches(const QJsonObject& item, const Expected& x)
{
    if (item.value("kind").toString() != x.kind)
        return false;
    std::vector<int> place;
    if (x.kind == QLatin1String("plane")) {
        if (item.value("normal").toString() != x.direction || item.value("symbol").toString() != x.symbol)
            return false;
        place.push_back(eighths(item.value("at").toString()) % 4);
    } else {
        if (x.kind == QLatin1String("axis")
            && (item.value("along").toString() != x.direction || item.value("symbol").toString() != x.symbol))
            return false;
        for (const QJsonValue v : item.value(x.kind == QLatin1String("axis") ? "through" : "at").toArray())
            place.push_back(eighths(v.toString()) % 4);
    }
    return place == x.place;
}

QString labelText(const QJsonObject& item)
{
    return item.value("label").isObject() ? item.value("label").toObject().value("text").toString() : QString();
}

// Where a symbol must stand apart from the others of its kind: corner symbols, and arrows
// of axes lying in the page.
QString separateKind(const QJsonObject& item)
{
    const QString kind = item.value("kind").toString();
    if (kind == QLatin1String("plane") && item.value("seen").toString() == QLatin1String("parallel"))
        return kind;
    if (kind == QLatin1String("axis") && item.value("seen").toString() == QLatin1String("in-page"))
        return kind + item.value("along").toString();
    return {};
}

// Corner symbols of planes parallel to the page and the symbols of axes and centres: a
// corner on any of them reads as one symbol.
bool isCorner(const QJsonObject& item)
{
    return item.value("kind").toString() == QLatin1String("plane")
        && item.value("seen").toString() == QLatin1String("parallel");
}

bool isPointSymbol(const QJsonObject& item)
{
    const QString kind = item.value("kind").toString();
    return kind == QLatin1String("axis") || kind == QLatin1String("centre");
}

// The picture's painter, noting every shape and text that reaches outside the picture:
// the description clips what it reports to the picture, so it cannot tell.
class Bounded : public PainterGraphics {
public:
    using PainterGraphics::PainterGraphics;

    QString outside;  // the first such call

    void DrawLine(double x1, double y1, double x2, double y2) override
    {
        note(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), "line");
        PainterGraphics::DrawLine(x1, y1, x2, y2);
    }
    void DrawLines(const QLineF* lines, std::size_t count) override
    {
        for (std::size_t k = 0; k < count; ++k)
            note(QRectF(lines[k].p1(), lines[k].p2()).normalized(), "line");
        PainterGraphics::DrawLines(lines, count);
    }
    void DrawOval(double x, double y, double w, double h) override
    {
        note(QRectF(x, y, w, h), "oval");
        PainterGraphics::DrawOval(x, y, w, h);
    }
    void FillOval(double x, double y, double w, double h) override
    {
        note(QRectF(x, y, w, h), "filled oval");
        PainterGraphics::FillOval(x, y, w, h);
    }
    void DrawText(const QString& text, double x, double y) override
    {
        note(TextBox(text).translated(x, y), qPrintable(QStringLiteral("text '%1'").arg(text)));
        PainterGraphics::DrawText(text, x, y);
    }

private:
    void note(const QRectF& box, const char* what)
    {
        const bool inside = box.left() >= 0 && box.top() >= 0 && box.right() <= kPictureWidth
            && box.bottom() <= kPictureHeight;
        if (outside.isEmpty() && !inside)
            outside = QStringLiteral("%1 at (%2, %3)-(%4, %5)")
                          .arg(QLatin1String(what))
                          .arg(box.left())
                          .arg(box.top())
                          .arg(box.right())
                          .arg(box.bottom());
    }
};

// The first fault of one view, or empty.
QString faultOf(const QJsonObject& view, const std::vector<Groups::Element>& elements, int v)
{
    const QJsonArray items = view.value("items").toArray();
    const QRectF picture(0, 0, view.value("width").toDouble(), view.value("height").toDouble());
    for (const Groups::Element& e : elements) {
        const Expected x = expect(e, v);
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&](const QJsonValue& i) { return matches(i.toObject(), x); });
        if (found == items.end())
            return QStringLiteral("no item for %1").arg(QString::fromStdString(e.command));
        if (labelText(found->toObject()) != x.label)
            return QStringLiteral("%1 labelled '%2', not '%3'")
                .arg(QString::fromStdString(e.command), labelText(found->toObject()), x.label);
    }

    struct Label { QRectF box; QString owner; };
    std::vector<Label> labels;
    std::vector<std::pair<QRectF, QString>> parts;
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        const QString owner = QString::fromUtf8(QJsonDocument(item).toJson(QJsonDocument::Compact)).left(160);
        if (item.value("kind").toString() == QLatin1String("text")) {
            labels.push_back({boxOf(item.value("bbox")), owner});
            continue;
        }
        for (const QJsonValue b : item.value("label").toObject().value("boxes").toArray())
            labels.push_back({boxOf(b), owner});
        for (const QJsonValue p : item.value("parts").toArray())
            parts.emplace_back(boxOf(p), owner);
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!picture.contains(labels[i].box))
            return QStringLiteral("label outside the picture: %1").arg(labels[i].owner);
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (overlap(labels[i].box, labels[j].box))
                return QStringLiteral("labels overlap: %1 and %2").arg(labels[i].owner, labels[j].owner);
        for (const auto& [part, owner] : parts)
            if (overlap(labels[i].box, part))
                return QStringLiteral("label of %1 on the symbol of %2").arg(labels[i].owner, owner);
    }
    for (const QJsonValue corner : items) {
        if (!isCorner(corner.toObject()))
            continue;
        for (const QJsonValue symbol : items) {
            if (!isPointSymbol(symbol.toObject()))
                continue;
            for (const QJsonValue p : corner.toObject().value("parts").toArray())
                for (const QJsonValue q : symbol.toObject().value("parts").toArray())
                    if (overlap(boxOf(p), boxOf(q)))
                        return QStringLiteral("corner symbol on another symbol: %1 and %2")
                            .arg(QJsonDocument(corner.toObject()).toJson(QJsonDocument::Compact).left(160),
                                 QJsonDocument(symbol.toObject()).toJson(QJsonDocument::Compact).left(160));
        }
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString kind = separateKind(items[i].toObject());
        for (qsizetype j = i + 1; j < items.size() && !kind.isEmpty(); ++j) {
            if (separateKind(items[j].toObject()) != kind)
                continue;
            for (const QJsonValue p : items[i].toObject().value("parts").toArray())
                for (const QJsonValue q : items[j].toObject().value("parts").toArray())
                    if (overlap(boxOf(p), boxOf(q)))
                        return QStringLiteral("merged symbols: %1 and %2")
                            .arg(QJsonDocument(items[i].toObject()).toJson(QJsonDocument::Compact).left(160),
                                 QJsonDocument(items[j].toObject()).toJson(QJsonDocument::Compact).left(160));
        }
    }
    return {};
}

}  // namespace

class TestLegible : public QObject {
    Q_OBJECT
private slots:
    void everySettingEveryView();
};

void TestLegible::everySettingEveryView()
{
    startup(2 * kPictureWidth, 2 * kPictureHeight);
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    int checked = 0;
    for (const Groups::Entry& entry : Groups::catalogue()) {
        if (!entry.buildable())
            continue;
        QVERIFY2(Groups::load(entry).empty(), entry.title().c_str());
        canvaswidth = kPictureWidth;
        canvasheight = kPictureHeight;
        set_borders();
        ifont = kLargestFont;
        allelements = 1;
        eqpos = 0;
        const auto elements = Groups::symmetry_elements();
        for (int v = 1; v <= 3; ++v) {
            image.fill(Qt::white);
            QPainter painter(&image);
            Bounded g(painter);
            clearwin(g);
            QString fault = faultOf(display(g, v), elements, v);
            if (fault.isEmpty() && !g.outside.isEmpty())
                fault = QStringLiteral("drawn outside the picture: ") + g.outside;
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1, %2 view: %3")
                                                     .arg(QString::fromStdString(entry.title()),
                                                          QLatin1String(kViewNames[v]), fault)));
        }
        ++checked;
    }
    allelements = 0;
    // The sweep means nothing if the catalogue came up empty.
    QVERIFY(checked > 0);
}

QTEST_MAIN(TestLegible)
#include "test_legible.moc"
