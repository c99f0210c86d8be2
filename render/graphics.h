// The graphics context every view is drawn through: a widget, a picture or a printer page.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

namespace Module1 {

// Colours are 0xRRGGBB.
constexpr std::uint32_t kInk = 0x010101;
constexpr std::uint32_t kOutline = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;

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
};

}  // namespace Module1
