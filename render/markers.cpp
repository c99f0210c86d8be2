// EQUIVALENT-POSITION MARKERS: a circle per position, its height sign, and a comma for
// a copy of opposite handedness (International Tables Vol. A, 2.2.6).
#include "render/view.h"

#include <QJsonArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Module1 {

namespace {

// How near two heights or places must be to count as one, in fractions of the cell.
constexpr double kSame = 0.0001;
// Copies closer to an edge than this are drawn at the opposite edge too, as the Tables
// draw them.
constexpr double kEdge = 0.09;

// Heights are compared modulo the lattice: 0.95 and -0.05 are one height.
bool sameHeight(double z, double height)
{
    const double d = in_cell(z - height);
    return d < kSame || d > 1 - kSame;
}

bool near(double p, double q) { return std::abs(p - q) < kSame; }

struct Label { double height; QString sign; double sx, sy, cx, cy; };  // offsets in r

// One circle to draw: a position, or its copy a cell edge away.
struct Marker {
    double across, down; // fractions, as drawn
    double height;       // fraction, in the cell
    double at[3];        // a, b, c of this copy
    bool left;           // opposite hand
};

// The description of a marker: where this copy lies (adding 0.0 turns -0 into 0) and its hand.
QJsonObject positionFields(const Graphics& g, const Marker& m)
{
    static const QJsonObject undescribed{{QStringLiteral("kind"), QStringLiteral("position")}};
    if (!g.describes())
        return undescribed;
    QJsonArray at;
    for (const double f : m.at)
        at.append(QString::number(f + 0.0, 'f', 4));
    return {{QStringLiteral("kind"), QStringLiteral("position")},
            {QStringLiteral("at"), at},
            {QStringLiteral("hand"), m.left ? -1 : 1}};
}

enum class Circle { None, Plain, Divided };

}  // namespace

void plot_equiv(Graphics& g, Integer view)
{
    // Every height label, a position's sign or an element's height, is set in one font;
    // only the comma keeps the serif it has in the Tables.
    const QString labelFont = QStringLiteral("Helvetica"), commaFont = QStringLiteral("Times New Roman");
    g.setFontName(labelFont);
    // Another view number projects every position to the origin at height 0.
    const bool known = view >= 1 && view <= 3;
    const Integer across = known ? kAcross[view] : 0, down = known ? kDown[view] : 0, up = known ? kHeight[view] : 0;
    const double r = 0.4 * static_cast<double>(std::min(xbord, ybord));
    const double pen = pf * static_cast<double>(linethickness);
    const double c = np >= 1 && known ? in_cell(static_cast<double>(pos(up, 1))) : 0;
    // The d glides of Fdd2 and Fddd lift copies by quarters: those heights follow, after
    // the design's four so that a height matching one of those keeps its sign.
    const std::array<Label, 8> labels{{
        {c, QStringLiteral("+"), -1.75, -0.5, -0.6, -1.0 / 3},
        {1 - c, QStringLiteral("\u2013"), -1.75, 1, -0.6, 1.0 / 3},
        {0.5 + c, QStringLiteral(".5+"), 1, -0.5, 0, -1.0 / 3},
        {0.5 - c, QStringLiteral(".5\u2013"), 1, 1, 0, 1.0 / 3},
        {0.25 + c, QStringLiteral("1/4+"), 1, -0.5, 0, -1.0 / 3},
        {0.25 - c, QStringLiteral("1/4\u2013"), 1, 1, 0, 1.0 / 3},
        {0.75 + c, QStringLiteral("3/4+"), 1, -0.5, 0, -1.0 / 3},
        {0.75 - c, QStringLiteral("3/4\u2013"), 1, 1, 0, 1.0 / 3},
    }};

    // Every position is a point of the crystal: drawn in the cell, and again at the
    // opposite edge when it lies near one, wherever the whole circle stays on the view.
    const QRectF picture(0, 0, static_cast<double>(canvaswidth), static_cast<double>(canvasheight));
    const double reachAcross = std::min(kEdge, r / std::max(1.0, static_cast<double>(xw(1) - xw(0))));
    const double reachDown = std::min(kEdge, r / std::max(1.0, static_cast<double>(yh(1) - yh(0))));
    std::vector<Marker> markers;
    for (Integer j = 1; j <= np; ++j) {
        double cell[4] = {0, 0, 0, 0};  // index 0: the coordinate an unknown view reads
        for (Integer k = 1; k <= 3; ++k)
            cell[k] = in_cell(static_cast<double>(pos(k, j)));
        const double u = cell[across], y = cell[down];
        for (const double du : {0.0, 1.0, -1.0}) {
            for (const double dy : {0.0, 1.0, -1.0}) {
                const double cu = u + du, cy = y + dy;
                if (!known && (du != 0 || dy != 0))
                    continue;
                // A copy beyond an edge shows only where its circle reaches into the cell:
                // further out, the margins hold the symbols of axes and planes.
                if (cu <= -reachAcross || cu >= 1 + reachAcross || cy <= -reachDown || cy >= 1 + reachDown)
                    continue;
                const double e = view == 3 ? cy * static_cast<double>(aa) : 0;
                const double x = xw(static_cast<Single>(cu - e)), py = yh(static_cast<Single>(cy));
                const double ink = r + pen;  // the circle with its pen, and a little more
                if ((du != 0 || dy != 0) && !picture.contains(QRectF(x - ink, py - ink, 2 * ink, 2 * ink)))
                    continue;
                Marker m{cu, cy, cell[up], {cell[1], cell[2], cell[3]}, pos(4, j) < 0};
                if (known) {
                    m.at[across - 1] = cu;
                    m.at[down - 1] = cy;
                }
                markers.push_back(m);
            }
        }
    }

    // Two copies of opposite hand on one spot (a mirror parallel to the page) share one
    // circle divided by a diameter, as in the Tables. The left-handed copy's comma keeps
    // its place, so its half is the one that place falls in: the left half beside "+"
    // and "–" (X - 0.6r), the right half beside ".5+" and ".5–" (from X); the
    // right-handed copy has the other half. Copies pair off in order, first with first,
    // so three or more on a spot still leave no position undrawn.
    const std::size_t count = markers.size();
    std::vector<std::size_t> partner(count, count);
    for (std::size_t j = 0; j < count; ++j) {
        for (std::size_t i = j + 1; i < count && partner[j] == count; ++i) {
            if (partner[i] == count && markers[j].left != markers[i].left
                && near(markers[j].across, markers[i].across) && near(markers[j].down, markers[i].down)) {
                partner[j] = i;
                partner[i] = j;
            }
        }
    }

    const auto draw = [&](const Marker& m, Circle circle) {
        const double e = view == 3 ? m.down * static_cast<double>(aa) : 0;
        const double x = xw(static_cast<Single>(m.across - e)), py = yh(static_cast<Single>(m.down));
        g.beginItem(positionFields(g, m), Layer::Positions);
        g.setPenSize(pen / 2);
        if (circle == Circle::None)
            g.SharesInk(QRectF(x - r, py - r, 2 * r, 2 * r));  // its half of the divided circle
        else
            g.DrawOval(x - r, py - r, 2 * r, 2 * r);
        if (circle == Circle::Divided)
            g.DrawLine(x, py - r, x, py + r);
        g.setPenSize(pen);
        // The first height that matches wins, so 3/4 with c = 1/4 reads "–", not ".5+".
        const auto hit = std::find_if(labels.begin(), labels.end(),
                                      [&](const Label& l) { return sameHeight(m.height, l.height); });
        if (hit != labels.end())
            g.DrawLabel(hit->sign, x + hit->sx * r, py + hit->sy * r);
        if (m.left) {
            // A height no row names still shows its hand, in the place beside "+".
            const Label& place = hit != labels.end() ? *hit : labels[0];
            g.setFontName(commaFont);
            g.setFontSize(g.FontSize() * 2);
            g.DrawText(QStringLiteral(","), x + place.cx * r, py + place.cy * r);
            g.setFontSize(g.FontSize() / 2);
            g.setFontName(labelFont);
        }
        g.endItem();
    };

    for (std::size_t j = 0; j < count; ++j) {
        const std::size_t other = partner[j];
        if (other == count) {
            draw(markers[j], Circle::Plain);
        } else if (other > j) {
            // The right-handed copy owns the circle, so the left-handed one's ink is its comma.
            const bool left = markers[j].left;
            draw(markers[left ? other : j], Circle::Divided);
            draw(markers[left ? j : other], Circle::None);
        }
    }
    g.setPenSize(pen);
    g.setFontName(labelFont);
}

}  // namespace Module1
