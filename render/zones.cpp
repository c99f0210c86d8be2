// ZONE PICTURES: filled discs and empty rings on the reciprocal-lattice grid, so that a
// glide entered visibly empties rows of its zone.
#include "render/zones.h"

#include "groups/absences.h"

#include <algorithm>

namespace Module1 {

// Names the zone by the index that is held at zero: zone 1 fixes h, 2 fixes k and 3 fixes l; any
// other number gives an empty name.
QString zone_name(Integer zone)
{
    static const char* const names[] = {"", "0kl", "h0l", "hk0"};
    return QString::fromLatin1(zone >= 1 && zone <= 3 ? names[zone] : "");
}

// Draws the (2n+1)² reflections with both free indices from -n to n in a square of side `side` at
// (x, y) and returns how many are absent. Bad input (zone outside 1..3, n below 1, side not
// positive or NaN) draws nothing and returns 0.
Integer draw_zone(Graphics& g, Integer zone, Integer n, double x, double y, double side)
{
    if (zone < 1 || zone > 3 || n < 1 || !(side > 0))
        return 0;
    const Groups::OpList group = Groups::current_group();
    // The free indices follow from the fixed one: zone 1 runs k across and l up, zone 2 h across
    // and l up, zone 3 h across and k up.
    const int fixed = static_cast<int>(zone) - 1;
    const int across = fixed == 0 ? 1 : 0, up = fixed == 2 ? 1 : 2;
    static const char kIndex[] = {'h', 'k', 'l'};

    // The name above; below and left of the grid an arrow along each free index, so no
    // line crosses a ring.
    const double font = std::max(8.0, side / 14);
    g.setFontSize(static_cast<float>(font));
    g.setDrawingColor(kInk);
    const QString name = zone_name(zone);
    g.DrawText(name, x + side / 2 - g.TextWidth(name) / 2, y + font);
    const double header = 1.4 * font;
    // The height under the header is split into 2n+3 steps, so the grid plus the arrows fit; for n
    // = 2 and side 150, font is about 10.7, header about 15 and step 135/7 ≈ 19.3.
    const double step = (side - header) / static_cast<double>(2 * n + 3);
    const double cx = x + side / 2;
    const double top = y + header + step / 2, bottom = top + static_cast<double>(2 * n + 1) * step;
    const double cy = (top + bottom) / 2, left = cx - (static_cast<double>(n) + 0.5) * step;
    // A radius of 0.3 step leaves a gap between neighbouring marks, but never goes below 1.5
    // pixels.
    const double r = std::max(1.5, step * 0.3);

    g.setDrawingColor(kOutline);
    g.setPenSize(1);
    const double below = bottom + step * 0.6, beside = left - step * 0.6, head = step * 0.3;
    // Each arrow runs from the index-0 row or column to the +n end, so its head shows which way
    // the index grows.
    g.DrawLine(cx, below, cx + static_cast<double>(n) * step, below);
    g.DrawLine(cx + static_cast<double>(n) * step, below, cx + static_cast<double>(n) * step - head, below - head);
    g.DrawLine(cx + static_cast<double>(n) * step, below, cx + static_cast<double>(n) * step - head, below + head);
    g.DrawLine(beside, cy, beside, top);
    g.DrawLine(beside, top, beside - head, top + head);
    g.DrawLine(beside, top, beside + head, top + head);
    g.setFontSize(static_cast<float>(font * 0.8));
    g.DrawText(QString(QLatin1Char(kIndex[across])), cx + static_cast<double>(n) * step + head, below + font * 0.3);
    g.DrawText(QString(QLatin1Char(kIndex[up])), beside - g.TextWidth(QStringLiteral("l")) / 2, top - head);

    Integer absent = 0;
    g.setDrawingColor(kInk);
    g.setPenSize(std::max(1.0, r / 3));
    for (int i = -static_cast<int>(n); i <= n; ++i)
        for (int j = -static_cast<int>(n); j <= n; ++j) {
            Groups::Miller hkl{0, 0, 0};
            hkl[static_cast<std::size_t>(across)] = i;
            hkl[static_cast<std::size_t>(up)] = j;
            // Rows go up the page as j grows, so j is subtracted from the pixel y.
            const double px = cx + i * step, py = cy - j * step;
            if (Groups::is_absent(group, hkl)) {
                g.DrawOval(px - r, py - r, 2 * r, 2 * r);
                ++absent;
            } else {
                g.FillOval(px - r, py - r, 2 * r, 2 * r);
            }
        }
    return absent;
}

// Picks among a row of three, a column of three, or two squares above a third, taking whichever
// gives the biggest square, centred in width × height. For 300 × 300, row and column give 100 and
// the two-above layout gives 150, so zone 3 lands at (75, 150, 150, 150).
QRectF zone_place(Integer zone, double width, double height)
{
    const double row = std::min(width / 3, height), column = std::min(width, height / 3);
    const double grid = std::min(width / 2, height / 2);
    // Zones outside 1..3 are clamped, so they take the first or last place.
    const auto i = static_cast<double>(std::clamp<Integer>(zone, 1, 3) - 1);
    if (grid > row && grid > column) {
        // Two above, the third centred below them.
        const double left = (width - 2 * grid) / 2, top = (height - 2 * grid) / 2;
        if (i < 2)
            return {left + i * grid, top, grid, grid};
        return {left + grid / 2, top + grid, grid, grid};
    }
    // When a row and a column give the same size, the row is used.
    if (row >= column)
        return {(width - 3 * row) / 2 + i * row, (height - row) / 2, row, row};
    return {(width - column) / 2, (height - 3 * column) / 2 + i * column, column, column};
}

}  // namespace Module1
