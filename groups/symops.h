// Symmetry operations in exact integers, and the group they generate modulo the lattice.
#pragma once

#include "engine/module1.h"

#include <array>
#include <compare>
#include <string>
#include <vector>

namespace Groups {

// Translations count in 1/DEN of a cell edge, as gemmi's do, so quarters stay exact.
inline constexpr int DEN = 24;

using Vec3 = std::array<int, 3>;

// x'k = rot[k] * xk + tran[k] / DEN: Orbelle's cells know only diagonal rotation parts.
struct SymOp {
    Vec3 rot{1, 1, 1};   // each +1 or -1
    Vec3 tran{0, 0, 0};  // kept in 0 .. DEN-1, i.e. modulo lattice translations

    auto operator<=>(const SymOp&) const = default;

    bool is_translation() const { return rot == Vec3{1, 1, 1}; }
    // -1 for a mirror, glide or inversion: the image has the opposite hand.
    int handedness() const { return rot[0] * rot[1] * rot[2]; }
    // This operation after b: x -> this(b(x)).
    SymOp combined(const SymOp& b) const;
    // The same operation in coordinates whose origin lies at shift / DEN.
    SymOp shifted(const Vec3& shift) const;
};

SymOp make_op(const Vec3& rot, const Vec3& tran);  // wraps tran into 0 .. DEN-1

// Sorted, without duplicates.
using OpList = std::vector<SymOp>;

// The group the operations generate, identity included: every product, modulo lattice
// translations. Duplicates (one element entered twice) do no harm.
OpList close_group(const OpList& ops);
OpList shifted(const OpList& group, const Vec3& shift);
// The pure translations of a closed group, zero excluded.
std::vector<Vec3> centring_vectors(const OpList& group);

// Operations 1 .. nsym of Module1's table, unsorted as entered.
OpList table_ops();
// The group Module1's operation table generates.
OpList current_group();

// Operation n of Module1's table.
SymOp table_op(Module1::Integer n);

// "-x+1/2,y,z+1/4", the International Tables' way of writing an operation.
std::string triplet(const SymOp& op);

}  // namespace Groups
