// Checks of recorded drawing calls against hand-worked pixel values.
#pragma once

#include "render/recording_graphics.h"

#include <QJsonArray>
#include <QList>
#include <QRectF>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

namespace checks {

using Call = Module1::RecordingGraphics::Call;
using Kind = Module1::RecordingGraphics::Kind;

// Empty when call is of this kind with these arguments (within tol pixels), else why not.
inline QString mismatch(const Call& call, Kind kind, const QList<double>& args, double tol = 1e-3)
{
    bool same = call.kind == kind && call.args.size() == static_cast<std::size_t>(args.size());
    for (qsizetype i = 0; same && i < args.size(); ++i)
        same = std::abs(call.args[static_cast<std::size_t>(i)] - args[i]) <= tol;
    if (same)
        return {};
    QStringList want;
    for (double a : args)
        want << QString::number(a, 'g', 10);
    return QStringLiteral("got %1, expected kind %2 with (%3)")
        .arg(Module1::describe(call))
        .arg(static_cast<int>(kind))
        .arg(want.join(QStringLiteral(", ")));
}

inline std::vector<Call> withColor(const std::vector<Call>& calls, std::uint32_t color)
{
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.color == color)
            out.push_back(c);
    return out;
}

// The text calls among `calls`, and all the others.
inline std::vector<Call> texts(const std::vector<Call>& calls)
{
    std::vector<Call> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), [](const Call& c) { return c.kind == Kind::Text; });
    return out;
}

inline std::vector<Call> strokes(const std::vector<Call>& calls)
{
    std::vector<Call> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), [](const Call& c) { return c.kind != Kind::Text; });
    return out;
}

// A view as display() draws it, cut where its layers meet: whatever it blanks first, the
// cell outline (four lines in its colour), the element symbols (plane lines, then axes and
// centres), the step text's white corner blank that ends them, the positions, and from the
// origin's "o", the first label display asks for, every label.
struct Layers {
    std::vector<Call> blanked, outline, symbols;
    Call blank;
    std::vector<Call> positions, labels;
};

inline std::optional<Layers> layersOf(const std::vector<Call>& calls)
{
    const auto outline = std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.color == Module1::kOutline; });
    if (calls.end() - outline < 4
        || !std::all_of(outline, outline + 4, [](const Call& c) { return c.kind == Kind::Line && c.color == Module1::kOutline; })
        || !std::all_of(calls.begin(), outline, [](const Call& c) { return c.color == Module1::kWhite; }))
        return std::nullopt;
    const auto blank = std::find_if(outline + 4, calls.end(), [](const Call& c) {
        return c.kind == Kind::FilledRectangle && c.color == Module1::kWhite && c.args[0] == 0 && c.args[1] == 0;
    });
    if (blank == calls.end())
        return std::nullopt;
    const auto origin = std::find_if(blank + 1, calls.end(), [](const Call& c) {
        return c.kind == Kind::Text && c.text == QLatin1String("o");
    });
    if (!std::all_of(origin, calls.end(), [](const Call& c) { return c.kind == Kind::Text; }))
        return std::nullopt;
    return Layers{{calls.begin(), outline}, {outline, outline + 4}, {outline + 4, blank}, *blank, {blank + 1, origin},
                  {origin, calls.end()}};
}

// A box of a view's description: [left, top, right, bottom].
inline QRectF boxOf(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return QRectF(QPointF(a.at(0).toDouble(), a.at(1).toDouble()), QPointF(a.at(2).toDouble(), a.at(3).toDouble()));
}

// The inked box of a text call in the recording context's metrics.
inline QRectF textBox(const Call& c)
{
    const double h = c.fontSize;
    return {c.args[0], c.args[1] - 0.75 * h, Module1::RecordingGraphics::kCharWidth * h * static_cast<double>(c.text.size()), h};
}

// Empty when `drawn` are the labels `asked` in order, each in the same text and state and
// no farther from where it was asked than its own width and height, leaving out only those
// asked wholly off the picture; else why not. A label is moved only to keep it clear.
inline QString labelMismatch(const std::vector<Call>& drawn, const std::vector<Call>& asked, const QRectF& picture)
{
    std::size_t next = 0;
    for (const Call& a : asked) {
        const QRectF box = textBox(a);
        if (next < drawn.size()) {
            const Call& d = drawn[next];
            const bool same = d.kind == a.kind && d.text == a.text && d.color == a.color && d.pen == a.pen
                && d.fontName == a.fontName && d.fontSize == a.fontSize;
            if (same && std::hypot(d.args[0] - a.args[0], d.args[1] - a.args[1]) <= box.width() + box.height()) {
                ++next;
                continue;
            }
        }
        if (box.intersects(picture))
            return QStringLiteral("%1 asked on the picture, not drawn near it (next drawn: %2)")
                .arg(Module1::describe(a), next < drawn.size() ? Module1::describe(drawn[next]) : QStringLiteral("none"));
    }
    if (next < drawn.size())
        return QStringLiteral("%1 drawn but never asked for").arg(Module1::describe(drawn[next]));
    return {};
}

}  // namespace checks

#define CHECK_CALL(call, kind, ...)                                                   \
    do {                                                                              \
        const QString why_ = checks::mismatch((call), (kind), QList<double>{__VA_ARGS__}); \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                                  \
    } while (false)

#define CHECK_CALL_ARGS(call, kind, list)                                 \
    do {                                                                  \
        const QString why_ = checks::mismatch((call), (kind), (list));    \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                       \
    } while (false)
