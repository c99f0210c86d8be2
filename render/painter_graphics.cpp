#include "render/painter_graphics.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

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

PainterGraphics::~PainterGraphics() { painter_.restore(); }

double PainterGraphics::Width() const
{
    return painter_.device() ? painter_.device()->width() : 0;
}

double PainterGraphics::Height() const
{
    return painter_.device() ? painter_.device()->height() : 0;
}

QFont PainterGraphics::font() const
{
    QFont f(fontName_);
    // Points through the device's own DPI, so fractional pixel sizes survive (the
    // stamp halves an odd size) and a printer page gets the pixels the caller meant.
    const int dpi = painter_.device() ? painter_.device()->logicalDpiY() : 96;
    if (fontSize_ > 0)
        f.setPointSizeF(static_cast<double>(fontSize_) * 72.0 / (dpi > 0 ? dpi : 96));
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
    if (fontSize_ <= 0)
        return;
    painter_.setFont(font());
    painter_.setPen(colorOf(color_));
    painter_.drawText(QPointF(x, y), text);
}

double PainterGraphics::TextWidth(const QString& text)
{
    if (fontSize_ <= 0)
        return 0;
    return QFontMetricsF(font(), painter_.device()).horizontalAdvance(text);
}

double PainterGraphics::TextHeight(const QString& text, double width)
{
    if (fontSize_ <= 0)
        return 0;
    const QFontMetricsF metrics(font(), painter_.device());
    if (width <= 0)
        return metrics.height();
    // Word wrap never breaks inside a word, so a label without spaces stays one line.
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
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
