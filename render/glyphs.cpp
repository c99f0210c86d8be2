// SYMMETRY-ELEMENT GLYPHS: the International Tables symbols for planes, 2-fold and 2₁
// axes and inversion centres, with their copies in and around the cell. Places and heights
// count quarters; an eighth is half a quarter.
#include "render/view.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Module1 {

namespace {

double minBorder() { return static_cast<double>(std::min(xbord, ybord)); }
double basePen() { return pf * static_cast<double>(linethickness); }

// Heights and plane places are given in quarters; 0 is not written.
QString heightLabel(Single quarters)
{
    if (quarters == 0.5f)
        return QStringLiteral("1/8");
    if (quarters == 1)
        return QStringLiteral("1/4");
    if (quarters == 1.5f)
        return QStringLiteral("3/8");
    if (quarters == 2)
        return QStringLiteral("1/2");
    return {};
}

// The copies half an edge apart of a place given in quarters, inside the cell: a place at
// 1/4 repeats at 3/4, one at 1/8 at 5/8, one at 0 or 1/2 shows at 0, 1/2 and 1.
std::vector<Single> copiesInCell(Single quarters)
{
    const bool between = quarters == 0.5f || quarters == 1 || quarters == 1.5f;
    const Single first = between ? quarters / 4 : 0;
    std::vector<Single> out;
    for (Single f = first; f <= 1; f += 0.5f)
        out.push_back(f);
    return out;
}

std::vector<Single> planeFractions() { return copiesInCell(intersect); }

// The arrowheads of a d glide seen edge-on, one at each end of every line in the margins,
// pointing the way the glide goes for the translation that lifts it towards the viewer.
void dArrows(Graphics& g, bool horizontal, Single at, double from, double to, double sense)
{
    const double s = 0.2 * static_cast<double>(std::min(xbord, ybord));
    const double cellFrom = horizontal ? xw(0) : yh(0), cellTo = horizontal ? xw(1) : yh(1);
    for (const double tip : {(from + cellFrom) / 2 + sense * s / 2, (cellTo + to) / 2 + sense * s / 2}) {
        const double back = tip - sense * s;
        if (horizontal) {
            g.DrawLine(tip, yh(at), back, yh(at) - s / 2);
            g.DrawLine(tip, yh(at), back, yh(at) + s / 2);
        } else {
            g.DrawLine(xw(at), tip, xw(at) - s / 2, back);
            g.DrawLine(xw(at), tip, xw(at) + s / 2, back);
        }
    }
}

void line(Graphics& g, double x1, double y1, double x2, double y2) { g.DrawLine(x1, y1, x2, y2); }

// Planes seen edge-on: lines across (horizontal) or down (vertical) the whole view,
// reaching into the margins up to a twentieth of the surface from its edges.
void planeLines(Graphics& g, Integer style, bool horizontal)
{
    if (sym == 0)
        return;
    const double w = static_cast<double>(canvaswidth), h = static_cast<double>(canvasheight);
    struct Ends { Single x1, y1, x2, y2; };
    std::vector<Ends> lines;
    for (Single f : planeFractions()) {
        if (horizontal)
            lines.push_back({static_cast<Single>(w / 20), yh(f), static_cast<Single>(w - w / 20), yh(f)});
        else
            lines.push_back({xw(f), static_cast<Single>(h / 20), xw(f), static_cast<Single>(h - h / 20)});
    }
    // Blank first, so the gaps of a pattern laid over the cell edge show white.
    g.setDrawingColor(kWhite);
    for (const Ends& e : lines)
        line(g, e.x1, e.y1, e.x2, e.y2);
    g.setDrawingColor(kInk);
    // International Tables Vol. A, Table 2.1.2.2: a d glide is the n glide's dash-dot line
    // with arrowheads (style 4 pointing along the line, 5 against it).
    const bool d = style == 4 || style == 5;
    for (const Ends& e : lines)
        graphLine(g, d ? 3 : style, e.x1, e.y1, e.x2, e.y2);
    if (d) {
        const std::vector<Single> places = planeFractions();
        for (std::size_t i = 0; i < lines.size(); ++i)
            dArrows(g, horizontal, places[i], horizontal ? lines[i].x1 : lines[i].y1,
                    horizontal ? lines[i].x2 : lines[i].y2, style == 4 ? 1.0 : -1.0);
    }
}

}  // namespace

void horiz(Graphics& g, Integer style) { planeLines(g, style, true); }

void vert(Graphics& g, Integer style) { planeLines(g, style, false); }

double par_lift(Graphics& g)
{
    if (parslot <= 0)
        return 0;
    if (parbetween)
        return (static_cast<double>(parslot) - 0.5) * (static_cast<double>(yh(0.5f)) - static_cast<double>(yh(0)));
    // One slot is the tallest corner symbol with its label above it, and a gap.
    const double symbol = static_cast<double>(yh(1.085f)) - static_cast<double>(yh(0.945f));
    return static_cast<double>(parslot) * (symbol + 1.5 * g.TextHeight(QStringLiteral("1/4"), g.FontSize()));
}

void par(Graphics& g, Integer style)
{
    if (sym == 0)
        return;
    const double lift = par_lift(g);
    g.setFontSize(g.FontSize() - 2);
    const double lean = static_cast<double>(aa) / 10;
    const QString label = heightLabel(intersect);
    auto stroke = [&](double a1, double d1, double a2, double d2) {
        g.DrawLine(xw(static_cast<Single>(a1)), yh(static_cast<Single>(d1)) - lift,
                   xw(static_cast<Single>(a2)), yh(static_cast<Single>(d2)) - lift);
    };
    auto corner = [&] {
        stroke(1.045, 1.075, 1.105, 1.075);
        stroke(1.105, 1.075, 1.105 + lean, 0.99);
    };
    double labelX = 0, labelY = 0;
    bool drawn = true;
    switch (style) {
    case 0:
        stroke(1.015, 1.04, 1.075, 1.04);
        stroke(1.075, 1.04, 1.075 + lean, 0.955);
        labelX = xw(1.07f) - g.TextWidth(label) / 2;
        labelY = yh(0.945f);
        break;
    case 1:
        corner();
        stroke(1.105 + lean, 0.99, 1.095 + lean, 1.01);
        stroke(1.105 + lean, 0.99, 1.115 + lean, 1.01);
        labelX = xw(1.1f) - g.TextWidth(label) / 2;
        labelY = yh(0.98f);
        break;
    case 2:
        corner();
        stroke(1.045, 1.075, 1.065, 1.065);
        stroke(1.045, 1.075, 1.065, 1.085);
        labelX = xw(1.04f) - g.TextWidth(label);
        labelY = yh(1.075f) + g.TextHeight(label, g.FontSize()) / 5;
        break;
    case 3:
        corner();
        stroke(1.105, 1.075, 1.075, 1.03);
        stroke(1.075, 1.03, 1.075, 1.05);
        stroke(1.075, 1.03, 1.09, 1.03);
        labelX = xw(1.07f) - g.TextWidth(label);
        labelY = yh(1.03f) + g.TextHeight(label, g.FontSize()) / 5;
        break;
    case 4:
    case 5:
        // The d glide: the n glide's corner and diagonal arrow, with a second head, the
        // arrow along the diagonal its quarter translations take (4 up and left, 5 up and
        // right).
        corner();
        if (style == 4) {
            stroke(1.105, 1.075, 1.075, 1.03);
            stroke(1.075, 1.03, 1.075, 1.05);
            stroke(1.075, 1.03, 1.09, 1.03);
            stroke(1.083, 1.042, 1.083, 1.062);
            stroke(1.083, 1.042, 1.098, 1.042);
        } else {
            stroke(1.045, 1.075, 1.075, 1.03);
            stroke(1.075, 1.03, 1.075, 1.05);
            stroke(1.075, 1.03, 1.06, 1.03);
            stroke(1.067, 1.042, 1.067, 1.062);
            stroke(1.067, 1.042, 1.052, 1.042);
        }
        labelX = xw(1.07f) - g.TextWidth(label);
        labelY = yh(1.03f) + g.TextHeight(label, g.FontSize()) / 5;
        break;
    default:
        drawn = false;
        break;
    }
    if (drawn && !label.isEmpty())
        g.DrawLabel(label, labelX, labelY - lift);
    g.setFontSize(g.FontSize() + 2);
}

void vertaxis(Graphics& g, Single p, Single h)
{
    if (sym == 0)
        return;
    const double s = 0.2 * minBorder();
    const double b = yh(1), t = yh(0);
    const QString label = heightLabel(h);
    for (int i = -1; i <= 2; ++i) {
        const double x = xw(p / 4 + static_cast<Single>(i) / 2) + axisside * s;
        // Below the cell, pointing down; above it, the same reflected.
        for (const double dir : {1.0, -1.0}) {
            const double edge = dir > 0 ? b : t;
            g.setDrawingColor(kWhite);
            line(g, x, edge + dir * 5 * s, x, edge + dir * 0.5 * s);
            g.setDrawingColor(kInk);
            line(g, x, edge + dir * 4 * s, x, edge + dir * s);
            line(g, x, edge + dir * 4 * s, x + s, edge + dir * 3 * s);
            if (screw == 0)
                line(g, x, edge + dir * 4 * s, x - s, edge + dir * 3 * s);
        }
        if (!label.isEmpty()) {
            g.DrawLabel(label, x + s, b + s + g.TextHeight(label, g.FontSize()) / 3);
            g.DrawLabel(label, x + s, t - s);
        }
    }
}

void horizaxis(Graphics& g, Single p, Single h)
{
    if (sym == 0)
        return;
    const double s = 0.2 * minBorder();
    const double r = xw(1), q = xw(0);
    const QString label = heightLabel(h);
    for (int i = -1; i <= 2; ++i) {
        const double place = yh(p / 4 + static_cast<Single>(i) / 2);
        if (place >= static_cast<double>(canvasheight))
            continue;
        const double y = place + axisside * s;
        // Right of the cell pointing right, left of it pointing left; a 2₁ keeps the
        // upper barb on the right and the lower on the left.
        for (const double dir : {1.0, -1.0}) {
            const double edge = dir > 0 ? r : q;
            g.setDrawingColor(kWhite);
            line(g, edge + dir * 5 * s, y, edge + dir * 0.5 * s, y);
            g.setDrawingColor(kInk);
            line(g, edge + dir * 4 * s, y, edge + dir * s, y);
            line(g, edge + dir * 4 * s, y, edge + dir * 3 * s, y - dir * s);
            if (screw == 0)
                line(g, edge + dir * 4 * s, y, edge + dir * 3 * s, y + dir * s);
        }
        if (!label.isEmpty()) {
            const double half = g.TextWidth(label) / 2;
            const double base = y - g.TextHeight(label, g.FontSize()) / 4;
            g.DrawLabel(label, r + 4 * s - half, base);
            g.DrawLabel(label, q - 4 * s - half, base);
        }
    }
}

void paraxis(Graphics& g, Single a, Single b)
{
    if (sym == 0)
        return;
    const double t = 0.1 * minBorder() * std::sqrt(static_cast<double>(linethickness));
    g.setDrawingColor(kInk);
    for (int i = -1; i <= 2; ++i) {
        for (int j = -1; j <= 2; ++j) {
            const Single y = b / 4 + static_cast<Single>(j) / 2;
            if (y >= 1.1f)
                continue;
            const Single x = a / 4 + static_cast<Single>(i) / 2 - y * aa;
            const double px = xw(x), py = yh(y);
            g.FillOval(px - t, py - 2 * t, 2 * t, 4 * t);
            if (screw == 1) {
                g.setPenSize(t / 2);
                line(g, px, py + 1.5 * t, px - t, py + 2.5 * t);
                line(g, px - t / 2, py - 2 * t, px + t / 2, py - 3 * t);
                g.setPenSize(basePen());
            }
        }
    }
}

void inversion(Graphics& g, Single skew, Single a, Single b, Single h)
{
    if (sym == 0)
        return;
    const double v = 0.09 * minBorder() * std::sqrt(static_cast<double>(linethickness));
    // Two copies get a third at 2, off the surface, as the design lists them.
    auto fractions = [](Single q) {
        std::vector<Single> out = copiesInCell(q);
        if (out.size() == 2)
            out.push_back(2.0f);
        return out;
    };
    // A centre at a height of 0 or 1/2 has its copy at the other; any other is written.
    const QString label = heightLabel(std::fmod(h, 2.0f));
    for (Single u : fractions(a)) {
        for (Single y : fractions(b)) {
            if (y >= 1.1f)
                continue;
            g.setPenSize(basePen() / 2);
            const double x = xw(u - y * skew), py = yh(y);
            g.setDrawingColor(kWhite);
            g.FillOval(x - v, py - v, 2 * v, 2 * v);
            g.setDrawingColor(kInk);
            g.DrawOval(x - v, py - v, 2 * v, 2 * v);
            if (!label.isEmpty())
                g.DrawLabel(label, x + 5 + pf * v / 2, py + 5);
            g.setPenSize(basePen());
        }
    }
}

}  // namespace Module1
