// The graphics context over a QPainter: one class for widgets, pictures and printer pages.
#pragma once

#include "render/graphics.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>

class QPainter;
class QPainterPath;
class QPagedPaintDevice;

namespace Module1 {

// Draws with the painter's device; leaves the painter's own state as it found it.
// Font sizes are pixels of that device, fractions included, so the same size gives the
// same pixels on a screen, a QImage and a printer page. TextHeight never wraps.
class PainterGraphics : public GraphicsState {
public:
    // pages is the printer (or PDF writer) that NextPage advances; null elsewhere.
    explicit PainterGraphics(QPainter& painter, QPagedPaintDevice* pages = nullptr);
    ~PainterGraphics() override;
    PainterGraphics(const PainterGraphics&) = delete;
    PainterGraphics& operator=(const PainterGraphics&) = delete;

    double Width() const override;
    double Height() const override;

    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawLines(const QLineF* lines, std::size_t count) override;
    void DrawOval(double x, double y, double w, double h) override;
    void FillOval(double x, double y, double w, double h) override;
    void FillRectangle(double x, double y, double w, double h) override;
    void DrawRectangle(double x, double y, double w, double h) override;
    void DrawText(const QString& text, double x, double y) override;
    double TextWidth(const QString& text) override;
    double TextHeight(const QString& text, double width) override;
    void DrawPicture(const QImage& picture, double x, double y, double w, double h,
                     double sx, double sy, double sw, double sh) override;
    void NextPage() override;
    QRectF TextBox(const QString& text) override;

    // The QFont the current name and size give, at the nearest whole pixel size;
    // text is drawn and measured with it scaled to the exact size.
    QFont font() const;

    // For a device that ignores the painter's clip (an SVG): shapes wholly outside frame
    // are left out, and those across its edge are cut at it, filled as outlines.
    void cutAt(const QRectF& frame) { cut_ = frame; }

private:
    struct Measures {
        double width = 0, height = 0;
        QRectF ink;
    };
    const Measures& measures(const QString& text);
    // The text's outline in the painter's font, baseline at 0, as the raster engine fills it.
    const QPainterPath& outline(const QString& text);
    const QList<QGlyphRun>& glyphs(const QString& text);
    // Qt's raster engine draws glyphs up to this many pixels from its cache.
    static constexpr double kLargestCachedGlyph = 64;
    int enginePixels() const;
    double textScale() const;
    void usePen();
    bool fillsSlopes() const;
    void fillSlope(const QLineF& line);
    void useBrush();
    bool drawnCut(const QPainterPath& shape, bool stroked);

    QPainter& painter_;
    QPagedPaintDevice* pages_;
    QRectF cut_;
};

}  // namespace Module1
