// Explanations by breadth-first search over products of the entered operations: the
// group modulo the lattice has at most 32 members, so the search is instant.
#include "groups/provenance.h"

#include "engine/module1.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <numeric>

namespace Groups {

namespace {

std::string translationText(const Vec3& t) { return "t" + Symmetry::translation_text(t); }

// Every operation the words over the generators reach, each with its shortest word.
std::map<SymOp, std::vector<int>> shortestWords(const std::vector<Entered>& entered)
{
    std::map<SymOp, std::vector<int>> words{{SymOp{}, {}}};
    std::vector<SymOp> frontier{SymOp{}};
    while (!frontier.empty()) {
        std::vector<SymOp> next;
        for (const SymOp& op : frontier)
            for (std::size_t i = 0; i < entered.size(); ++i) {
                const SymOp p = entered[i].op.combined(op);
                if (words.count(p))
                    continue;
                std::vector<int> word{static_cast<int>(i)};
                const std::vector<int>& rest = words[op];
                word.insert(word.end(), rest.begin(), rest.end());
                words.emplace(p, std::move(word));
                next.push_back(p);
            }
        frontier = std::move(next);
    }
    return words;
}

SymOp translation(const Vec3& t) { return make_op({1, 1, 1}, t); }

}  // namespace

std::vector<Entered> entered_elements()
{
    std::vector<Entered> out;
    for (Module1::Integer i = 1; i <= Module1::nc; ++i) {
        const std::string& c = Module1::comm(i);
        const char kind = c.empty() ? 0 : static_cast<char>(std::tolower(static_cast<unsigned char>(c[0])));
        const OpList ops = Symmetry::command_ops(i);
        if (!ops.empty() && kind != 'l')
            out.push_back({c, ops.front()});
    }
    return out;
}

std::vector<Explanation> explain(const std::vector<Element>& elements,
                                 const std::vector<Entered>& entered, const OpList& group)
{
    const auto words = shortestWords(entered);
    std::vector<Vec3> centrings{{0, 0, 0}};
    for (const Vec3& t : centring_vectors(group))
        centrings.push_back(t);
    std::vector<Explanation> out;
    for (const Element& e : elements) {
        Explanation x{e, {}, {0, 0, 0}, {0, 0, 0}, false};
        bool found = false;
        for (const Vec3& t : centrings) {
            // op = t · w, so w = (-t) · op.
            const Vec3 back{-t[0], -t[1], -t[2]};
            const auto w = words.find(translation(back).combined(e.op));
            if (w == words.end())
                continue;
            if (!found || w->second.size() < x.factors.size()) {
                x.factors = w->second;
                x.centring = t;
                found = true;
            }
        }
        x.entered = found && x.factors.size() == 1 && x.centring == Vec3{0, 0, 0};
        // The product in whole translations; what the centring leaves of the difference is
        // whole cells.
        Vec3 product{0, 0, 0};
        for (auto i = x.factors.rbegin(); i != x.factors.rend(); ++i) {
            const SymOp& f = entered[static_cast<std::size_t>(*i)].op;
            for (int k = 0; k < 3; ++k)
                product[k] = f.rot[k] * product[k] + f.tran[k];
        }
        for (int k = 0; k < 3; ++k)
            x.lattice[k] = found ? (e.op.tran[k] - x.centring[k] - product[k]) / DEN : 0;
        out.push_back(std::move(x));
    }
    return out;
}

std::vector<Explanation> explain()
{
    const std::vector<Element> elements = symmetry_elements();
    return explain(elements, entered_elements(), current_group());
}

std::string describe(const Element& element, const Vec3& cells)
{
    std::string text = describe(element.op, cells);
    if (element.doubleGlide) {
        // The e plane: the command names one of its two glides; the symbol stands for both.
        const auto at = text.find(" ⊥ ");
        if (at != std::string::npos)
            text = "e glide" + text.substr(at);
    }
    return text;
}

std::string spaced_triplet(const SymOp& op, const Vec3& cells)
{
    std::string out;
    for (const char c : triplet(op, cells)) {
        out += c;
        if (c == ',')
            out += ' ';
    }
    return out;
}

std::string origin_text(const Explanation& e, const std::vector<Entered>& entered, const Vec3& cells)
{
    if (e.entered && cells == Vec3{0, 0, 0})
        return "entered";
    // One translation: the centring's and the whole cells' together.
    Vec3 moved{};
    for (int k = 0; k < 3; ++k)
        moved[k] = e.centring[k] + DEN * (e.lattice[k] + cells[k]);
    std::string out;
    if (moved != Vec3{0, 0, 0})
        out = translationText(moved);
    for (const int i : e.factors) {
        if (!out.empty())
            out += " · ";
        out += "(" + describe(entered[static_cast<std::size_t>(i)].op) + ")";
    }
    return out.empty() ? "identity" : out;
}

std::string explanation_line(const Explanation& e, const std::vector<Entered>& entered)
{
    return e.element.command + "  " + spaced_triplet(e.element.op) + "  " + describe(e.element)
        + (e.entered ? ": entered" : " = " + origin_text(e, entered));
}

}  // namespace Groups
