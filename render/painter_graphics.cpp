#include "render/painter_graphics.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEngine>
#include <QPen>
#include <QThread>

#include <algorithm>
#include <unordered_map>
#include <cmath>

namespace Module1 {

namespace {

QColor colorOf(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

// One text in one font on one kind of device: what the per-thread caches of measures,
// shapes and outlines are kept by.
struct TextKey {
    QString fontName, text;
    int pixels, dpiX, dpiY;
    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const
    {
        return qHash(k.text, qHash(k.fontName, static_cast<std::size_t>(k.pixels * 131 + k.dpiX * 7 + k.dpiY)));
    }
};

TextKey keyOf(const QPainter& painter, const QString& fontName, int pixels, const QString& text)
{
    const QPaintDevice* device = painter.device();
    return {fontName, text, pixels, device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0};
}

}  // namespace

PainterGraphics::PainterGraphics(QPainter& painter, QPagedPaintDevice* pages)
    : painter_(painter), pages_(pages)
{
    painter_.save();
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                            | QPainter::SmoothPixmapTransform);
}

PainterGraphics::~PainterGraphics()
{
    if (painter_.isActive())  // a caller may have ended the painter first
        painter_.restore();
}

double PainterGraphics::Width() const
{
    return painter_.device() ? painter_.device()->width() : 0;
}

double PainterGraphics::Height() const
{
    return painter_.device() ? painter_.device()->height() : 0;
}

// The engine renders whole pixel sizes only; a fractional size (the stamp halves an odd
// one) is drawn at the nearest whole size and scaled by the remainder.
int PainterGraphics::enginePixels() const
{
    return std::max(1, static_cast<int>(std::lround(fontSize_)));
}

double PainterGraphics::textScale() const
{
    return static_cast<double>(fontSize_) / enginePixels();
}

QFont PainterGraphics::font() const
{
    QFont f(fontName_);
    // Pixels of the device being drawn: the same size on screen, picture and paper.
    f.setPixelSize(enginePixels());
    return f;
}

void PainterGraphics::usePen()
{
    QPen pen(colorOf(color_));
    pen.setWidthF(penSize_ > 0 ? penSize_ : 0);
    // Flat ends keep dots and dashes exactly as long as the pattern says.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
}

void PainterGraphics::useBrush()
{
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(colorOf(color_));
}

// A sloping line is filled as the outline of its stroke, a quadrilateral (flat ends):
// the raster engine's own line routines step along the line from where the clip begins,
// so a picture drawn in clipped bands would differ along its seams.
bool PainterGraphics::fillsSlopes() const
{
    return penSize_ > 0 && painter_.paintEngine() != nullptr && painter_.paintEngine()->type() == QPaintEngine::Raster;
}

void PainterGraphics::fillSlope(const QLineF& line)
{
    const double nx = -line.dy() / line.length() * penSize_ / 2, ny = line.dx() / line.length() * penSize_ / 2;
    QPainterPath stroke(QPointF(line.x1() + nx, line.y1() + ny));
    stroke.lineTo(line.x2() + nx, line.y2() + ny);
    stroke.lineTo(line.x2() - nx, line.y2() - ny);
    stroke.lineTo(line.x1() - nx, line.y1() - ny);
    stroke.closeSubpath();
    painter_.fillPath(stroke, painter_.pen().brush());
}

// Whether shape (its outline when stroked, in the pen) lay across or outside the cut
// frame and was drawn cut there, or left out; false when it lies inside and is drawn as usual.
bool PainterGraphics::drawnCut(const QPainterPath& shape, bool stroked)
{
    if (cut_.isNull())
        return false;
    const double half = stroked ? std::max(penSize_, 1.0) / 2 : 0;
    const QRectF reach = shape.controlPointRect().adjusted(-half, -half, half, half);
    if (cut_.contains(reach))
        return false;
    if (!cut_.intersects(reach))
        return true;
    QPainterPath outline = shape;
    if (stroked) {
        QPainterPathStroker stroker;
        stroker.setWidth(std::max(penSize_, 1.0));
        stroker.setCapStyle(Qt::FlatCap);
        stroker.setJoinStyle(Qt::MiterJoin);
        outline = stroker.createStroke(shape);
    }
    QPainterPath frame;
    frame.addRect(cut_);
    painter_.fillPath(outline.intersected(frame), colorOf(color_));
    return true;
}

void PainterGraphics::DrawLine(double x1, double y1, double x2, double y2)
{
    const QLineF line(x1, y1, x2, y2);
    DrawLines(&line, 1);
}

// The raster engine strokes each line of one call on its own, so a run of lines gives the
// pixels of drawing them one by one, without setting the pen for each. A PDF or SVG keeps
// each line a path of its own: viewers sharpen single thin lines, not runs of them.
void PainterGraphics::DrawLines(const QLineF* lines, std::size_t count)
{
    if (!cut_.isNull()) {
        for (std::size_t k = 0; k < count; ++k) {
            QPainterPath line(lines[k].p1());
            line.lineTo(lines[k].p2());
            if (!drawnCut(line, true)) {
                usePen();
                painter_.drawLine(lines[k]);
            }
        }
        return;
    }
    usePen();
    const bool slopesFilled = fillsSlopes();
    if (!slopesFilled) {
        for (std::size_t k = 0; k < count; ++k)
            painter_.drawLine(lines[k]);
        return;
    }
    std::size_t first = 0;
    for (std::size_t k = 0; k <= count; ++k) {
        const bool sloped = k < count && slopesFilled && lines[k].x1() != lines[k].x2() && lines[k].y1() != lines[k].y2();
        if (k < count && !sloped)
            continue;
        if (k > first)
            painter_.drawLines(lines + first, static_cast<int>(k - first));
        if (sloped)
            fillSlope(lines[k]);
        first = k + 1;
    }
}

namespace {
QPainterPath ovalPath(const QRectF& box)
{
    QPainterPath oval;
    oval.addEllipse(box);
    return oval;
}
}  // namespace

void PainterGraphics::DrawOval(double x, double y, double w, double h)
{
    if (drawnCut(ovalPath(QRectF(x, y, w, h)), true))
        return;
    usePen();
    painter_.drawEllipse(QRectF(x, y, w, h));
}

void PainterGraphics::FillOval(double x, double y, double w, double h)
{
    if (drawnCut(ovalPath(QRectF(x, y, w, h)), false))
        return;
    useBrush();
    painter_.drawEllipse(QRectF(x, y, w, h));
}

void PainterGraphics::FillRectangle(double x, double y, double w, double h)
{
    if (!cut_.isNull()) {
        const QRectF inside = QRectF(x, y, w, h).normalized() & cut_;
        if (!inside.isEmpty())
            painter_.fillRect(inside, colorOf(color_));
        return;
    }
    // A rectangle on whole device pixels covers each pixel wholly or not at all, so it is
    // filled without antialiasing: the same pixels, without the coverage arithmetic
    // (a fifth of a repaint, for the white of the view).
    const QTransform& m = painter_.deviceTransform();
    const QRectF device = QRectF(x, y, w, h).translated(m.dx(), m.dy());
    if (m.type() <= QTransform::TxTranslate && w > 0 && h > 0 && QRectF(device.toRect()) == device
        && painter_.paintEngine() != nullptr && painter_.paintEngine()->type() == QPaintEngine::Raster
        && painter_.testRenderHint(QPainter::Antialiasing)) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.fillRect(QRectF(x, y, w, h), colorOf(color_));
        painter_.setRenderHint(QPainter::Antialiasing, true);
        return;
    }
    painter_.fillRect(QRectF(x, y, w, h), colorOf(color_));
}

void PainterGraphics::DrawRectangle(double x, double y, double w, double h)
{
    QPainterPath box;
    box.addRect(QRectF(x, y, w, h));
    if (drawnCut(box, true))
        return;
    usePen();
    painter_.drawRect(QRectF(x, y, w, h));
}

void PainterGraphics::DrawText(const QString& text, double x, double y)
{
    if (!(fontSize_ > 0))
        return;
    painter_.save();
    painter_.setFont(font());
    painter_.setPen(colorOf(color_));
    painter_.translate(x, y);
    const double k = textScale();
    if (k != 1)
        painter_.scale(k, k);
    // Glyphs larger than the raster engine caches are filled as outlines, which FreeType
    // loads and hints anew each time: the outline of the text is kept instead, and filled
    // exactly as the engine fills it.
    const double pixels = enginePixels();
    if (pixels * pixels * std::abs(painter_.deviceTransform().determinant()) > kLargestCachedGlyph * kLargestCachedGlyph
        && painter_.deviceTransform().type() <= QTransform::TxScale && painter_.paintEngine() != nullptr
        && painter_.paintEngine()->type() == QPaintEngine::Raster) {
        painter_.fillPath(outline(text), painter_.pen().brush());
    } else if (painter_.paintEngine() != nullptr && painter_.paintEngine()->type() == QPaintEngine::Raster) {
        for (const QGlyphRun& run : glyphs(text))
            painter_.drawGlyphRun(QPointF(0, 0), run);  // baseline at y
    } else {
        painter_.drawText(QPointF(0, 0), text);  // an SVG or PDF keeps it as text
    }
    painter_.restore();
}

// The text shaped once in the painter's font, baseline at 0: shaping each label on every
// repaint was a tenth of the drawing.
const QList<QGlyphRun>& PainterGraphics::glyphs(const QString& text)
{
    thread_local std::unordered_map<TextKey, QList<QGlyphRun>, TextKeyHash> cache;
    // Runs hold the font engines: the main thread's are let go while the application, and
    // with it the font machinery, still exists. Worker threads end before it goes.
    thread_local bool releasedAtExit = [] {
        if (QCoreApplication::instance() != nullptr && QThread::currentThread() == QCoreApplication::instance()->thread())
            qAddPostRoutine([] { cache.clear(); });
        return true;
    }();
    Q_UNUSED(releasedAtExit);
    TextKey key = keyOf(painter_, fontName_, enginePixels(), text);
    const auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    if (cache.size() > 4096)
        cache.clear();
    QTextLayout layout(text, painter_.font(), painter_.device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    const double ascent = line.ascent();
    for (QGlyphRun& run : runs) {
        QList<QPointF> at = run.positions();
        for (QPointF& p : at)
            p.ry() -= ascent;
        run.setPositions(at);
    }
    return cache.emplace(std::move(key), std::move(runs)).first->second;
}

const QPainterPath& PainterGraphics::outline(const QString& text)
{
    thread_local std::unordered_map<TextKey, QPainterPath, TextKeyHash> cache;
    TextKey key = keyOf(painter_, fontName_, enginePixels(), text);
    const auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    if (cache.size() > 1024)
        cache.clear();
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addText(QPointF(0, 0), painter_.font(), text);
    return cache.emplace(std::move(key), std::move(path)).first->second;
}

// The measures of one text in one font on one kind of device, taken once: every repaint
// measures the same few labels, and FreeType loads their glyphs to do it.
const PainterGraphics::Measures& PainterGraphics::measures(const QString& text)
{
    // Per thread: the saved pictures are drawn on worker threads.
    thread_local std::unordered_map<TextKey, Measures, TextKeyHash> cache;
    TextKey key = keyOf(painter_, fontName_, enginePixels(), text);
    const auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    if (cache.size() > 4096)
        cache.clear();
    const QFontMetricsF metrics(font(), painter_.device());
    Measures m;
    m.width = metrics.horizontalAdvance(text);
    // Never wrapped: a label such as "1/4" wider than the width the callers pass would
    // otherwise break at the slash, and they place it as one line.
    m.height = metrics.boundingRect(QRectF(), Qt::AlignLeft, text).height();
    m.ink = text.isEmpty() ? QRectF() : metrics.tightBoundingRect(text);
    return cache.emplace(std::move(key), m).first->second;
}

double PainterGraphics::TextWidth(const QString& text)
{
    if (!(fontSize_ > 0))
        return 0;
    return measures(text).width * textScale();
}

double PainterGraphics::TextHeight(const QString& text, double)
{
    if (!(fontSize_ > 0))
        return 0;
    return measures(text).height * textScale();
}

QRectF PainterGraphics::TextBox(const QString& text)
{
    if (!(fontSize_ > 0) || text.isEmpty())
        return {};
    const QRectF ink = measures(text).ink;
    const double k = textScale();
    return {ink.x() * k, ink.y() * k, ink.width() * k, ink.height() * k};
}

void PainterGraphics::DrawPicture(const QImage& picture, double x, double y, double w, double h,
                                  double sx, double sy, double sw, double sh)
{
    painter_.drawImage(QRectF(x, y, w, h), picture, QRectF(sx, sy, sw, sh));
}

void PainterGraphics::NextPage()
{
    if (pages_)
        pages_->newPage();
}

}  // namespace Module1
