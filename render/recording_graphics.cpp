/*
 * Stands in for a real graphics context in tests: it draws nothing and stores each call as a Call,
 * together with the colour, pen and font in force at that moment. Text metrics come from fixed
 * formulas instead of a font. describe and toString turn a stored Call into text for test failure
 * messages.
 */
#include "render/recording_graphics.h"

#include <QStringList>

namespace Module1 {

RecordingGraphics::RecordingGraphics(double width, double height)
    : width_(width), height_(height)
{
}

std::vector<RecordingGraphics::Call> RecordingGraphics::calls(Kind kind) const
{
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

void RecordingGraphics::setSize(double width, double height)
{
    width_ = width;
    height_ = height;
}

void RecordingGraphics::record(Kind kind, std::vector<double> args, const QString& text)
{
    // The colour, pen and font are copied into the Call when it is recorded, so a later state
    // change leaves earlier calls as they were.
    calls_.push_back(Call{kind, std::move(args), text, color_, penSize_, fontName_, fontSize_});
}

void RecordingGraphics::DrawLine(double x1, double y1, double x2, double y2)
{
    record(Kind::Line, {x1, y1, x2, y2});
}

void RecordingGraphics::DrawOval(double x, double y, double w, double h)
{
    record(Kind::Oval, {x, y, w, h});
}

void RecordingGraphics::FillOval(double x, double y, double w, double h)
{
    record(Kind::FilledOval, {x, y, w, h});
}

void RecordingGraphics::FillRectangle(double x, double y, double w, double h)
{
    record(Kind::FilledRectangle, {x, y, w, h});
}

void RecordingGraphics::DrawRectangle(double x, double y, double w, double h)
{
    record(Kind::Rectangle, {x, y, w, h});
}

void RecordingGraphics::DrawText(const QString& text, double x, double y)
{
    record(Kind::Text, {x, y}, text);
}

double RecordingGraphics::TextWidth(const QString& text)
{
    // For example, font size 12 and "abc" give 0.5 × 12 × 3 = 18. The size counts UTF-16 units, so
    // a surrogate pair counts as two characters.
    return kCharWidth * static_cast<double>(fontSize_) * static_cast<double>(text.size());
}

double RecordingGraphics::TextHeight(const QString&, double)
{
    // Both the text and the width are ignored, so a label is measured as one line and never wraps.
    return fontSize_;
}

void RecordingGraphics::DrawPicture(const QImage&, double x, double y, double w, double h,
                                    double sx, double sy, double sw, double sh)
{
    record(Kind::Picture, {x, y, w, h, sx, sy, sw, sh});
}

void RecordingGraphics::NextPage() { record(Kind::NextPage, {}); }

QString describe(const RecordingGraphics::Call& call)
{
    using Kind = RecordingGraphics::Kind;
    // This array is indexed by Kind's underlying value, so its entries must follow the enum's
    // order.
    static const char* const names[] = {"Line", "Oval", "FillOval", "FillRectangle",
                                        "Rectangle", "Text", "Picture", "NextPage"};
    QStringList args;
    if (call.kind == Kind::Text)
        args << QLatin1Char('"') + call.text + QLatin1Char('"');
    for (double a : call.args)
        args << QString::number(a, 'g', 10);
    return QStringLiteral("%1(%2) #%3 pen %4 font %5 %6")
        .arg(QLatin1String(names[static_cast<int>(call.kind)]), args.join(QStringLiteral(", ")))
        .arg(call.color, 6, 16, QLatin1Char('0'))
        .arg(call.pen)
        .arg(call.fontName)
        .arg(static_cast<double>(call.fontSize));
}

char* toString(const RecordingGraphics::Call& call)
{
    // qstrdup allocates a copy that QCOMPARE deletes after printing it.
    return qstrdup(describe(call).toUtf8().constData());
}

}  // namespace Module1
