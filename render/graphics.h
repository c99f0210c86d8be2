// The graphics context every view is drawn through: a widget, a picture or a printer page.
#pragma once

#include <QImage>
#include <QJsonObject>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Module1 {

// Colours are 0xRRGGBB.
constexpr std::uint32_t kInk = 0x010101;
constexpr std::uint32_t kOutline = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The layers of a view, drawn in this order whatever order the routines draw in, as the
// International Tables do: plane lines, then axis and centre symbols, then the position
// circles, then every text label. Entered and derived elements so look alike.
enum class Layer { Lines, Symbols, Positions, Labels };

// Coordinates are pixels of the surface, origin top left, y downwards. The font size
// is in pixels of the surface, so text scales with it on screen, picture and paper.
class Graphics {
public:
    virtual ~Graphics() = default;

    virtual std::uint32_t DrawingColor() const = 0;
    virtual void setDrawingColor(std::uint32_t rgb) = 0;
    virtual double PenSize() const = 0;
    virtual void setPenSize(double size) = 0;
    virtual QString FontName() const = 0;
    virtual void setFontName(const QString& name) = 0;
    virtual float FontSize() const = 0;
    virtual void setFontSize(float size) = 0;
    virtual double Width() const = 0;
    virtual double Height() const = 0;

    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    // Lines in the current colour and pen, one after another; the default draws each.
    virtual void DrawLines(const QLineF* lines, std::size_t count)
    {
        for (std::size_t k = 0; k < count; ++k)
            DrawLine(lines[k].x1(), lines[k].y1(), lines[k].x2(), lines[k].y2());
    }
    virtual void DrawOval(double x, double y, double w, double h) = 0;
    virtual void FillOval(double x, double y, double w, double h) = 0;
    virtual void FillRectangle(double x, double y, double w, double h) = 0;
    virtual void DrawRectangle(double x, double y, double w, double h) = 0;
    // Left end at x, baseline at y; never wrapped.
    virtual void DrawText(const QString& text, double x, double y) = 0;
    virtual double TextWidth(const QString& text) = 0;
    // Height of text wrapped at width; for the short labels drawn, one line.
    virtual double TextHeight(const QString& text, double width) = 0;
    virtual void DrawPicture(const QImage& picture, double x, double y, double w, double h,
                             double sx, double sy, double sw, double sh) = 0;
    virtual void NextPage() = 0;

    // The inked box of text drawn with its left end at 0 and its baseline at 0, in the
    // current font. The default guesses from TextWidth and TextHeight.
    virtual QRectF TextBox(const QString& text);

    // STRUCTURE of the picture, for contexts that order, place and describe what is
    // drawn (Scene); a plain surface draws at once and ignores it.
    // Everything drawn up to endItem() belongs to one item: a family of elements, a
    // position or a text. Its fields are its description ("kind", "normal", ...); an item
    // with no fields (the cell outline) is drawn and avoided but not described.
    virtual void beginItem(const QJsonObject& fields, Layer layer);
    virtual void endItem() {}
    // False when only each item's "kind" and "entered" fields will be read (a repaint
    // nobody reads the description of): the routines then skip building the rest.
    virtual bool describes() const { return true; }
    // A label of the current item (a height, a sign, a text item's text): drawn where
    // the routine asks when that place is free, else at the nearest free place around
    // the item's own symbol.
    virtual void DrawLabel(const QString& text, double x, double y) { DrawText(text, x, y); }
    // An oval (as DrawOval takes it, in the current pen) that another item draws is the
    // current item's symbol too: both copies of a divided circle sit in it, and their
    // labels belong beside it, though it is inked once.
    virtual void SharesInk(const QRectF& /*box*/) {}
};

// The shortest distance between two boxes, 0 where they touch or overlap.
double gapBetween(const QRectF& p, const QRectF& q);
// A stroke's ink: its box, and whether that box holds a circle, whose ink is round, so a
// label may stand in the box's corner.
struct Ink {
    QRectF box;
    bool round = false;
};
// The shortest distance from a box to ink (to a circle as a disc), 0 where they meet.
double gapBetween(const QRectF& box, const Ink& ink);
// Whether two boxes overlap; boxes that only touch do not.
bool overlaps(const QRectF& p, const QRectF& q);
// Whether a box and ink overlap (a circle as a disc).
bool overlaps(const QRectF& box, const Ink& ink);
// A plane line, long and thin, crosses the whole view: never a symbol a label belongs to.
bool isLine(const QRectF& r);
// The ink of a sloping line as the band it is, not its whole box: pieces at most `step`
// long, each widened by `half` on every side.
std::vector<QRectF> inkAlong(const QLineF& line, double step, double half);

// The state every context keeps between calls, as the renderer sets it.
class GraphicsState : public Graphics {
public:
    std::uint32_t DrawingColor() const override { return color_; }
    void setDrawingColor(std::uint32_t rgb) override { color_ = rgb & 0xFFFFFF; }
    double PenSize() const override { return penSize_; }
    void setPenSize(double size) override { penSize_ = size; }
    QString FontName() const override { return fontName_; }
    void setFontName(const QString& name) override { fontName_ = name; }
    float FontSize() const override { return fontSize_; }
    void setFontSize(float size) override { fontSize_ = size; }

protected:
    std::uint32_t color_ = 0x000000;
    double penSize_ = 1;
    QString fontName_ = QStringLiteral("Helvetica");
    float fontSize_ = 12;
};

}  // namespace Module1
