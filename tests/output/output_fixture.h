// A stand-in main window of a chosen canvas-area size for the output tests, and where a
// picture's time stamp went.
#pragma once

#include "engine/module1.h"
#include "render/recording_graphics.h"
#include "render/view.h"
#include "toolkit/toolkit.h"

#include <QMainWindow>
#include <QWidget>
#include <memory>
#include <optional>

class StandInWindow {
public:
    StandInWindow(int width, int height)
    {
        window_ = std::make_unique<QMainWindow>();
        auto* area = new QWidget;
        window_->setCentralWidget(area);
        window_->resize(width, height);
        Toolkit::setMainWindow(window_.get());
        Module1::startup(width, height);
    }
    ~StandInWindow() { Toolkit::setMainWindow(nullptr); }

private:
    std::unique_ptr<QMainWindow> window_;
};

// For failure messages.
inline QString boxText(const QRectF& r)
{
    return QStringLiteral("[%1, %2, %3, %4]").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// Records like RecordingGraphics but measures text as the real context does, so a view
// drawn on it places its labels where they went on the picture or page.
class MeasuredRecording : public Module1::RecordingGraphics {
public:
    explicit MeasuredRecording(Module1::Graphics& real) : RecordingGraphics(real.Width(), real.Height()), real_(real)
    {
        setDrawingColor(real.DrawingColor());
        setPenSize(real.PenSize());
        setFontName(real.FontName());
        setFontSize(real.FontSize());
    }

    double TextWidth(const QString& text) override { return InOurFont(*this)->TextWidth(text); }
    double TextHeight(const QString& text, double width) override
    {
        return InOurFont(*this)->TextHeight(text, width);
    }
    QRectF TextBox(const QString& text) override { return InOurFont(*this)->TextBox(text); }

private:
    // The real context in this one's font for one measurement, then back in its own.
    class InOurFont {
    public:
        explicit InOurFont(MeasuredRecording& m)
            : real_(m.real_), name_(real_.FontName()), size_(real_.FontSize())
        {
            real_.setFontName(m.FontName());
            real_.setFontSize(m.FontSize());
        }
        ~InOurFont()
        {
            real_.setFontName(name_);
            real_.setFontSize(size_);
        }
        Module1::Graphics* operator->() { return &real_; }

    private:
        Module1::Graphics& real_;
        QString name_;
        float size_;
    };

    Module1::Graphics& real_;
};

// The inked box of the stamp on the view just drawn on g, from g's own text metrics; none
// when the stamp is not drawn exactly once. Call it from the drawn hook, while the drawing
// state still describes the picture or page.
inline std::optional<QRectF> stampBox(Module1::Graphics& g, int view, const QString& stamp)
{
    MeasuredRecording replay(g);
    Module1::display(replay, view, stamp);
    std::optional<QRectF> box;
    for (const auto& call : replay.calls(Module1::RecordingGraphics::Kind::Text)) {
        if (call.text != stamp)
            continue;
        if (box)
            return std::nullopt;
        replay.setFontName(call.fontName);
        replay.setFontSize(call.fontSize);
        box = replay.TextBox(stamp).translated(call.args[0], call.args[1]);
    }
    return box;
}
