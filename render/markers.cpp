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

using Column = std::array<Single, 5>;  // index 0 unused

// Rows: across, down, height, handedness; columns: a, b, c, handedness.
std::array<std::array<Single, 5>, 5> viewMatrix(Integer view)
{
    std::array<std::array<Single, 5>, 5> m{};
    switch (view) {
    case 1: m[1][2] = 1; m[2][1] = 1; m[3][3] = 1; break;
    case 2: m[1][3] = 1; m[2][2] = 1; m[3][1] = 1; break;
    case 3: m[1][1] = 1; m[2][3] = 1; m[3][2] = 1; break;
    default: break;
    }
    m[4][4] = 1;
    return m;
}

bool near(Single z, Single height)
{
    return std::abs(static_cast<double>(z) - static_cast<double>(height)) < 0.0001;
}

struct Label { Single height; QString sign; double sx, sy, cx, cy; };  // offsets in r

// The description of position j: its own coordinates as `orbelle-render --list` prints
// them (adding 0.0 turns -0 into 0), and its hand.
QJsonObject positionFields(const Graphics& g, Integer j)
{
    static const QJsonObject undescribed{{QStringLiteral("kind"), QStringLiteral("position")}};
    if (!g.describes())
        return undescribed;
    QJsonArray at;
    for (Integer i = 1; i <= 3; ++i)
        at.append(QString::number(static_cast<double>(pos(i, j)) + 0.0, 'f', 4));
    return {{QStringLiteral("kind"), QStringLiteral("position")},
            {QStringLiteral("at"), at},
            {QStringLiteral("hand"), pos(4, j) < 0 ? -1 : 1}};
}

enum class Circle { None, Plain, Divided };

}  // namespace

void plot_equiv(Graphics& g, Integer view)
{
    g.setFontName(QStringLiteral("Times New Roman"));
    const auto m = viewMatrix(view);
    const std::size_t count = static_cast<std::size_t>(std::max<Integer>(np, 0)) + 1;
    std::vector<Column> projected(count, Column{});
    for (Integer j = 1; j <= np; ++j)
        for (int row = 1; row <= 4; ++row)
            for (int k = 1; k <= 4; ++k)
                projected[static_cast<std::size_t>(j)][static_cast<std::size_t>(row)] +=
                    m[static_cast<std::size_t>(row)][static_cast<std::size_t>(k)] * pos(k, j);

    const double r = 0.4 * static_cast<double>(std::min(xbord, ybord));
    const double pen = pf * static_cast<double>(linethickness);
    const Single c = np >= 1 ? projected[1][3] : 0;
    // The d glides of Fdd2 and Fddd lift copies by quarters: those heights follow, after
    // the design's four so that a height matching one of those keeps its sign.
    const std::array<Label, 8> labels{{
        {c, QStringLiteral("+"), -1.75, -0.5, -0.6, -1.0 / 3},
        {1 - c, QStringLiteral("\u2013"), -1.75, 1, -0.6, 1.0 / 3},
        {0.5f + c, QStringLiteral(".5+"), 1, -0.5, 0, -1.0 / 3},
        {0.5f - c, QStringLiteral(".5\u2013"), 1, 1, 0, 1.0 / 3},
        {0.25f + c, QStringLiteral("1/4+"), 1, -0.5, 0, -1.0 / 3},
        {0.25f - c, QStringLiteral("1/4\u2013"), 1, 1, 0, 1.0 / 3},
        {0.75f + c, QStringLiteral("3/4+"), 1, -0.5, 0, -1.0 / 3},
        {0.75f - c, QStringLiteral("3/4\u2013"), 1, 1, 0, 1.0 / 3},
    }};

    // Two copies of opposite hand on one spot (a mirror parallel to the page) share one
    // circle divided by a diameter, as in the Tables. The left-handed copy's comma keeps
    // its place, so its half is the one that place falls in: the left half beside "+"
    // and "–" (X - 0.6r), the right half beside ".5+" and ".5–" (from X); the
    // right-handed copy has the other half. Copies pair off in order, first with first,
    // so three or more on a spot still leave no position undrawn.
    std::vector<Integer> partner(count, 0);
    for (Integer j = 1; j <= np; ++j) {
        const Column& p = projected[static_cast<std::size_t>(j)];
        for (Integer i = j + 1; i <= np && partner[static_cast<std::size_t>(j)] == 0; ++i) {
            const Column& q = projected[static_cast<std::size_t>(i)];
            if (partner[static_cast<std::size_t>(i)] == 0 && (p[4] < 0) != (q[4] < 0)
                && near(p[1], q[1]) && near(p[2], q[2])) {
                partner[static_cast<std::size_t>(j)] = i;
                partner[static_cast<std::size_t>(i)] = j;
            }
        }
    }

    const auto draw = [&](Integer j, Circle circle) {
        const Column& p = projected[static_cast<std::size_t>(j)];
        const Single u = p[1], y = p[2], z = p[3], k = p[4];
        const Single e = view == 3 ? y * aa : 0;
        const double x = xw(u - e), py = yh(y);
        g.beginItem(positionFields(g, j), Layer::Positions);
        if (circle != Circle::None) {
            g.setPenSize(pen / 2);
            g.DrawOval(x - r, py - r, 2 * r, 2 * r);
            if (circle == Circle::Divided)
                g.DrawLine(x, py - r, x, py + r);
            g.setPenSize(pen);
        }
        // The first height that matches wins, so 3/4 with c = 1/4 reads "–", not ".5+".
        const auto hit = std::find_if(labels.begin(), labels.end(),
                                      [&](const Label& l) { return near(z, l.height); });
        if (hit != labels.end()) {
            g.DrawLabel(hit->sign, x + hit->sx * r, py + hit->sy * r);
            if (k < 0) {
                g.setFontSize(g.FontSize() * 2);
                g.DrawText(QStringLiteral(","), x + hit->cx * r, py + hit->cy * r);
                g.setFontSize(g.FontSize() / 2);
            }
        }
        g.endItem();
    };

    for (Integer j = 1; j <= np; ++j) {
        const Integer other = partner[static_cast<std::size_t>(j)];
        if (other == 0) {
            draw(j, Circle::Plain);
        } else if (other > j) {
            // The right-handed copy owns the circle, so the left-handed one's ink is its comma.
            const bool left = projected[static_cast<std::size_t>(j)][4] < 0;
            draw(left ? other : j, Circle::Divided);
            draw(left ? j : other, Circle::None);
        }
    }
    g.setPenSize(pen);
    g.setFontName(QStringLiteral("Helvetica"));
}

}  // namespace Module1
