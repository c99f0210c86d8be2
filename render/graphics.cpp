#include "render/graphics.h"

#include <algorithm>
#include <cmath>

namespace Module1 {

double gapBetween(const QRectF& p, const QRectF& q)
{
    const double dx = std::max({0.0, q.left() - p.right(), p.left() - q.right()});
    const double dy = std::max({0.0, q.top() - p.bottom(), p.top() - q.bottom()});
    return std::hypot(dx, dy);
}

bool overlaps(const QRectF& p, const QRectF& q)
{
    return p.left() < q.right() && q.left() < p.right() && p.top() < q.bottom() && q.top() < p.bottom();
}

namespace {
// The distance from box to the centre of a circle drawn in `disc`.
double toCentre(const QRectF& box, const QRectF& disc)
{
    const QPointF c = disc.center();
    const double dx = std::max({0.0, box.left() - c.x(), c.x() - box.right()});
    const double dy = std::max({0.0, box.top() - c.y(), c.y() - box.bottom()});
    return std::hypot(dx, dy);
}
}  // namespace

double gapBetween(const QRectF& box, const Ink& ink)
{
    if (!ink.round)
        return gapBetween(box, ink.box);
    return std::max(0.0, toCentre(box, ink.box) - ink.box.width() / 2);
}

bool overlaps(const QRectF& box, const Ink& ink)
{
    if (!ink.round)
        return overlaps(box, ink.box);
    return toCentre(box, ink.box) < ink.box.width() / 2;
}

bool isLine(const QRectF& r)
{
    return std::max(r.width(), r.height()) > 20 * std::min(r.width(), r.height());
}

std::vector<QRectF> inkAlong(const QLineF& line, double step, double half)
{
    const int pieces = std::max(1, static_cast<int>(std::ceil(line.length() / step)));
    std::vector<QRectF> out;
    out.reserve(static_cast<std::size_t>(pieces));
    for (int k = 0; k < pieces; ++k) {
        const QPointF p = line.pointAt(static_cast<double>(k) / pieces);
        const QPointF q = line.pointAt(static_cast<double>(k + 1) / pieces);
        out.push_back(QRectF(p, q).normalized().adjusted(-half, -half, half, half));
    }
    return out;
}

QRectF Graphics::TextBox(const QString& text)
{
    // Three quarters of a line above the baseline, a quarter below: the caps and digits
    // of the labels drawn, and the descent of a comma.
    const double h = TextHeight(text, FontSize());
    return {0, -0.75 * h, TextWidth(text), h};
}

void Graphics::beginItem(const QJsonObject&, Layer) {}

}  // namespace Module1
