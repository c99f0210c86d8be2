#include "render/kept_picture.h"

#include "render/painter_graphics.h"

#include <QPainter>

#include <vector>

namespace Module1 {

// The calls of one repaint with the state each was made in; text is measured on the
// device the picture will be shown on, as drawing there directly would measure it.
class KeptPicture::Record : public GraphicsState {
public:
    explicit Record(Graphics& measure) : measure_(&measure)
    {
        color_ = measure.DrawingColor();
        penSize_ = measure.PenSize();
        fontName_ = measure.FontName();
        fontSize_ = measure.FontSize();
    }

    bool operator==(const Record& other) const { return calls_ == other.calls_ && lines_ == other.lines_; }

    // Whether the first call paints every pixel of a width x height device opaquely, as a
    // view's white does: such pixels need no transparency, and are copied, not blended.
    bool coversOpaquely(double width, double height) const
    {
        if (calls_.empty())
            return false;
        const Call& c = calls_.front();
        return c.kind == Kind::FilledRectangle && c.a[0] <= 0 && c.a[1] <= 0 && c.a[0] + c.a[2] >= width
            && c.a[1] + c.a[3] >= height;
    }

    // Draws the calls on g in their order, with their state; runs of lines stay runs.
    void replay(Graphics& g) const
    {
        for (const Call& c : calls_) {
            g.setDrawingColor(c.color);
            g.setPenSize(c.pen);
            g.setFontName(c.fontName);
            g.setFontSize(c.fontSize);
            switch (c.kind) {
            case Kind::Lines:
                g.DrawLines(lines_.data() + static_cast<std::size_t>(c.a[0]), static_cast<std::size_t>(c.a[1]));
                break;
            case Kind::Oval: g.DrawOval(c.a[0], c.a[1], c.a[2], c.a[3]); break;
            case Kind::FilledOval: g.FillOval(c.a[0], c.a[1], c.a[2], c.a[3]); break;
            case Kind::FilledRectangle: g.FillRectangle(c.a[0], c.a[1], c.a[2], c.a[3]); break;
            case Kind::Rectangle: g.DrawRectangle(c.a[0], c.a[1], c.a[2], c.a[3]); break;
            case Kind::Text: g.DrawText(c.text, c.a[0], c.a[1]); break;
            case Kind::Picture:
                g.DrawPicture(c.picture, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5], c.a[6], c.a[7]);
                break;
            }
        }
    }

    double Width() const override { return measure_->Width(); }
    double Height() const override { return measure_->Height(); }

    void DrawLine(double x1, double y1, double x2, double y2) override
    {
        const QLineF line(x1, y1, x2, y2);
        DrawLines(&line, 1);
    }
    void DrawLines(const QLineF* lines, std::size_t count) override
    {
        record(Kind::Lines, {static_cast<double>(lines_.size()), static_cast<double>(count)});
        lines_.insert(lines_.end(), lines, lines + count);
    }
    void DrawOval(double x, double y, double w, double h) override { record(Kind::Oval, {x, y, w, h}); }
    void FillOval(double x, double y, double w, double h) override { record(Kind::FilledOval, {x, y, w, h}); }
    void FillRectangle(double x, double y, double w, double h) override
    {
        record(Kind::FilledRectangle, {x, y, w, h});
    }
    void DrawRectangle(double x, double y, double w, double h) override { record(Kind::Rectangle, {x, y, w, h}); }
    void DrawText(const QString& text, double x, double y) override
    {
        record(Kind::Text, {x, y});
        calls_.back().text = text;
    }
    void DrawPicture(const QImage& picture, double x, double y, double w, double h, double sx, double sy, double sw,
                     double sh) override
    {
        record(Kind::Picture, {x, y, w, h, sx, sy, sw, sh});
        calls_.back().picture = picture;
    }
    void NextPage() override {}  // a canvas has one page

    double TextWidth(const QString& text) override
    {
        useFont();
        return measure_->TextWidth(text);
    }
    double TextHeight(const QString& text, double width) override
    {
        useFont();
        return measure_->TextHeight(text, width);
    }
    QRectF TextBox(const QString& text) override
    {
        useFont();
        return measure_->TextBox(text);
    }

private:
    enum class Kind { Lines, Oval, FilledOval, FilledRectangle, Rectangle, Text, Picture };
    struct Call {
        Kind kind;
        double a[8];
        std::uint32_t color;
        double pen;
        QString fontName;
        float fontSize;
        QString text;
        QImage picture;

        bool operator==(const Call& o) const
        {
            // A picture counts as the same only when it is the very same one.
            return kind == o.kind && std::equal(std::begin(a), std::end(a), std::begin(o.a)) && color == o.color
                && pen == o.pen && fontSize == o.fontSize && fontName == o.fontName && text == o.text
                && picture.cacheKey() == o.picture.cacheKey();
        }
    };

    void record(Kind kind, std::initializer_list<double> args)
    {
        Call c{kind, {}, color_, penSize_, fontName_, fontSize_, {}, {}};
        std::copy(args.begin(), args.end(), c.a);
        calls_.push_back(std::move(c));
    }
    void useFont()
    {
        measure_->setFontName(fontName_);
        measure_->setFontSize(fontSize_);
    }

    Graphics* measure_;
    std::vector<Call> calls_;
    std::vector<QLineF> lines_;
};

KeptPicture::KeptPicture() = default;
KeptPicture::~KeptPicture() = default;

void KeptPicture::paint(QPainter& painter, const std::function<void(Graphics&)>& draw)
{
    auto record = [&] {
        PainterGraphics measure(painter);
        auto r = std::make_unique<Record>(measure);
        draw(*r);
        return r;
    }();
    QPaintDevice* device = painter.device();
    const qreal ratio = device != nullptr ? device->devicePixelRatio() : 1;
    // A widget measures itself in its own units, an image or a pixmap in pixels.
    QSize size = device != nullptr ? QSize(device->width(), device->height()) : QSize();
    if (device != nullptr && device->devType() == QInternal::Widget)
        size *= ratio;
    reused_ = kept_ != nullptr && *kept_ == *record && pixels_.size() == size && pixels_.devicePixelRatio() == ratio;
    if (!reused_) {
        kept_ = std::move(record);
        const bool opaque = kept_->coversOpaquely(static_cast<double>(size.width()) / ratio,
                                                  static_cast<double>(size.height()) / ratio);
        const QImage::Format format = opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
        if (pixels_.size() != size || pixels_.devicePixelRatio() != ratio || pixels_.format() != format) {
            pixels_ = QImage(size, format);
            pixels_.setDevicePixelRatio(ratio);
        }
        // Transparent where nothing is drawn, so what lies under the canvas shows as before.
        if (!opaque)
            pixels_.fill(Qt::transparent);
        QPainter onPixels(&pixels_);
        PainterGraphics g(onPixels);
        kept_->replay(g);
    }
    painter.drawImage(QPointF(0, 0), pixels_);
}

}  // namespace Module1
