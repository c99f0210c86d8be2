// The Tables' operations and orbits straight from gemmi, and Module1's in the same form,
// so tests compare readable lists of triplets and positions.
#pragma once

#include "../engine/engine_testing.h"
#include "groups/catalogue.h"

#include <gemmi/symmetry.hpp>

#include <QString>
#include <QStringList>

#include <cmath>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace GroupsTesting {

using EngineTesting::applyAll;
using EngineTesting::fresh;

// Module1's operation table as gemmi operations.
inline std::vector<gemmi::Op> moduleOps()
{
    std::vector<gemmi::Op> out;
    for (Module1::Integer n = 1; n <= Module1::nsym; ++n) {
        gemmi::Op op = gemmi::Op::identity();
        for (int k = 0; k < 3; ++k) {
            op.rot[k][k] = Module1::fs(k + 1, k + 1, n) < 0 ? -gemmi::Op::DEN : gemmi::Op::DEN;
            op.tran[k] = int(std::lround(double(Module1::ts(k + 1, n)) * gemmi::Op::DEN));
        }
        out.push_back(op.wrap());
    }
    return out;
}

// Every product of the operations, modulo lattice translations, as sorted triplets:
// the plain definition of the generated group, by brute force.
inline QStringList closedTriplets(std::vector<gemmi::Op> ops)
{
    std::set<std::string> seen{gemmi::Op::identity().triplet()};
    std::vector<gemmi::Op> group{gemmi::Op::identity()};
    for (std::size_t i = 0; i < group.size(); ++i)
        for (const gemmi::Op& g : ops) {
            const gemmi::Op p = g.combine(group[i]).wrap();
            if (seen.insert(p.triplet()).second)
                group.push_back(p);
        }
    QStringList out;
    for (const std::string& t : seen)
        out << QString::fromStdString(t);
    return out;
}

inline QStringList tablesTriplets(const gemmi::SpaceGroup& sg)
{
    std::set<std::string> seen;
    for (gemmi::Op op : sg.operations())
        seen.insert(op.wrap().triplet());
    QStringList out;
    for (const std::string& t : seen)
        out << QString::fromStdString(t);
    return out;
}

inline QString positionText(double x, double y, double z, int hand)
{
    auto folded = [](double v) {
        double f = v - std::floor(v);
        f = std::round(f * 10000) / 10000;
        return f >= 1 ? 0.0 : f;
    };
    return QStringLiteral("%1 %2 %3 %4")
        .arg(folded(x), 0, 'f', 4).arg(folded(y), 0, 'f', 4).arg(folded(z), 0, 'f', 4)
        .arg(hand > 0 ? '+' : '-');
}

// Module1's equivalent positions, folded into the cell.
inline QStringList moduleOrbit()
{
    using Module1::pos;
    QStringList out;
    for (Module1::Integer j = 1; j <= Module1::np; ++j)
        out << positionText(pos(1, j), pos(2, j), pos(3, j), pos(4, j) > 0 ? 1 : -1);
    out.sort();
    return out;
}

// The Tables' general positions of (x, y, z), with the hand each operation gives.
inline QStringList tablesOrbit(const gemmi::SpaceGroup& sg, double x, double y, double z)
{
    QStringList out;
    for (const gemmi::Op& op : sg.operations()) {
        const auto p = op.apply_to_xyz({x, y, z});
        out << positionText(p[0], p[1], p[2], op.det_rot() > 0 ? 1 : -1);
    }
    out.removeDuplicates();
    out.sort();
    return out;
}

// gemmi's entry for a plain symbol of ours ("P 2_1 2_1 2_1", "P n n n:2").
inline const gemmi::SpaceGroup* tablesGroup(QString name)
{
    name.remove('_');
    return gemmi::find_spacegroup_by_name(name.toStdString());
}

inline const gemmi::SpaceGroup* tablesGroup(const Groups::Entry& entry)
{
    return tablesGroup(QString::fromStdString(entry.name()));
}

// Every way a lecturer may type a setting the Tables list for Nos. 3 to 74 (monoclinic
// with b unique, every cell choice): gemmi's symbol with and without spaces, with its
// origin choice, the short monoclinic symbol, the 'e' symbols gemmi knows as alternatives,
// and older symbols from textbooks. Each name comes with the group gemmi reads from it.
struct TablesName {
    QString name;
    const gemmi::SpaceGroup* group = nullptr;
    int number = 0;  // an older symbol's number as the Tables give it; 0 for gemmi's own names
};

inline std::vector<TablesName> tablesNames()
{
    // Older symbols, before the 'e' symbols of 1992 (International Tables Vol. A, the
    // table of settings gives them in brackets), with their numbers.
    static const std::pair<const char*, int> older[] = {
        {"Cmca", 64}, {"Bmab", 64}, {"Abma", 64}, {"Cmma", 67}, {"Cmmb", 67}, {"Ccca", 68},
        {"Cccb", 68}, {"Acaa", 68}, {"Bbab", 68}, {"Abm2", 39}, {"Aba2", 41}};
    std::vector<TablesName> out;
    std::set<QString> seen;
    const auto add = [&](const QString& name) {
        if (seen.insert(name).second)
            out.push_back({name, gemmi::find_spacegroup_by_name(name.toStdString())});
    };
    const auto spellings = [&](const QString& hm, char ext, int number) {
        QString compact = hm;
        compact.remove(' ');
        const QString origin = ext ? QStringLiteral(":") + QChar::fromLatin1(ext) : QString();
        add(hm + origin);
        add(compact + origin);
        if (number < 16) {  // "P 1 21/n 1" is P21/n
            const QStringList t = hm.split(' ');
            add(t[0] + t[2]);
        }
    };
    // gemmi's first 530 entries are the Tables' settings; the rest are other programs' names.
    for (int i = 0; i < 530; ++i) {
        const gemmi::SpaceGroup& sg = gemmi::spacegroup_tables::main[i];
        const bool bUnique = sg.number >= 16 || std::strchr(sg.qualifier, 'b') != nullptr;
        if (sg.number >= 3 && sg.number <= 74 && bUnique)
            spellings(QString::fromLatin1(sg.hm), sg.ext, sg.number);
    }
    for (const gemmi::SpaceGroupAltName& alt : gemmi::spacegroup_tables::alt_names)
        if (alt.pos < 530 && gemmi::spacegroup_tables::main[alt.pos].number <= 74)
            spellings(QString::fromLatin1(alt.hm), alt.ext, 16);
    for (const auto& [name, number] : older) {
        add(QString::fromLatin1(name));
        for (TablesName& n : out)
            if (n.name == QLatin1String(name))
                n.number = number;
    }
    return out;
}

}  // namespace GroupsTesting
