// Operations as exact integers: products, closure, origin shifts, Module1's table.
#include "groups/symops.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Groups {

namespace {
int wrap(int t) { return ((t % DEN) + DEN) % DEN; }
}  // namespace

SymOp make_op(const Vec3& rot, const Vec3& tran)
{
    return {rot, {wrap(tran[0]), wrap(tran[1]), wrap(tran[2])}};
}

SymOp SymOp::combined(const SymOp& b) const
{
    Vec3 r{}, t{};
    for (int k = 0; k < 3; ++k) {
        r[k] = rot[k] * b.rot[k];
        t[k] = rot[k] * b.tran[k] + tran[k];
    }
    return make_op(r, t);
}

SymOp SymOp::shifted(const Vec3& shift) const
{
    // x = x' + s, so x' -> R x' + t + (R - I) s.
    Vec3 t{};
    for (int k = 0; k < 3; ++k)
        t[k] = tran[k] + (rot[k] - 1) * shift[k];
    return make_op(rot, t);
}

namespace {
int indexOf(const SymOp& op)
{
    const int r = (op.rot[0] < 0) | (op.rot[1] < 0) << 1 | (op.rot[2] < 0) << 2;
    return ((r * DEN + op.tran[0]) * DEN + op.tran[1]) * DEN + op.tran[2];
}

// Every product of the generators: each element found is multiplied by each generator.
OpList generatedBy(const std::vector<SymOp>& generators)
{
    // One mark per possible operation; cleared again before returning.
    thread_local std::vector<char> found(8 * DEN * DEN * DEN, 0);
    OpList group{SymOp{}};
    found[static_cast<std::size_t>(indexOf(group[0]))] = 1;
    for (std::size_t i = 0; i < group.size(); ++i)
        for (const SymOp& g : generators) {
            const SymOp p = g.combined(group[i]);
            char& mark = found[static_cast<std::size_t>(indexOf(p))];
            if (!mark) {
                mark = 1;
                group.push_back(p);
            }
        }
    for (const SymOp& op : group)
        found[static_cast<std::size_t>(indexOf(op))] = 0;
    std::sort(group.begin(), group.end());
    return group;
}
}  // namespace

OpList close_group(const OpList& ops)
{
    // Only operations outside the group so far are kept as generators; each at least
    // doubles it, so there are few of them however many operations come in.
    std::vector<SymOp> generators;
    OpList group{SymOp{}};
    for (const SymOp& op : ops) {
        const SymOp o = make_op(op.rot, op.tran);
        if (std::binary_search(group.begin(), group.end(), o))
            continue;
        generators.push_back(o);
        group = generatedBy(generators);
    }
    return group;
}

OpList shifted(const OpList& group, const Vec3& shift)
{
    OpList out;
    out.reserve(group.size());
    for (const SymOp& op : group)
        out.push_back(op.shifted(shift));
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Vec3> centring_vectors(const OpList& group)
{
    std::vector<Vec3> out;
    for (const SymOp& op : group)
        if (op.is_translation() && op.tran != Vec3{0, 0, 0})
            out.push_back(op.tran);
    return out;
}

SymOp table_op(Module1::Integer n)
{
    Vec3 r{}, t{};
    for (int k = 0; k < 3; ++k) {
        r[k] = Module1::fs(k + 1, k + 1, n) < 0 ? -1 : 1;
        t[k] = static_cast<int>(std::lround(static_cast<double>(Module1::ts(k + 1, n)) * DEN));
    }
    return make_op(r, t);
}

OpList table_ops()
{
    OpList out;
    for (Module1::Integer n = 1; n <= Module1::nsym; ++n)
        out.push_back(table_op(n));
    return out;
}

OpList current_group()
{
    return close_group(table_ops());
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
