// DERIVED ELEMENTS: the group's own elements drawn with the glyph routines, and the double
// glide plane e, which no single command can enter.
#include "render/allelements.h"

#include <algorithm>
#include <cmath>

namespace Module1 {

namespace {

// International Tables Vol. A, Table 2.1.2.2: an e plane seen edge-on is a line of dashes
// with two dots between them. Lengths are graphLine's dash-dot measures, and like the
// other plane lines it blanks its track first and reaches to a twentieth of the edges.
void doubleGlideLines(Graphics& g, bool horizontal)
{
    if (sym == 0)
        return;
    const double w = static_cast<double>(canvaswidth), h = static_cast<double>(canvasheight);
    const double start = horizontal ? w / 20 : h / 20;
    const double end = horizontal ? w - w / 20 : h - h / 20;
    const std::vector<Single> places = intersect == 1 ? std::vector<Single>{0.25f, 0.75f}
                                                      : std::vector<Single>{0.0f, 0.5f, 1.0f};
    auto segment = [&](Single f, double from, double to) {
        if (horizontal)
            g.DrawLine(from, yh(f), to, yh(f));
        else
            g.DrawLine(xw(f), from, xw(f), to);
    };
    const double s = pf * static_cast<double>(linethickness);
    // Wider than the widest plane pattern (graphLine's dots, 1.5 pens), so an entered
    // glide that this redraws as e leaves not even the smoothed edges of its dots.
    g.setPenSize(2 * s);
    g.setDrawingColor(kWhite);
    for (Single f : places)
        segment(f, start, end);
    g.setDrawingColor(kInk);
    g.setPenSize(s);
    const double dash = 6 * s, dot = 1.5 * s;
    const double period = 2 * (dash + std::trunc(dot));
    if (!(period > 0))
        return;
    for (Single f : places) {
        for (double t = start; t < end; t += period) {
            segment(f, t, std::min(t + dash, end));
            for (const double at : {0.55, 0.75})
                if (t + at * period < end)
                    segment(f, t + at * period, std::min(t + at * period + dot, end));
        }
    }
}

}  // namespace

void doubleglide(Graphics& g, Integer view, Integer ax)
{
    if (view < 1 || view > 3 || ax < 1 || ax > 3)
        return;
    const auto v = static_cast<std::size_t>(view);
    if (ax == kDown[v]) {
        doubleGlideLines(g, true);
    } else if (ax == kAcross[v]) {
        doubleGlideLines(g, false);
    } else if (sym != 0) {
        // The corner with the upward arrowhead, then the leftward one of the other glide.
        par(g, 1);
        const QPointF head = par_point(1.045, 1.075);
        for (const double down : {1.065, 1.085}) {
            const QPointF barb = par_point(1.065, down);
            g.DrawLine(head.x(), head.y(), barb.x(), barb.y());
        }
    }
}

}  // namespace Module1
