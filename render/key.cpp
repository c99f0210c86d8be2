// The key to the symbols, drawn with the glyph and marker routines themselves.
#include "render/key.h"

#include "render/allelements.h"
#include "render/painter_graphics.h"
#include "render/scene.h"
#include "render/view.h"

#include <QPainter>

#include <cmath>
#include <functional>

namespace Module1 {

const std::vector<KeyRow>& edgeOnKeyRows()
{
    static const QString perp = QStringLiteral("\u22A5");
    static const std::vector<KeyRow> rows = {
        {QStringLiteral("mirror"), 0},
        {QStringLiteral("glide, shift ") + perp + QStringLiteral(" page"), 1},
        {QStringLiteral("glide, shift in page"), 2},
        {QStringLiteral("diagonal glide n"), 3},
        {QStringLiteral("diamond glide d"), kDiamond},
        {QStringLiteral("double glide e"), kDouble},
    };
    return rows;
}

// par() style 1 puts its arrowhead on the corner's upright stroke, pointing up the page;
// style 2 on its foot, pointing left: the captions name the arrows the symbols show.
const std::vector<KeyRow>& parallelKeyRows()
{
    static const std::vector<KeyRow> rows = {
        {QStringLiteral("mirror"), 0},
        {QStringLiteral("glide, shift \u2191"), 1},
        {QStringLiteral("glide, shift \u2190"), 2},
        {QStringLiteral("diagonal glide n, d"), 3},
        {QStringLiteral("double glide e"), kDouble},
    };
    return rows;
}

namespace {

// The key is shown scaled down to about a quarter of the window, so its symbols are
// drawn this many times larger than in a view of the default window.
constexpr double kScale = 3;
constexpr Integer kMargin = 90;  // xbord = ybord of the default view (30) times kScale
constexpr float kCaptionSize = 48;
constexpr float kHeadingSize = 52;

// Describes a view surface of w x h whose cell margins are kMargin; the glyph routines
// read this to size and place their symbols.
void useSurface(double w, double h)
{
    canvaswidth = static_cast<Integer>(w);
    canvasheight = static_cast<Integer>(h);
    xbord = kMargin;
    ybord = kMargin;
}

// Runs draw with the painter moved so that surface point (sx, sy) lands at key point
// (kx, ky), clipped to box: neighbouring copies of a symbol stay out of the key.
void drawAt(QPainter& painter, const QRectF& box, double kx, double ky, double sx, double sy,
            const std::function<void(Graphics&)>& draw)
{
    painter.save();
    painter.setClipRect(box);
    painter.translate(kx - sx, ky - sy);
    PainterGraphics g(painter);
    // The glyphs draw the neighbouring copies too; an SVG writer ignores the clip, so only
    // the calls that reach the box are drawn.
    Scene symbol(g, static_cast<double>(canvaswidth), static_cast<double>(canvasheight), false);
    symbol.setDrawingColor(kInk);
    symbol.setPenSize(pf * static_cast<double>(linethickness));
    symbol.setFontSize(static_cast<float>(std::round(0.4 * kMargin) + pf * static_cast<double>(ifont)));
    draw(symbol);
    // A row shows each sign where the Tables put it: nothing else in the row moves it, and
    // the scene's free places lie outside the row.
    symbol.drawOn(g, box.translated(sx - kx, sy - ky));
    painter.restore();
}

void text(QPainter& painter, const QString& words, double x, double y, float size)
{
    PainterGraphics g(painter);
    g.setDrawingColor(kInk);
    g.setFontName(QStringLiteral("Helvetica"));
    g.setFontSize(size);
    g.DrawText(words, x, y);
}

struct Row {
    QString caption;
    std::function<void(QPainter&, const QRectF&)> symbol;
};

// Symbol boxes are this wide and high; captions start right of them. Lines seen edge-on
// need less height than the other symbols, and the corners a little less, which leaves
// room for six of each and for the main window's legend below them (y 994 to 1046).
constexpr double kSymbolWidth = 230;
constexpr double kRowHeight = 92;
constexpr double kCornerRowHeight = 88;
constexpr double kLineRowHeight = 56;

void drawColumn(QPainter& painter, double left, double& top, const QString& heading,
                const std::vector<Row>& rows, double rowHeight = kRowHeight)
{
    text(painter, heading, left, top + kHeadingSize, kHeadingSize);
    painter.setPen(QPen(QColor(0x0000FF), 3));
    painter.drawLine(QPointF(left, top + kHeadingSize + 14), QPointF(left + 640, top + kHeadingSize + 14));
    top += kHeadingSize + 30;
    for (const Row& row : rows) {
        const QRectF box(left, top, kSymbolWidth, rowHeight);
        row.symbol(painter, box);
        text(painter, row.caption, left + kSymbolWidth + 20, box.center().y() + kCaptionSize / 3,
             kCaptionSize);
        top += rowHeight;
    }
    top += 26;
}

// A plane seen edge-on: one stretch of its line pattern across the box, beginning at the
// box's left.
Row edgeOn(const QString& caption, Integer style)
{
    return {caption, [style](QPainter& painter, const QRectF& box) {
                const double length = box.width() - 50;
                if (style == kDiamond || style == kDouble) {
                    // Drawn as a view draws them: across the surface, bar a twentieth at each
                    // end, the d glide's arrowheads in the margins.
                    useSurface(length / 0.9, 10000);
                    drawAt(painter, box, box.left() + 10, box.center().y(),
                           static_cast<double>(canvaswidth) / 20, yh(0),
                           [&](Graphics& g) { plane_symbol(g, true, style); });
                    return;
                }
                // graphLine stops 1/20 of the surface short of its right edge.
                useSurface(length / 0.95, 10000);
                drawAt(painter, box, box.left() + 10, box.center().y(), 0, 0,
                       [&](Graphics& g) { plane_symbol(g, true, style); });
            }};
}

// A plane parallel to the view: the corner symbol beside the cell's lower-right corner.
// The diagonal row shows n's symbol and, beside it, d's with its half arrowhead.
Row parallel(const QString& caption, Integer style)
{
    return {caption, [style](QPainter& painter, const QRectF& box) {
                // A cell as in the default three-view window, scaled up.
                useSurface(400 * kScale, 300 * kScale);
                const double apart = style == 3 ? box.width() / 4 : 0;
                drawAt(painter, box, box.center().x() - apart, box.center().y(), xw(1.065f), yh(1.015f),
                       [&](Graphics& g) { plane_symbol(g, false, style); });
                if (style == 3)
                    drawAt(painter, box, box.center().x() + apart, box.center().y(), xw(1.065f), yh(1.015f),
                           [&](Graphics& g) { plane_symbol(g, false, kDiamond); });
            }};
}

// An axis lying in the view: the arrows the views put beyond the cell's left and right
// edges, here close together across a narrow cell.
Row inPlane(const QString& caption, Integer isScrew)
{
    return {caption, [isScrew](QPainter& painter, const QRectF& box) {
                useSurface(2 * kMargin + 60, 20000);
                screw = isScrew;
                drawAt(painter, box, box.center().x(), box.center().y(), xw(0.5f), yh(0),
                       [&](Graphics& g) { horizaxis(g, 0, 0); });
            }};
}

// An axis normal to the view, or an inversion centre; the neighbouring copies fall
// outside the box.
Row normal(const QString& caption, Integer isScrew)
{
    return {caption, [isScrew](QPainter& painter, const QRectF& box) {
                useSurface(2 * kMargin + 2000, 2 * kMargin + 2000);
                screw = isScrew;
                drawAt(painter, box, box.center().x(), box.center().y(), xw(0.5f), yh(0.5f),
                       [&](Graphics& g) { paraxis(g, 2, 2); });
            }};
}

Row centre(const QString& caption, Single height)
{
    return {caption, [height](QPainter& painter, const QRectF& box) {
                useSurface(2 * kMargin + 2000, 2 * kMargin + 2000);
                drawAt(painter, box, box.center().x() - 20, box.center().y(), xw(0.5f), yh(0.5f),
                       [&](Graphics& g) { inversion(g, 0, 2, 2, height); });
            }};
}

// One equivalent position at height z, with the reference position kept off the key.
Row position(const QString& caption, Single z, Single hand)
{
    return {caption, [z, hand](QPainter& painter, const QRectF& box) {
                useSurface(2 * kMargin + 2000, 2 * kMargin + 2000);
                np = 2;
                pos(1, 1) = 0.9f;  // view 1: down a, across b, height c
                pos(2, 1) = 0.9f;
                pos(3, 1) = 0.1f;
                pos(4, 1) = 1;
                pos(1, 2) = 0.5f;
                pos(2, 2) = 0.5f;
                pos(3, 2) = z;
                pos(4, 2) = hand;
                drawAt(painter, box, box.center().x(), box.center().y(), xw(0.5f), yh(0.5f),
                       [&](Graphics& g) { plot_equiv(g, 1); });
            }};
}

}  // namespace

void plane_symbol(Graphics& g, bool edgeOn, Integer style)
{
    intersect = 0;
    // View ab: a plane normal to a is seen edge-on as a line across the page, one
    // normal to c lies in it.
    if (style == kDouble) {
        doubleglide(g, 1, edgeOn ? kDown[1] : 3);
    } else if (style == kDiamond) {
        if (edgeOn)
            horiz(g, 4);
        else
            par_d(g, 1, 1);
    } else if (edgeOn) {
        graphLine(g, style, 0, 0, static_cast<Single>(0.95 * static_cast<double>(canvaswidth)), 0);
    } else {
        par(g, style);
    }
}

void draw_key(QPainter& painter)
{
    // The key borrows the drawing state; the diagram and the surface get theirs back.
    const Snapshot diagram;
    const KeepSurface surface;
    const Integer thickness = linethickness, font = ifont;
    pf = kScale;
    sym = 1;
    linethickness = 2;
    ifont = 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    const QString perp = QStringLiteral("\u22A5");
    double top = 20;
    std::vector<Row> edge, flat;
    for (const KeyRow& row : edgeOnKeyRows())
        edge.push_back(edgeOn(row.caption, row.style));
    for (const KeyRow& row : parallelKeyRows())
        flat.push_back(parallel(row.caption, row.style));
    drawColumn(painter, 40, top, QStringLiteral("Planes seen edge-on"), edge, kLineRowHeight);
    drawColumn(painter, 40, top, QStringLiteral("Planes parallel to the page"), flat, kCornerRowHeight);

    top = 20;
    drawColumn(painter, 790, top, QStringLiteral("Axes and centres"),
               {inPlane(QStringLiteral("2-fold axis in page"), 0),
                inPlane(QStringLiteral("2\u2081 axis in page"), 1),
                normal(QStringLiteral("2-fold axis ") + perp + QStringLiteral(" page"), 0),
                normal(QStringLiteral("2\u2081 axis ") + perp + QStringLiteral(" page"), 1),
                centre(QStringLiteral("inversion centre"), 0)});
    drawColumn(painter, 790, top, QStringLiteral("Positions at height z"),
               {position(QStringLiteral("+z"), 0.1f, 1),
                position(QStringLiteral("\u2013z"), 0.9f, 1),
                position(QStringLiteral("\u00BD+z"), 0.6f, 1),
                position(QStringLiteral("\u00BD\u2013z, opposite hand"), 0.4f, -1)});
    painter.restore();
    diagram.restore();
    linethickness = thickness;
    ifont = font;
}


}  // namespace Module1
