// Origin shifts of a whole group and the Tables' triplets.
#include "groups/symops.h"

#include <algorithm>
#include <numeric>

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

std::string triplet(const SymOp& op)
{
    static const char* const names[] = {"x", "y", "z"};
    std::string out;
    for (int k = 0; k < 3; ++k) {
        if (k)
            out += ',';
        out += op.rot[k] < 0 ? "-" : "";
        out += names[k];
        if (op.tran[k]) {
            const int g = std::gcd(op.tran[k], DEN);
            out += '+' + std::to_string(op.tran[k] / g) + '/' + std::to_string(DEN / g);
        }
    }
    return out;
}

}  // namespace Groups
