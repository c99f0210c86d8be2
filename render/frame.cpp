// COORDINATE MAPPING AND FRAME: fractions to pixels, the blank view, the step text and
// the patterned lines the plane symbols are made of.
#include "render/view.h"

#include <algorithm>
#include <cmath>

namespace Module1 {

Single xw(Single f)
{
    const double w = static_cast<double>(canvaswidth);
    const double b = static_cast<double>(xbord);
    return static_cast<Single>(b + static_cast<double>(f) * (w - 2 * b));
}

Single yh(Single f)
{
    const double h = static_cast<double>(canvasheight);
    const double b = static_cast<double>(ybord);
    return static_cast<Single>(b + static_cast<double>(f) * (h - 2 * b));
}

QPointF fractions_at(const QPointF& pixel)
{
    const double w = static_cast<double>(canvaswidth), h = static_cast<double>(canvasheight);
    const double bx = static_cast<double>(xbord), by = static_cast<double>(ybord);
    return {(pixel.x() - bx) / std::max(w - 2 * bx, 1.0), (pixel.y() - by) / std::max(h - 2 * by, 1.0)};
}

void clearwin(Graphics& g)
{
    g.setDrawingColor(kWhite);
    g.FillRectangle(0, 0, static_cast<double>(canvaswidth), static_cast<double>(canvasheight));
    g.setDrawingColor(kInk);
    const double base = std::round(0.4 * static_cast<double>(std::min(xbord, ybord)));
    g.setFontSize(static_cast<float>(base + pf * static_cast<double>(ifont)));
    page(g);
}

QString step_text()
{
    return QString::number(nsym) + QStringLiteral("  ") + QString::fromStdString(prev);
}

void page(Graphics& g)
{
    // The blank goes over the symbols and under the positions, as when it was drawn last.
    g.beginItem(istep ? QJsonObject{{QStringLiteral("kind"), QStringLiteral("text")},
                                    {QStringLiteral("role"), QStringLiteral("step")}}
                      : QJsonObject{},
                Layer::Symbols);
    g.setDrawingColor(kWhite);
    g.FillRectangle(0, 0, static_cast<double>(xbord) / 2, static_cast<double>(ybord) / 2);
    g.setDrawingColor(kInk);
    if (istep) {
        g.DrawLabel(step_text(), 1, g.TextHeight(QString::fromStdString(prev), g.FontSize()));
    }
    g.endItem();
}

void graphLine(Graphics& g, Integer style, Single x1, Single y1, Single x2, Single y2)
{
    const double s = pf * static_cast<double>(linethickness);
    if (style == 0) {
        g.DrawLine(x1, y1, x2, y2);
        g.setPenSize(s);
        return;
    }
    // The pattern runs only towards larger x or y, until it passes the limit; anything
    // else would never reach the limit, so it draws nothing.
    if (style < 0 || style > 3 || x2 < x1 || y2 < y1)
        return;
    const double dot = std::trunc(1.5 * s);
    double mark = 0, gap = 0;
    switch (style) {
    case 1: mark = dot; gap = 3 * s; break;
    case 2: mark = 6 * s; gap = 4 * s; break;
    default: mark = 6 * s; gap = 0; break;  // dash-dot: steps below
    }
    const double period = 2 * (6 * s + dot);
    if (!(mark + gap > 0) || !(period > 0))
        return;

    const double theta = std::atan2(static_cast<double>(y2) - y1, static_cast<double>(x2) - x1);
    const double c = std::cos(theta), sn = std::sin(theta);
    const double limitX = static_cast<double>(canvaswidth) - static_cast<double>(canvaswidth) / 20;
    const double limitY = static_cast<double>(canvasheight) - static_cast<double>(canvasheight) / 20;
    if (style == 1)
        g.setPenSize(1.5 * s);

    Single x = x1, y = y1;
    auto drawMark = [&](double length) { g.DrawLine(x, y, x + length * c, y + length * sn); };
    // Single precision stops moving once a step is below its resolution; stop then too.
    auto advance = [&](double by) {
        const Single nx = static_cast<Single>(x + by * c), ny = static_cast<Single>(y + by * sn);
        const bool moved = nx != x || ny != y;
        x = nx;
        y = ny;
        return moved;
    };
    while (x < limitX && y < limitY) {
        if (style == 3) {
            drawMark(mark);
            if (!advance(0.6 * period))
                break;
            drawMark(mark / 4);
            if (!advance(0.3 * period))
                break;
        } else {
            drawMark(mark);
            if (!advance(mark + gap))
                break;
        }
    }
    g.setPenSize(s);
}

}  // namespace Module1
