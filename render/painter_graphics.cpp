#include "render/painter_graphics.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace Module1 {

namespace {

QColor colorOf(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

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

void PainterGraphics::DrawLine(double x1, double y1, double x2, double y2)
{
    usePen();
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterGraphics::DrawOval(double x, double y, double w, double h)
{
    usePen();
    painter_.drawEllipse(QRectF(x, y, w, h));
}

void PainterGraphics::FillOval(double x, double y, double w, double h)
{
    useBrush();
    painter_.drawEllipse(QRectF(x, y, w, h));
}

void PainterGraphics::FillRectangle(double x, double y, double w, double h)
{
    painter_.fillRect(QRectF(x, y, w, h), colorOf(color_));
}

void PainterGraphics::DrawRectangle(double x, double y, double w, double h)
{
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
    painter_.drawText(QPointF(0, 0), text);  // baseline at y
    painter_.restore();
}

double PainterGraphics::TextWidth(const QString& text)
{
    if (!(fontSize_ > 0))
        return 0;
    return QFontMetricsF(font(), painter_.device()).horizontalAdvance(text) * textScale();
}

double PainterGraphics::TextHeight(const QString& text, double)
{
    if (!(fontSize_ > 0))
        return 0;
    // Never wrapped: a label such as "1/4" wider than the width the callers pass would
    // otherwise break at the slash, and they place it as one line.
    const QFontMetricsF metrics(font(), painter_.device());
    return metrics.boundingRect(QRectF(), Qt::AlignLeft, text).height() * textScale();
}

QRectF PainterGraphics::TextBox(const QString& text)
{
    if (!(fontSize_ > 0) || text.isEmpty())
        return {};
    const QFontMetricsF metrics(font(), painter_.device());
    const QRectF ink = metrics.tightBoundingRect(text);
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
