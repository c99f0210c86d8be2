// The generators: each appends the operation(s) of one finished element, then
// recomputes the equivalent positions afresh from the general position. Growing the
// old list instead would make near-edge positions depend on the order of entry: the
// images are folded only once, so an entered-then-undone element could leave copies
// that entering the same elements anew does not.
#include "engine/module1.h"

namespace Module1 {

namespace {
// Writes operation n whole, so a column left behind by an undone operation never leaks.
void writeOperation(Integer n, Single d1, Single d2, Single d3, Single t1, Single t2, Single t3,
                    Single hand)
{
    for (Integer l = 0; l <= 3; ++l)
        for (Integer k = 0; k <= 3; ++k)
            fs(l, k, n) = 0;
    fs(1, 1, n) = d1;
    fs(2, 2, n) = d2;
    fs(3, 3, n) = d3;
    ts(0, n) = 0;
    ts(1, n) = t1;
    ts(2, n) = t2;
    ts(3, n) = t3;
    ts(4, n) = hand;
}
}  // namespace

void plane()
{
    if (axis >= 1 && axis <= 3) {
        nsym = nsym + 1;
        const Integer n = nsym;
        Single d[4] = {0, 1, 1, 1};
        Single t[4] = {0, 0, 0, 0};
        d[axis] = -1;
        t[axis] = intersect / 2;
        // The two in-plane axes in a, b, c order; code 3 is the diagonal n glide, 4 and 5
        // the diamond glide d, a quarter along the first axis and a quarter along (4) or
        // against (5) the second (International Tables Vol. A, Table 2.1.2.1).
        const Integer first = axis == 1 ? 2 : 1;
        const Integer second = axis == 3 ? 2 : 3;
        if (glide == 1 || glide == 3)
            t[first] = 0.5f;
        if (glide == 2 || glide == 3)
            t[second] = 0.5f;
        if (glide == 4 || glide == 5) {
            t[first] = 0.25f;
            t[second] = glide == 4 ? 0.25f : 0.75f;
        }
        writeOperation(n, d[1], d[2], d[3], t[1], t[2], t[3], -1);
    }
    np = 1;
    make_equiv();
}

void rotate(Single x, Single y, Single z)
{
    if (axis == 0) {
        nsym = nsym + 1;
        writeOperation(nsym, -1, -1, -1, x / 2, y / 2, z / 2, -1);
    } else if (axis >= 1 && axis <= 3) {
        nsym = nsym + 1;
        Single d[4] = {0, -1, -1, -1};
        Single t[4] = {0, x / 2, y / 2, z / 2};
        d[axis] = 1;
        t[axis] = screw == 1 ? 0.5f : 0.0f;
        writeOperation(nsym, d[1], d[2], d[3], t[1], t[2], t[3], 1);
    }
    np = 1;
    make_equiv();
}

void lattice()
{
    struct Row { const char* letter; Single t1, t2, t3; };
    static constexpr Row rows[] = {
        {"P", 0, 0, 0}, {"A", 0, 0.5f, 0.5f}, {"B", 0.5f, 0, 0.5f},
        {"C", 0.5f, 0.5f, 0}, {"I", 0.5f, 0.5f, 0.5f}, {"F", 0.5f, 0.5f, 0},
    };
    const Row& row = rows[(cent >= 0 && cent <= 5) ? cent : 0];
    nsym = nsym + 1;
    writeOperation(nsym, 1, 1, 1, row.t1, row.t2, row.t3, 1);
    if (cent == 5) {
        // The third F translation (0, 1/2, 1/2) arises as the product in make_equiv.
        nsym = nsym + 1;
        writeOperation(nsym, 1, 1, 1, 0.5f, 0, 0.5f, 1);
    }
    prev = row.letter;
    np = 1;
    make_equiv();
}

}  // namespace Module1
