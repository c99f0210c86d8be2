// SYMMETRY-ELEMENT GLYPHS: the International Tables symbols for planes, 2-fold and 2₁
// axes and inversion centres, with their copies in the cell. Places and heights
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

// The copies half an edge apart of a place given in quarters, inside the cell, edges
// included, as the Tables draw them: a place at 1/4 repeats at 3/4, one at 1/8 at 5/8, one
// at 0 or 1/2 shows at 0, 1/2 and 1.
std::vector<Single> copiesInCell(Single quarters)
{
    const Single first = std::fmod(quarters / 4, 0.5f);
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

QPointF par_point(double across, double down)
{
    return {static_cast<double>(xw(static_cast<Single>(across - down * static_cast<double>(aa)))) - parslide,
            static_cast<double>(yh(static_cast<Single>(down))) - parlift};
}

namespace {

// The corner symbols' strokes, in the cell fractions par_point reads.
void cornerStroke(Graphics& g, double a1, double d1, double a2, double d2)
{
    const QPointF p = par_point(a1, d1), q = par_point(a2, d2);
    g.DrawLine(p.x(), p.y(), q.x(), q.y());
}

// The right angle every glide's symbol shares: its foot along the across edge, its
// upright along the down edge, meeting at (1.105, 1.075).
void corner(Graphics& g)
{
    cornerStroke(g, 1.045, 1.075, 1.105, 1.075);
    cornerStroke(g, 1.105, 1.075, 1.105, 0.99);
}

}  // namespace

void par(Graphics& g, Integer style)
{
    if (sym == 0 || style < 0 || style > 3)
        return;
    g.setFontSize(g.FontSize() - 2);
    const QString label = heightLabel(intersect);
    const double width = g.TextWidth(label), lineHeight = g.TextHeight(label, g.FontSize());
    QPointF at;
    switch (style) {
    case 0:
        cornerStroke(g, 1.015, 1.04, 1.075, 1.04);
        cornerStroke(g, 1.075, 1.04, 1.075, 0.955);
        at = par_point(1.07, 0.945) - QPointF(width / 2, 0);
        break;
    case 1:
        corner(g);
        cornerStroke(g, 1.105, 0.99, 1.095, 1.01);
        cornerStroke(g, 1.105, 0.99, 1.115, 1.01);
        at = par_point(1.1, 0.98) - QPointF(width / 2, 0);
        break;
    case 2:
        corner(g);
        cornerStroke(g, 1.045, 1.075, 1.065, 1.065);
        cornerStroke(g, 1.045, 1.075, 1.065, 1.085);
        at = par_point(1.04, 1.075) + QPointF(-width, lineHeight / 5);
        break;
    default:
        corner(g);
        cornerStroke(g, 1.105, 1.075, 1.075, 1.03);
        cornerStroke(g, 1.075, 1.03, 1.075, 1.05);
        cornerStroke(g, 1.075, 1.03, 1.09, 1.03);
        at = par_point(1.07, 1.03) + QPointF(-width, lineHeight / 5);
        break;
    }
    if (!label.isEmpty())
        g.DrawLabel(label, at.x() + parlabel.x(), at.y() + parlabel.y());
    g.setFontSize(g.FontSize() + 2);
}

void par_d(Graphics& g, int across, int down)
{
    if (sym == 0)
        return;
    g.setFontSize(g.FontSize() - 2);
    const QString label = heightLabel(intersect);
    corner(g);
    // International Tables Vol. A, Table 2.1.2.3: the d glide's arrow runs along the
    // diagonal its quarter translations take, with half an arrowhead; it crosses the
    // corner's middle, so either diagonal lies inside the corner.
    // Equal fractions across and down keep it on the drawn diagonal of the cell.
    const double sa = across < 0 ? -1 : 1, sd = down < 0 ? -1 : 1;
    const double midA = 1.075, midD = 1.0325, half = 0.025;
    const double tipA = midA + sa * half, tipD = midD + sd * half;
    cornerStroke(g, midA - sa * half, midD - sd * half, tipA, tipD);
    cornerStroke(g, tipA, tipD, tipA - sa * 0.015, tipD);
    if (!label.isEmpty()) {
        const QPointF at = par_point(1.04, midD);
        g.DrawLabel(label, at.x() - g.TextWidth(label) + parlabel.x(),
                    at.y() + g.TextHeight(label, g.FontSize()) / 3 + parlabel.y());
    }
    g.setFontSize(g.FontSize() + 2);
}

void vertaxis(Graphics& g, Single p, Single h)
{
    if (sym == 0)
        return;
    const double s = 0.2 * minBorder();
    const double b = yh(1), t = yh(0);
    const QString label = heightLabel(h);
    for (const Single f : copiesInCell(p)) {
        const double x = xw(f) + axisside * s;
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
    for (const Single f : copiesInCell(p)) {
        const double y = yh(f) + axisside * s;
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
    for (const Single u : copiesInCell(a)) {
        for (const Single y : copiesInCell(b)) {
            const Single x = u - y * aa;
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
    // A centre at a height of 0 or 1/2 has its copy at the other; any other is written.
    const QString label = heightLabel(std::fmod(h, 2.0f));
    for (const Single u : copiesInCell(a)) {
        for (const Single y : copiesInCell(b)) {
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
