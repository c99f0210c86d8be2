// Reflection conditions straight from the operations: an operation (R, t) with h R = h
// makes h absent unless h·t is a whole number (International Tables Vol. A, 2.2.13.1).
#include "engine/absences.h"

#include "engine/provenance.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace Groups {

namespace {

const char kIndex[] = {'h', 'k', 'l'};

bool fixes(const SymOp& op, const Miller& hkl)
{
    for (int k = 0; k < 3; ++k)
        if (op.rot[k] < 0 && hkl[k] != 0)
            return false;
    return true;
}

bool shifts(const SymOp& op, const Miller& hkl)
{
    long phase = 0;
    for (int k = 0; k < 3; ++k)
        phase += static_cast<long>(hkl[k]) * op.tran[k];
    return phase % DEN != 0;
}

// The zone an operation leaves fixed: the indices its rotation keeps may vary.
std::string zoneName(const SymOp& op)
{
    std::string out;
    for (int k = 0; k < 3; ++k)
        out += op.rot[k] > 0 ? kIndex[k] : '0';
    return out;
}

// The rule an operation sets on its zone: sum of coefficient x index = 0 modulo m, from
// the translation's components along the free indices; m = 1 when it sets none.
struct Rule {
    std::array<int, 3> a{};
    int m = 1;
    int terms() const { return (a[0] != 0) + (a[1] != 0) + (a[2] != 0); }
};

Rule ruleOf(const SymOp& op)
{
    int g = DEN;
    for (int k = 0; k < 3; ++k)
        if (op.rot[k] > 0)
            g = std::gcd(g, op.tran[k]);
    Rule r;
    r.m = DEN / g;
    bool negate = false, first = true;
    for (int k = 0; k < 3; ++k) {
        if (op.rot[k] < 0 || op.tran[k] == 0)
            continue;
        int a = op.tran[k] / g;
        if (2 * a > r.m)
            a -= r.m;
        // -k-l=4n is k+l=4n: the first term is written positive.
        if (first)
            negate = a < 0;
        first = false;
        r.a[static_cast<std::size_t>(k)] = negate ? -a : a;
    }
    return r;
}

// "k+l=4n", "h−l=4n", "2k+l=4n".
std::string ruleText(const Rule& r)
{
    std::string out;
    for (std::size_t k = 0; k < 3; ++k) {
        const int a = r.a[k];
        if (a == 0)
            continue;
        if (a < 0)
            out += "−";
        else if (!out.empty())
            out += "+";
        if (std::abs(a) != 1)
            out += std::to_string(std::abs(a));
        out += kIndex[k];
    }
    return out + "=" + std::to_string(r.m) + "n";
}

// Whether every reflection of the operation's zone it makes absent is already absent by
// one of the others. The phases repeat every DEN in each index.
bool impliedBy(const SymOp& op, const std::vector<SymOp>& others)
{
    Miller hkl{};
    const int span[3] = {op.rot[0] > 0 ? DEN : 1, op.rot[1] > 0 ? DEN : 1, op.rot[2] > 0 ? DEN : 1};
    for (hkl[0] = 0; hkl[0] < span[0]; ++hkl[0])
        for (hkl[1] = 0; hkl[1] < span[1]; ++hkl[1])
            for (hkl[2] = 0; hkl[2] < span[2]; ++hkl[2])
                if (shifts(op, hkl)
                    && std::none_of(others.begin(), others.end(), [&](const SymOp& t) { return fixes(t, hkl) && shifts(t, hkl); }))
                    return false;
    return true;
}

// Whether, with the centring, the two operations of one zone extinguish the same
// reflections: Cmce's a and b glides normal to c both leave hk0 with h, k = 2n.
bool sameGiven(const SymOp& a, const SymOp& b, const std::vector<SymOp>& centring)
{
    if (a.rot != b.rot)
        return false;
    std::vector<SymOp> withA = centring, withB = centring;
    withA.push_back(a);
    withB.push_back(b);
    return impliedBy(a, withB) && impliedBy(b, withA);
}

std::string centringName(const OpList& group, const SymOp& t)
{
    const Vec3 h = {DEN / 2, DEN / 2, DEN / 2};
    const auto has = [&](const Vec3& v) { return std::binary_search(group.begin(), group.end(), make_op({1, 1, 1}, v)); };
    std::string letter;
    if (has({0, h[1], h[2]}) && has({h[0], 0, h[2]}) && has({h[0], h[1], 0}))
        letter = "F";
    else if (t.tran == Vec3{0, h[1], h[2]})
        letter = "A";
    else if (t.tran == Vec3{h[0], 0, h[2]})
        letter = "B";
    else if (t.tran == Vec3{h[0], h[1], 0})
        letter = "C";
    else if (t.tran == h)
        letter = "I";
    const std::string vec = describe(t);  // "translation t(…)"
    return letter.empty() ? vec : letter + " centring, " + vec.substr(vec.find("t("));
}

}  // namespace

bool is_absent(const OpList& group, const Miller& hkl)
{
    return std::any_of(group.begin(), group.end(),
                       [&](const SymOp& op) { return fixes(op, hkl) && shifts(op, hkl); });
}

std::vector<Miller> absences(const OpList& group, int n)
{
    std::vector<Miller> out;
    for (int h = -n; h <= n; ++h)
        for (int k = -n; k <= n; ++k)
            for (int l = -n; l <= n; ++l)
                if (is_absent(group, {h, k, l}))
                    out.push_back({h, k, l});
    return out;
}

std::vector<Condition> reflection_conditions(const OpList& group)
{
    std::vector<SymOp> centring;
    for (const SymOp& op : group)
        if (op.is_translation() && op.tran != Vec3{0, 0, 0})
            centring.push_back(op);

    struct Candidate {
        Condition::Class kind;
        SymOp op;
        Rule rule;
        std::string cause;
    };
    std::vector<Candidate> candidates;
    for (const SymOp& t : centring)
        candidates.push_back({Condition::Integral, t, ruleOf(t), centringName(group, t)});
    for (const SymOp& op : group) {
        int flips = 0;
        for (const int r : op.rot)
            flips += r < 0;
        // A 2-fold axis leaves a row fixed: only its screw component shows.
        if (flips == 1 || flips == 2)
            candidates.push_back({flips == 1 ? Condition::Zonal : Condition::Serial, op, ruleOf(op), describe(op)});
    }
    // The simplest rules first, so that a rule the centring and simpler ones imply is the
    // one left out: Cmce's h0l: h+l=2n follows from h+k=2n and l=2n.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return std::make_tuple(a.kind, a.rule.terms(), a.rule.m) < std::make_tuple(b.kind, b.rule.terms(), b.rule.m);
    });

    std::vector<Condition> out;
    // A serial rule is listed even where a glide already sets it, as the Tables list it.
    std::vector<SymOp> kept[3] = {centring, centring, centring};
    std::vector<SymOp> keptOp;  // the operation behind each line of out
    for (const Candidate& c : candidates) {
        if (c.rule.m == 1)
            continue;
        const std::string zone = zoneName(c.op), rule = ruleText(c.rule);
        const auto same = std::find_if(out.begin(), out.end(), [&](const Condition& o) {
            return o.reflections == zone && o.rule == rule;
        });
        if (same != out.end()) {
            if (std::find(same->causes.begin(), same->causes.end(), c.cause) == same->causes.end())
                same->causes.push_back(c.cause);
            continue;
        }
        if (c.kind != Condition::Integral && impliedBy(c.op, kept[c.kind])) {
            // Named beside the line it repeats, if any, as its cause too.
            for (std::size_t i = 0; i < out.size(); ++i)
                if (out[i].reflections == zone && sameGiven(c.op, keptOp[i], centring)
                    && std::find(out[i].causes.begin(), out[i].causes.end(), c.cause) == out[i].causes.end()) {
                    out[i].causes.push_back(c.cause);
                    break;
                }
            continue;
        }
        out.push_back({c.kind, zone, rule, {c.cause}});
        keptOp.push_back(c.op);
        kept[c.kind].push_back(c.op);
    }
    // The Tables' order: hkl, then 0kl, h0l, hk0, then h00, 0k0, 00l.
    static const std::vector<std::string> order{"hkl", "0kl", "h0l", "hk0", "h00", "0k0", "00l"};
    std::stable_sort(out.begin(), out.end(), [](const Condition& a, const Condition& b) {
        return std::find(order.begin(), order.end(), a.reflections) < std::find(order.begin(), order.end(), b.reflections);
    });
    return out;
}

}  // namespace Groups
