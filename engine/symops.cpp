// Operations as exact integers: products, closure, centrings, Module1's table, and the
// words for an operation's element.
#include "engine/symops.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Symmetry {

namespace {
// Reduces t into 0 .. DEN-1 even when t is negative, because C++ % keeps the sign of t: wrap(-6) =
// ((-6 % 24) + 24) % 24 = 18.
int wrap(int t) { return ((t % DEN) + DEN) % DEN; }
}  // namespace

// OPERATIONS

SymOp make_op(const Vec3& rot, const Vec3& tran)
{
    return {rot, {wrap(tran[0]), wrap(tran[1]), wrap(tran[2])}};
}

// The rotation parts are diagonal, so the product is taken entry by entry, and the translation is
// rot * b.tran + tran. A c glide (1, -1, 1 | 0, 0, 12) combined with itself gives t = (0, 0, 24),
// which wraps to 0: the identity.
SymOp SymOp::combined(const SymOp& b) const
{
    Vec3 r{}, t{};
    for (int k = 0; k < 3; ++k) {
        r[k] = rot[k] * b.rot[k];
        t[k] = rot[k] * b.tran[k] + tran[k];
    }
    return make_op(r, t);
}

// Example with DEN = 24: a mirror x -> -x, seen from an origin at x = 6 / 24, gives t = 0 + (-1 -
// 1) * 6 = -12, which wraps to 12, so x' -> -x' + 1/2.
SymOp SymOp::shifted(const Vec3& shift) const
{
    // x = x' + s, so x' -> R x' + t + (R - I) s.
    Vec3 t{};
    for (int k = 0; k < 3; ++k)
        t[k] = tran[k] + (rot[k] - 1) * shift[k];
    return make_op(rot, t);
}

namespace {
// Packs the three sign bits and the three translations into one number in 0 .. 8 * DEN³ - 1, the
// size of the found table. It assumes every rot entry is ±1 and every tran entry is already
// wrapped.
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
    // The search is breadth first from the identity. Each new element is appended and later
    // multiplied by every generator, so the list ends closed under the generators. It stops once
    // the list passes kMostOperations.
    OpList group{SymOp{}};
    found[static_cast<std::size_t>(indexOf(group[0]))] = 1;
    for (std::size_t i = 0; i < group.size() && !too_large(group); ++i)
        for (const SymOp& g : generators) {
            const SymOp p = g.combined(group[i]);
            char& mark = found[static_cast<std::size_t>(indexOf(p))];
            if (!mark) {
                mark = 1;
                group.push_back(p);
            }
        }
    // Only the marks that were set are cleared, which is cheaper than refilling all 8 * 24³ =
    // 110592 entries on the next call.
    for (const SymOp& op : group)
        found[static_cast<std::size_t>(indexOf(op))] = 0;
    // The result is sorted so that callers can look operations up with binary_search.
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
        // The lookup is valid because group is always sorted: first the lone identity, then each
        // result of generatedBy.
        if (std::binary_search(group.begin(), group.end(), o))
            continue;
        generators.push_back(o);
        // The group is rebuilt from all the generators so far, not extended from the old one.
        group = generatedBy(generators);
        if (too_large(group))
            break;
    }
    return group;
}

bool too_large(const OpList& group) { return group.size() > kMostOperations; }

// The group comes sorted and every pure translation shares rot (1, 1, 1), so the vectors come out
// in sorted order, as std::includes in centring_refusal needs.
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
        // Only the diagonal is read, and any entry that is not negative (zero included) counts as
        // +1. A translation of 0.75 rounds to 18 twenty-fourths.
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

// CENTRINGS

namespace {
constexpr int half = DEN / 2;
constexpr Vec3 kA{0, half, half}, kB{half, 0, half}, kC{half, half, 0}, kI{half, half, half};
constexpr char kLetters[] = "PABCIF";
}  // namespace

// Each list is sorted, since kA < kB < kC compare lexicographically.
std::vector<Vec3> centring_translations(Module1::Integer c)
{
    switch (c) {
    case 1: return {kA};
    case 2: return {kB};
    case 3: return {kC};
    case 4: return {kI};
    case 5: return {kA, kB, kC};
    default: return {};
    }
}

char centring_letter(std::vector<Vec3> t)
{
    // The copy is sorted so that translations given in any order still match. An empty list
    // matches P.
    std::sort(t.begin(), t.end());
    for (Module1::Integer c = 0; c <= 5; ++c)
        if (centring_translations(c) == t)
            return kLetters[c];
    return 0;
}

// WORDS

namespace {

const char* const kCoord[] = {"x", "y", "z"};
const char* const kAxis[] = {"a", "b", "c"};

// Where an operation that turns coordinate k over leaves it: x -> -x + t fixes x = t/2.
std::string placeOf(const SymOp& op, int k, const Vec3& cells)
{
    // Example: tran 12 with one whole cell gives (12 + 24) / 48, which fraction writes as 3/4.
    return fraction(op.tran[k] + DEN * cells[k], 2 * DEN);
}

std::string glideName(const SymOp& op, int k)
{
    // u and v are the two axes in the plane, in a, b, c order: k = 0 gives b and c, k = 1 gives a
    // and c, k = 2 gives a and b.
    const int u = k == 0 ? 1 : 0, v = k == 2 ? 1 : 2;
    const int tu = op.tran[u], tv = op.tran[v];
    if (tu == 0 && tv == 0)
        return "mirror";
    if (tv == 0 && tu == DEN / 2)
        return std::string(kAxis[u]) + " glide";
    if (tu == 0 && tv == DEN / 2)
        return std::string(kAxis[v]) + " glide";
    if (tu == DEN / 2 && tv == DEN / 2)
        return "n glide";
    // A d glide needs both components to be odd quarters, that is 6 or 18 twenty-fourths, for
    // example (6, 18).
    if (tu % (DEN / 4) == 0 && tv % (DEN / 4) == 0 && tu % (DEN / 2) && tv % (DEN / 2))
        return "d glide";
    return "glide (" + fraction(tu, DEN) + ", " + fraction(tv, DEN) + ")";
}

}  // namespace

std::string fraction(int num, int den)
{
    if (num == 0)
        return "0";
    // std::gcd is never negative, so the sign stays on the numerator: fraction(-12, 24) gives
    // "-1/2".
    const int g = std::gcd(num, den);
    const std::string whole = std::to_string(num / g);
    return den / g == 1 ? whole : whole + "/" + std::to_string(den / g);
}

std::string translation_text(const Vec3& t)
{
    return "(" + fraction(t[0], DEN) + ", " + fraction(t[1], DEN) + ", " + fraction(t[2], DEN) + ")";
}

std::string describe(const SymOp& op, const Vec3& cells)
{
    std::vector<int> flipped, kept;
    for (int k = 0; k < 3; ++k)
        (op.rot[k] < 0 ? flipped : kept).push_back(k);
    // The case follows from how many coordinates are turned over: none is a translation, one is a
    // plane, two is an axis along the coordinate kept, and three is an inversion.
    switch (flipped.size()) {
    case 0:
        return "translation t" + translation_text(op.tran);
    case 1: {
        const int k = flipped[0];
        return glideName(op, k) + " ⊥ " + kAxis[k] + " at " + kCoord[k] + " = " + placeOf(op, k, cells);
    }
    case 2: {
        const int k = kept[0];
        // Half a cell along the axis is written 2₁; any other nonzero amount is a plain screw
        // axis.
        const std::string screw = op.tran[k] == 0 ? "2-fold axis" : op.tran[k] == DEN / 2 ? "2₁ axis" : "screw axis";
        return screw + " along " + kAxis[k] + " at " + kCoord[flipped[0]] + " = " + placeOf(op, flipped[0], cells)
            + ", " + kCoord[flipped[1]] + " = " + placeOf(op, flipped[1], cells);
    }
    default:
        return "inversion centre at (" + placeOf(op, 0, cells) + ", " + placeOf(op, 1, cells) + ", "
            + placeOf(op, 2, cells) + ")";
    }
}

}  // namespace Symmetry

// CENTRING CHECK

namespace Symmetry {

namespace {

// The group must be sorted for binary_search to find op.
bool holds(const OpList& group, const SymOp& op) { return std::binary_search(group.begin(), group.end(), op); }

// "an A-centred cell", "a C-centred cell".
std::string centredCell(char letter)
{
    const bool vowel = letter == 'A' || letter == 'I' || letter == 'F';
    return std::string(vowel ? "an " : "a ") + letter + "-centred cell";
}

}  // namespace

std::string centring_refusal(const OpList& before, const OpList& added, bool centring, bool monoclinic)
{
    OpList all = before;
    all.insert(all.end(), added.begin(), added.end());
    OpList lattice;
    for (const SymOp& op : all)
        if (op.is_translation())
            lattice.push_back(op);
    // allowed holds only what the entered translations generate, while group holds everything. A
    // pure translation in group but not in allowed is one the cell would need but never draws.
    const OpList allowed = close_group(lattice);
    const OpList group = close_group(all);
    const std::vector<Vec3> translations = centring_vectors(group);
    const auto missing = [&](const SymOp& op) { return op.is_translation() && !holds(allowed, op); };
    // Only the first such translation in sorted order is named in the message.
    const auto bad = std::find_if(translations.begin(), translations.end(),
                                  [&](const Vec3& t) { return missing(make_op({1, 1, 1}, t)); });
    if (bad == translations.end())
        return {};

    // The smallest centring that gives every translation of the group; a monoclinic cell
    // with b unique takes the Tables' cell choices only.
    char needed = 0;
    // The centrings are tried in the order A, B, C, I, F, and the first whose translations include
    // all of them wins: {(0, 12, 12)} alone gives A. A monoclinic cell skips B and F.
    for (const Module1::Integer c : {1, 2, 3, 4, 5}) {
        if (monoclinic && (c == 2 || c == 5))
            continue;
        const std::vector<Vec3> supplied = centring_translations(c);
        if (std::includes(supplied.begin(), supplied.end(), translations.begin(), translations.end())) {
            needed = kLetters[c];
            break;
        }
    }
    const std::string none = monoclinic ? "which no centring of a monoclinic cell supplies"
                                        : "which no centring supplies";

    if (centring) {
        const std::string gives = "they give the translation " + translation_text(*bad);
        return needed ? "The elements entered need " + centredCell(needed) + ": " + gives + "."
                      : "The elements entered give the translation " + translation_text(*bad) + ", " + none + ".";
    }

    // Say how the translation arises: the element's own square, or its product with an
    // entered element, or else with one the entered ones generate.
    const SymOp& op = added.front();
    std::string how;
    const SymOp square = op.combined(op);
    if (missing(square) && square.tran != Vec3{0, 0, 0})
        how = "its square is the translation " + translation_text(square.tran);
    // The entered operations are tried first, then the group they generate. The check on how stops
    // later partners from replacing the first explanation found.
    for (const OpList& partners : {before, close_group(before)}) {
        for (const SymOp& g : partners) {
            if (!how.empty())
                break;
            const SymOp p = op.combined(g);
            if (!g.is_translation() && missing(p))
                how = "with the " + describe(g) + " it gives the translation " + translation_text(p.tran);
        }
    }
    // When no single product explains the translation, the message falls back on the whole set of
    // entered elements.
    if (how.empty())
        how = "with the elements entered it gives the translation " + translation_text(*bad);
    const std::string subject = "The " + describe(op);
    if (needed)
        return subject + " needs " + centredCell(needed) + ": " + how + ". Enter the " + needed
            + " centring first.";
    return subject + " cannot be entered in this cell: " + how + ", " + none + ".";
}

}  // namespace Symmetry
