// Origin shifts of a whole group and the Tables' triplets.
#include "groups/symops.h"

#include <algorithm>
#include <cstdlib>

namespace Groups {

OpList shifted(const OpList& group, const Vec3& shift)
{
    OpList out;
    out.reserve(group.size());
    for (const SymOp& op : group)
        out.push_back(op.shifted(shift));
    std::sort(out.begin(), out.end());
    return out;
}

OpList coset_representatives(const OpList& group)
{
    // International Tables Vol. A, the order of the general position's coordinates.
    static const Vec3 order[] = {{1, 1, 1}, {-1, -1, 1}, {-1, 1, -1}, {1, -1, -1},
                                 {-1, -1, -1}, {1, 1, -1}, {1, -1, 1}, {-1, 1, 1}};
    OpList out;
    for (const Vec3& rot : order) {
        // The group is sorted by rotation, then translation: the first of a rotation has
        // the least translation.
        const auto first = std::find_if(group.begin(), group.end(),
                                        [&](const SymOp& op) { return op.rot == rot; });
        if (first != group.end())
            out.push_back(*first);
    }
    return out;
}

std::string triplet(const SymOp& op, const Vec3& cells)
{
    static const char* const names[] = {"x", "y", "z"};
    std::string out;
    for (int k = 0; k < 3; ++k) {
        if (k)
            out += ',';
        out += op.rot[k] < 0 ? "-" : "";
        out += names[k];
        if (const int t = op.tran[k] + DEN * cells[k]; t != 0)
            out += (t > 0 ? "+" : "-") + Symmetry::fraction(std::abs(t), DEN);
    }
    return out;
}

}  // namespace Groups
