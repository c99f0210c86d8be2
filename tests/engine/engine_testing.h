// Readable views of the engine state for test failures.
#pragma once

#include "engine/module1.h"
#include "engine/symops.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace EngineTesting {

inline QString formatPosition(Module1::Integer j)
{
    using Module1::pos;
    return QStringLiteral("%1 %2 %3 %4")
        .arg(double(pos(1, j)), 0, 'f', 4)
        .arg(double(pos(2, j)), 0, 'f', 4)
        .arg(double(pos(3, j)), 0, 'f', 4)
        .arg(pos(4, j) > 0 ? QStringLiteral("+1") : QStringLiteral("-1"));
}

inline QStringList positions()
{
    QStringList out;
    for (Module1::Integer j = 1; j <= Module1::np; ++j)
        out << formatPosition(j);
    return out;
}

inline QStringList commands()
{
    QStringList out;
    for (Module1::Integer i = 1; i <= Module1::nc; ++i)
        out << QString::fromStdString(Module1::comm(i));
    return out;
}

// Operation n as "d1 d2 d3 | t1 t2 t3 | hand".
inline QString formatOperation(Module1::Integer n)
{
    using Module1::fs;
    using Module1::ts;
    return QStringLiteral("%1 %2 %3 | %4 %5 %6 | %7")
        .arg(double(fs(1, 1, n))).arg(double(fs(2, 2, n))).arg(double(fs(3, 3, n)))
        .arg(double(ts(1, n))).arg(double(ts(2, n))).arg(double(ts(3, n)))
        .arg(double(ts(4, n)));
}

inline QStringList operations()
{
    QStringList out;
    for (Module1::Integer n = 1; n <= Module1::nsym; ++n)
        out << formatOperation(n);
    return out;
}

// What is wrong with the operation table and the orbit, or empty: the table holds no
// operation its earlier ones already generate, and no more positions than its group has
// operations.
inline QString tableProblem()
{
    Symmetry::OpList earlier;
    for (Module1::Integer n = 1; n <= Module1::nsym; ++n) {
        const Symmetry::OpList group = Symmetry::close_group(earlier);
        if (n > 1 && std::binary_search(group.begin(), group.end(), Symmetry::table_op(n)))
            return QStringLiteral("operation %1 repeats one of its group").arg(n);
        earlier.push_back(Symmetry::table_op(n));
    }
    const Symmetry::OpList group = Symmetry::close_group(earlier);
    if (Symmetry::too_large(group) || Module1::np > static_cast<Module1::Integer>(group.size()))
        return QStringLiteral("%1 positions for %2 operations").arg(Module1::np).arg(group.size());
    return {};
}

inline void fresh(bool monoclinic = false)
{
    Module1::startup(800, 600);
    if (monoclinic) {
        Module1::aa = 0.05f;
        Module1::clear();
    }
}

inline bool applyAll(const QStringList& texts)
{
    for (const QString& t : texts)
        if (!Module1::apply_command(t.toStdString()).empty())
            return false;
    return true;
}

}  // namespace EngineTesting
