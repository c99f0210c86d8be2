// A graphics context that draws nothing and remembers every call, for tests.
#pragma once

#include "render/graphics.h"

#include <vector>

namespace Module1 {

// Text metrics are fixed so expected positions can be worked out by hand:
// TextWidth = 0.5 x font size x number of characters (UTF-16 units), and
// TextHeight = the font size (every label is one line; the width is ignored).
class RecordingGraphics : public GraphicsState {
public:
    enum class Kind { Line, Oval, FilledOval, FilledRectangle, Rectangle, Text, Picture, NextPage };

    // One drawing call with its arguments in the caller's order and the state in force.
    struct Call {
        Kind kind = Kind::Line;
        std::vector<double> args;
        QString text;
        std::uint32_t color = 0;
        double pen = 0;
        QString fontName;
        float fontSize = 0;

        bool operator==(const Call&) const = default;
    };

    static constexpr double kCharWidth = 0.5;

    explicit RecordingGraphics(double width = 800, double height = 600);

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> calls(Kind kind) const;
    void clearCalls() { calls_.clear(); }
    void setSize(double width, double height);

    double Width() const override { return width_; }
    double Height() const override { return height_; }

    void DrawLine(double x1, double y1, double x2, double y2) override;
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

private:
    void record(Kind kind, std::vector<double> args, const QString& text = {});

    std::vector<Call> calls_;
    double width_;
    double height_;
};

// Readable form for test failure messages, e.g. "Line(10, 20, 30, 40) #010101 pen 2".
QString describe(const RecordingGraphics::Call& call);
// For QCOMPARE (found by argument-dependent lookup); the caller frees the text.
char* toString(const RecordingGraphics::Call& call);

}  // namespace Module1
