// EQUIVALENT POSITIONS: the orbit of the general position under the operation table.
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

// Exact comparison as floats: -0 equals 0, which the bit pattern alone would miss.
Key keyOf(Integer column)
{
    Key k{};
    for (int j = 0; j < 4; ++j) {
        Single v = pos(j + 1, column);
        if (v == 0)
            v = 0;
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

void make_equiv()
{
    for (Integer i = 1; i <= nsym; ++i) {
        const Integer m = np;
        pos.reserve(2 * m + 1);
        Integer added = 0;
        for (Integer j = 1; j <= m; ++j) {
            Single t[4];
            bool finite = true;
            for (Integer k = 1; k <= 3; ++k) {
                // Single-precision arithmetic, double-precision tests and rounding.
                t[k] = ts(k, i);
                for (Integer l = 1; l <= 3; ++l)
                    t[k] = t[k] + pos(l, j) * fs(l, k, i);
                if (static_cast<double>(t[k]) <= -0.09)
                    t[k] = t[k] + 1;
                if (static_cast<double>(t[k]) >= 1.09)
                    t[k] = t[k] - 1;
                t[k] = static_cast<Single>(std::round(static_cast<double>(t[k]) * 10000.0) / 10000.0);
                finite = finite && std::isfinite(t[k]);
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
