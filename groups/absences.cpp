// Reflection conditions straight from the operations: an operation (R, t) with h R = h
// makes h absent unless h·t is a whole number (International Tables Vol. A, 2.2.13.1).
#include "groups/absences.h"

#include "groups/identify.h"
#include "groups/provenance.h"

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

// The seven families the Tables list conditions for: all reflections, the three zones
// and the three rows, each with the indices that vary in it.
struct Family {
    Condition::Class kind;
    const char* name;
    std::array<bool, 3> free;
};
const Family kFamilies[] = {{Condition::Integral, "hkl", {true, true, true}},
                            {Condition::Zonal, "0kl", {false, true, true}},
                            {Condition::Zonal, "h0l", {true, false, true}},
                            {Condition::Zonal, "hk0", {true, true, false}},
                            {Condition::Serial, "h00", {true, false, false}},
                            {Condition::Serial, "0k0", {false, true, false}},
                            {Condition::Serial, "00l", {false, false, true}}};

// Phases repeat with period 4 in each index (quarter translations at most), so indices
// 0 .. 7 of the free ones show every condition twice over.
constexpr int kPeriod = 8;

// Every reflection of the family with free indices in 0 .. kPeriod-1.
std::vector<Miller> grid(const Family& f)
{
    std::vector<Miller> out;
    const int span[3] = {f.free[0] ? kPeriod : 1, f.free[1] ? kPeriod : 1, f.free[2] ? kPeriod : 1};
    Miller hkl{};
    for (hkl[0] = 0; hkl[0] < span[0]; ++hkl[0])
        for (hkl[1] = 0; hkl[1] < span[1]; ++hkl[1])
            for (hkl[2] = 0; hkl[2] < span[2]; ++hkl[2])
                out.push_back(hkl);
    return out;
}

// A condition of the Tables' kind: the sum of some indices is a multiple of m.
struct Rule {
    std::array<bool, 3> terms{};
    int m = 2;
    int count() const { return terms[0] + terms[1] + terms[2]; }
    bool obeyed(const Miller& hkl) const
    {
        int sum = 0;
        for (std::size_t k = 0; k < 3; ++k)
            sum += terms[k] ? hkl[k] : 0;
        return sum % m == 0;
    }
};

bool allObey(const std::vector<Rule>& rules, const Miller& hkl)
{
    return std::all_of(rules.begin(), rules.end(), [&](const Rule& r) { return r.obeyed(hkl); });
}

// "h+k", "l".
std::string termText(const Rule& r)
{
    std::string out;
    for (std::size_t k = 0; k < 3; ++k)
        if (r.terms[k])
            out += (out.empty() ? "" : "+") + std::string(1, kIndex[k]);
    return out;
}

// As the Tables write them: the larger modulus first, sums before single indices, rules
// of one modulus joined by commas: "k+l=4n; k,l=2n", "h+k,h+l,k+l=2n".
std::string rulesText(const std::vector<Rule>& rules)
{
    std::string out;
    for (const int m : {4, 2}) {
        std::string part;
        for (const bool sums : {true, false})
            for (const Rule& r : rules)
                if (r.m == m && (r.count() > 1) == sums)
                    part += (part.empty() ? "" : ",") + termText(r);
        if (!part.empty())
            out += (out.empty() ? "" : "; ") + part + "=" + std::to_string(m) + "n";
    }
    return out;
}

std::string centringName(const OpList& group, const SymOp& t)
{
    // The cell's own letter; in a multiple cell, the letter of this translation alone.
    char letter = centring_letter(centring_vectors(group));
    if (letter == 0 || letter == 'P')
        letter = centring_letter({t.tran});
    return letter == 0 || letter == 'P' ? describe(t) : letter + std::string(" centring");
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
    std::vector<Condition> out;
    for (const Family& f : kFamilies) {
        // The operations that leave every reflection of the family where it is.
        std::vector<SymOp> ops;
        for (const SymOp& op : group) {
            bool keeps = op.tran != Vec3{0, 0, 0} || !op.is_translation();
            for (std::size_t k = 0; k < 3; ++k)
                keeps = keeps && (!f.free[k] || op.rot[k] > 0);
            if (keeps)
                ops.push_back(op);
        }
        const std::vector<Miller> all = grid(f);
        std::vector<Miller> present;
        for (const Miller& hkl : all)
            if (std::none_of(ops.begin(), ops.end(), [&](const SymOp& op) { return shifts(op, hkl); }))
                present.push_back(hkl);
        if (present.size() == all.size())
            continue;
        const auto holds = [&](const Rule& r) {
            return std::all_of(present.begin(), present.end(), [&](const Miller& hkl) { return r.obeyed(hkl); });
        };
        // Each index's own rule, the strongest that holds; then the sums those leave open.
        std::vector<Rule> rules;
        for (std::size_t k = 0; k < 3; ++k)
            for (const int m : {4, 2}) {
                Rule r;
                r.terms[k] = true;
                r.m = m;
                if (f.free[k] && holds(r)) {
                    rules.push_back(r);
                    break;
                }
            }
        for (const int m : {4, 2}) {
            const std::vector<Rule> stronger = rules;  // sums of one modulus are all given
            for (const std::array<bool, 3> terms : {std::array<bool, 3>{true, true, false}, {true, false, true},
                                                    {false, true, true}, {true, true, true}}) {
                Rule r{terms, m};
                bool inFamily = true;
                for (std::size_t k = 0; k < 3; ++k)
                    inFamily = inFamily && (!terms[k] || f.free[k]);
                if (!inFamily || !holds(r))
                    continue;
                const bool implied = std::all_of(all.begin(), all.end(), [&](const Miller& hkl) {
                    return !allObey(stronger, hkl) || r.obeyed(hkl);
                });
                if (!implied)
                    rules.push_back(r);
            }
        }

        Condition line{f.kind, f.name, rulesText(rules), {}};
        const auto cause = [&](const std::string& text) {
            if (std::find(line.causes.begin(), line.causes.end(), text) == line.causes.end())
                line.causes.push_back(text);
        };
        // The centring first, then each plane and each axis that removes reflections here.
        const auto flips = [](const SymOp& op) { return (op.rot[0] < 0) + (op.rot[1] < 0) + (op.rot[2] < 0); };
        for (const int kind : {0, 1, 2})
            for (const SymOp& op : ops)
                if (flips(op) == kind
                    && std::any_of(all.begin(), all.end(), [&](const Miller& hkl) { return shifts(op, hkl); }))
                    cause(kind == 0 ? centringName(group, op) : describe(op));
        out.push_back(std::move(line));
    }
    return out;
}

}  // namespace Groups
