// EQUIVALENT POSITIONS: the orbit of the general position under the operation table, each
// point of it once, in the cell.
#include "engine/module1.h"

#include <cmath>
#include <cstring>
#include <unordered_set>

namespace Module1 {

namespace {

struct Key {
    std::uint32_t bits[4];
    bool operator==(const Key& o) const { return std::memcmp(bits, o.bits, sizeof bits) == 0; }
};

struct KeyHash {
    std::size_t operator()(const Key& k) const
    {
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint32_t b : k.bits)
            h = (h ^ b) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

// Rounded to four decimals, then reduced into the cell, 0 <= v < 1: rounding first makes
// 0.99999 a 0, never a 1. The remainder of a whole number of ten-thousandths is exact at
// any size, so a point a thousand cells away lands where its copy in the cell does.
Single roundedInCell(double v)
{
    double n = std::fmod(std::round(v * 10000.0), 10000.0);
    if (n < 0)
        n += 10000.0;
    if (n == 0)
        n = 0;  // -0 too
    return static_cast<Single>(n / 10000.0);
}

// Positions compare as the list shows them, to four decimals, so an unrounded general
// position and its own image are one point.
Key keyOf(Integer column)
{
    Key k{};
    for (int j = 0; j < 4; ++j) {
        Single v = j < 3 ? roundedInCell(pos(j + 1, column)) : pos(4, column);
        std::memcpy(&k.bits[j], &v, sizeof v);
    }
    return k;
}

// Keeps the first of every set of equal columns, in order: the same result as the
// pairwise sweep of the design, in linear time.
void removeDuplicates()
{
    std::unordered_set<Key, KeyHash> seen;
    seen.reserve(static_cast<std::size_t>(np) * 2);
    Integer kept = 0;
    for (Integer c = 1; c <= np; ++c) {
        if (!seen.insert(keyOf(c)).second)
            continue;
        ++kept;
        if (kept != c)
            for (Integer j = 1; j <= 4; ++j)
                pos(j, kept) = pos(j, c);
    }
    np = kept;
}

}  // namespace

double in_cell(double f)
{
    const double r = f - std::floor(f);
    return r < 0.99995 ? r : 0;
}

void make_equiv()
{
    for (Integer k = 1; k <= 3; ++k)
        if (std::isfinite(pos(k, 1)))
            pos(k, 1) = static_cast<Single>(in_cell(static_cast<double>(pos(k, 1))));
    for (Integer i = 1; i <= nsym; ++i) {
        const Integer m = np;
        pos.reserve(2 * m + 1);
        Integer added = 0;
        for (Integer j = 1; j <= m; ++j) {
            Single t[4];
            bool finite = true;
            for (Integer k = 1; k <= 3; ++k) {
                // Single-precision arithmetic, double-precision rounding.
                t[k] = ts(k, i);
                for (Integer l = 1; l <= 3; ++l)
                    t[k] = t[k] + pos(l, j) * fs(l, k, i);
                finite = finite && std::isfinite(t[k]);
                t[k] = roundedInCell(static_cast<double>(t[k]));
            }
            if (!finite)
                continue;
            ++added;
            for (Integer k = 1; k <= 3; ++k)
                pos(k, m + added) = t[k];
            pos(4, m + added) = pos(4, j) * ts(4, i);
        }
        np = m + added;
        removeDuplicates();
    }
}

bool set_general(Single x, Single y, Single z)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return false;
    pos(1, 1) = x;
    pos(2, 1) = y;
    pos(3, 1) = z;
    pos(4, 1) = 1;
    np = 1;
    make_equiv();
    return true;
}

}  // namespace Module1
