// VIEW RENDERER: the cell outline and one view of every recorded element.
#include "render/view.h"

#include "render/allelements.h"

#include <algorithm>
#include <cctype>

namespace Module1 {

namespace {

// A missing or non-digit character reads as 0, so half-built commands draw as well.
Integer digitAt(const std::string& command, std::size_t index)
{
    if (index >= command.size() || !std::isdigit(static_cast<unsigned char>(command[index])))
        return 0;
    return command[index] - '0';
}

char kindOf(const std::string& command)
{
    return command.empty() ? '\0'
                           : static_cast<char>(std::tolower(static_cast<unsigned char>(command[0])));
}

enum class Routine { Horiz, Vert, Par };

// Planes by normal (rows a, b, c) and view (columns ab, bc, ca).
constexpr Routine kPlaneRoutine[3][3] = {
    {Routine::Horiz, Routine::Par, Routine::Vert},
    {Routine::Vert, Routine::Horiz, Routine::Par},
    {Routine::Par, Routine::Vert, Routine::Horiz},
};

// Style by normal, glide code 0..3 and view: a glide translation lying in the view is
// dashed, one normal to it dotted; in a parallel plane the arrow points down (1) or
// across (2).
constexpr Integer kPlaneStyle[3][4][3] = {
    {{0, 0, 0}, {2, 1, 1}, {1, 2, 2}, {3, 3, 3}},
    {{0, 0, 0}, {2, 1, 2}, {1, 2, 1}, {3, 3, 3}},
    {{0, 0, 0}, {1, 1, 2}, {2, 2, 1}, {3, 3, 3}},
};

void drawPlane(Graphics& g, Integer view, Integer ax, Integer gl)
{
    if (ax < 1 || ax > 3 || gl < 0 || gl > 3 || view < 1 || view > 3)
        return;
    const auto a = static_cast<std::size_t>(ax - 1), v = static_cast<std::size_t>(view - 1);
    const Integer style = kPlaneStyle[a][static_cast<std::size_t>(gl)][v];
    switch (kPlaneRoutine[a][v]) {
    case Routine::Horiz: horiz(g, style); break;
    case Routine::Vert: vert(g, style); break;
    case Routine::Par: par(g, style); break;
    }
}

// x, y, z are along a, b, c; each view passes them in its own across, down, height order.
void drawPoint(Graphics& g, Integer view, Integer ax, Single x, Single y, Single z)
{
    switch (ax * 10 + view) {
    case 1: inversion(g, 0, y, x, z); break;
    case 2: inversion(g, 0, z, y, x); break;
    case 3: inversion(g, aa, x, z, y); break;
    case 11: vertaxis(g, y, z); break;
    case 12: paraxis(g, z, y); break;
    case 13: horizaxis(g, z, y); break;
    case 21: horizaxis(g, x, z); break;
    case 22: vertaxis(g, z, x); break;
    case 23: paraxis(g, x, z); break;
    case 31: paraxis(g, y, x); break;
    case 32: horizaxis(g, y, x); break;
    case 33: vertaxis(g, x, y); break;
    default: break;
    }
}

// The label's left end 1.5 of its widths left of the corner, baseline a quarter line above.
void cornerLabel(Graphics& g, const QString& label, double x, double y)
{
    const double width = g.TextWidth(label);
    g.DrawText(label, x - 1.5 * width, y - g.TextHeight(label, g.FontSize()) / 4);
}

}  // namespace

void draw_command(Graphics& g, Integer view, const std::string& command)
{
    axis = digitAt(command, 1);
    const char kind = kindOf(command);
    if (kind == 'm' || kind == 'g') {
        intersect = static_cast<Single>(digitAt(command, 2));
        glide = digitAt(command, 3);
        drawPlane(g, view, axis, glide);
    } else if (kind == 'l') {
        cent = axis;
    } else {
        screw = kind == 's' ? 1 : 0;
        drawPoint(g, view, axis, static_cast<Single>(digitAt(command, 2)),
                  static_cast<Single>(digitAt(command, 3)), static_cast<Single>(digitAt(command, 4)));
    }
}

void axes(Graphics& g, Integer view, const QString& acrossLabel, const QString& downLabel)
{
    const Single lean = view == 3 ? aa : 0;
    g.setDrawingColor(kOutline);
    g.DrawLine(xw(0), yh(0), xw(-lean), yh(1));
    g.DrawLine(xw(-lean), yh(1), xw(1 - lean), yh(1));
    g.DrawLine(xw(1 - lean), yh(1), xw(1), yh(0));
    g.DrawLine(xw(1), yh(0), xw(0), yh(0));
    g.setDrawingColor(kInk);
    cornerLabel(g, QStringLiteral("o"), xw(0), yh(0));
    cornerLabel(g, acrossLabel, xw(1), yh(0));
    cornerLabel(g, downLabel, xw(-lean), yh(1));
}

void display(Graphics& g, Integer view)
{
    static const char* const across[] = {"", "b", "c", "a"};
    static const char* const down[] = {"", "a", "b", "c"};
    const std::size_t v = view >= 1 && view <= 3 ? static_cast<std::size_t>(view) : 0;
    const double pen = pf * static_cast<double>(linethickness);

    g.setPenSize(std::max(pen / 2, 1.0));
    axes(g, view, QString::fromLatin1(across[v]), QString::fromLatin1(down[v]));
    g.setPenSize(pen);

    // The dialogs may be half way through a chain that reads these later.
    const Integer savedAxis = axis, savedGlide = glide, savedCent = cent, savedScrew = screw;
    const Single savedIntersect = intersect;
    // The generated elements go under the entered ones, which so look as they always do.
    if (allelements == 1)
        display_all(g, view);
    for (Integer i = 1; i <= nc; ++i)
        draw_command(g, view, comm(i));
    if (allelements == 1)
        display_double_glides(g, view);
    page(g);
    if (eqpos == 1)
        plot_equiv(g, view);
    axis = savedAxis;
    glide = savedGlide;
    cent = savedCent;
    screw = savedScrew;
    intersect = savedIntersect;
}

}  // namespace Module1
