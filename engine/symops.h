// Symmetry operations in exact integers, the group they generate modulo the lattice, the
// centrings, and the words for one operation's element.
#pragma once

#include "engine/module1.h"

#include <array>
#include <compare>
#include <string>
#include <vector>

namespace Symmetry {

// OPERATIONS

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

// A space group holds at most 192 operations modulo the lattice of its conventional cell
// (m-3m's 48 with the four translations of F centring).
inline constexpr std::size_t kMostOperations = 192;

// The group the operations generate, identity included: every product, modulo lattice
// translations. Duplicates (one element entered twice) do no harm. The closure stops as
// soon as it passes kMostOperations: such a result is no space group (too_large).
OpList close_group(const OpList& ops);
// True for a closure that stopped: its operations make the cell a multiple of one that
// is far smaller (translations of 1/24), which no space group in its cell has.
bool too_large(const OpList& group);
// The pure translations of a closed group, zero excluded.
std::vector<Vec3> centring_vectors(const OpList& group);

// Operation n of Module1's table.
SymOp table_op(Module1::Integer n);
// Operations 1 .. nsym of Module1's table, unsorted as entered.
OpList table_ops();
// The group Module1's operation table generates.
OpList current_group();
// The operations finished command i stands for, whether or not the table holds them (an
// element the group already has adds none).
OpList command_ops(Module1::Integer i);

// CENTRINGS

// The translations centring c (0 P, 1 A, 2 B, 3 C, 4 I, 5 F, as the command "Lc")
// adds to the lattice, zero excluded, sorted.
std::vector<Vec3> centring_translations(Module1::Integer c);
// The conventional centring (P, A, B, C, I, F) whose translations, besides zero, are
// exactly t; 0 for none of them.
char centring_letter(std::vector<Vec3> t);

// Why the element whose operations `added` join `before` (the rest of the table) cannot
// be entered: their group holds a pure translation that the table's centring operations
// do not give, so the cell would hold copies it never draws. The message names the
// centring that gives it, or says none does (in a monoclinic cell: P, A, C or I); empty
// when there is no such translation. `centring`: the element is a centring command.
std::string centring_refusal(const OpList& before, const OpList& added, bool centring, bool monoclinic);

// WORDS

// num / den in lowest terms, signed and not reduced modulo 1: "0", "1/4", "-1/2", "1", "3/2".
std::string fraction(int num, int den);
// "(0, 1/2, 1/2)", "(0, -1, 0)": a translation in 1/DEN.
std::string translation_text(const Vec3& t);
// "mirror ⊥ c at z = 1/4", "n glide ⊥ a at x = 1/4", "2₁ axis along b at x = 1/4, z = 1/4",
// "inversion centre at (0, 0, 0)", in the words a lecturer uses. Given whole cells, the
// copy that lattice translation moves the element to: the mirror y -> -y+1/2 moved by
// (0, 1, 0) is the mirror at y = 3/4.
std::string describe(const SymOp& op, const Vec3& cells = {0, 0, 0});

}  // namespace Symmetry
