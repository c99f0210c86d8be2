// Drawing one view of the diagram: mapping, frame, glyphs, position markers, display.
#pragma once

#include "engine/module1.h"
#include "render/graphics.h"

#include <QJsonObject>

#include <memory>

namespace Module1 {

class Scene;

// The cell axes (1 a, 2 b, 3 c) that run across, down and towards the viewer in views
// 1, 2 and 3 (index 0 unused).
constexpr Integer kAcross[] = {0, 2, 3, 1};
constexpr Integer kDown[] = {0, 1, 2, 3};
constexpr Integer kHeight[] = {0, 3, 1, 2};

// COORDINATE MAPPING AND FRAME
Single xw(Single f);
Single yh(Single f);
// The fractions across and down that xw and yh put at this pixel.
QPointF fractions_at(const QPointF& pixel);
void clearwin(Graphics& g);
void page(Graphics& g);
// The step text: the number of operations, two spaces and the centering letter.
QString step_text();
void graphLine(Graphics& g, Integer style, Single x1, Single y1, Single x2, Single y2);

// SYMMETRY-ELEMENT GLYPHS

// Set by display() for a symbol that would land on another one: how far up the page a
// corner symbol is raised, in pixels, and the sideways shift of an axis lying in the page,
// in arrow units; both 0 otherwise. parslide moves a corner symbol left, in pixels, where
// the right margin has no room for it. parlabel moves a corner symbol's height from its
// drawn place, in pixels, where that place would read as another symbol's.
inline double parlift = 0;
inline double parslide = 0;
inline double axisside = 0;
inline QPointF parlabel;
// The pixel of a place beside the cell's lower right corner, in cell fractions across and
// down, where the corner symbol of a plane parallel to the page is drawn: mapped as the
// cell is (leaning with a monoclinic cell's edges), raised by parlift and moved left by parslide.
QPointF par_point(double across, double down);
void horiz(Graphics& g, Integer style);
void vert(Graphics& g, Integer style);
// Styles 0 mirror, 1 glide down the page, 2 across it, 3 n (diagonal).
void par(Graphics& g, Integer style);
// A d glide parallel to the page, whose quarter translations run the way of the signs of
// across and down.
void par_d(Graphics& g, int across, int down);
void vertaxis(Graphics& g, Single p, Single h);
void horizaxis(Graphics& g, Single p, Single h);
void paraxis(Graphics& g, Single a, Single b);
void inversion(Graphics& g, Single skew, Single a, Single b, Single h);

// EQUIVALENT-POSITION MARKERS
void plot_equiv(Graphics& g, Integer view);

// VIEW RENDERER
void axes(Graphics& g, Integer view, const QString& acrossLabel, const QString& downLabel);
// Draws the view in the Tables' layer order with every label where it is free, a time
// stamp under the cell when one is given, and returns what it drew: the view's name,
// size and items (Scene::items()); with describe false, nothing (a repaint that nobody
// reads the description of need not build it).
QJsonObject display(Graphics& g, Integer view, const QString& stamp = {}, bool describe = true);
// What display() draws, arranged but not yet drawn, measured on g: a saved picture draws
// it band by band (Scene::drawOn) so the whole picture never exists at once.
// With describe false the scene's items() is not asked for.
std::unique_ptr<Scene> compose(Graphics& g, Integer view, const QString& stamp = {}, bool describe = true);
// The description display() returns, in sentences for a screen reader.
QString spoken(const QJsonObject& view);
// The time stamp of saved and printed views: half the font size, centred under the cell.
void drawStamp(Graphics& g, const QString& stamp);
// One command's symbols in one view, as display() draws each entry of the list.
void draw_command(Graphics& g, Integer view, const std::string& command);
// The same as one item of the picture: entered or derived, e for a double glide plane.
void draw_element(Graphics& g, Integer view, const std::string& command, bool entered,
                  bool doubleGlide = false);

// The drawing surface's description (canvas size, borders, scale), put back when the
// guard goes: for drawing a picture or the key on another surface than the screen.
class KeepSurface {
public:
    KeepSurface() = default;
    ~KeepSurface()
    {
        canvaswidth = width_;
        canvasheight = height_;
        xbord = xbord_;
        ybord = ybord_;
        pf = factor_;
    }
    KeepSurface(const KeepSurface&) = delete;
    KeepSurface& operator=(const KeepSurface&) = delete;

private:
    Integer width_ = canvaswidth, height_ = canvasheight, xbord_ = xbord, ybord_ = ybord;
    double factor_ = pf;
};

}  // namespace Module1
