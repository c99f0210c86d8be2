// Checks of recorded drawing calls against hand-worked pixel values.
#pragma once

#include "render/recording_graphics.h"

#include <QList>
#include <QTest>

#include <cmath>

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
