// Symmetry elements from the operations: each operation other than a translation lies
// on one element, and the operations of one family share its place modulo one half.
#include "groups/elements.h"

#include <cctype>
#include <map>
#include <optional>

namespace Groups {

namespace {

enum Kind { Plane, Axis, Centre };

constexpr int half = DEN / 2;
constexpr int quarter = DEN / 4;

struct Family {
    Kind kind;
    int k;        // normal of a plane, direction of an axis; 0 for a centre
    Vec3 place;   // eighths, 0 to 3; 0 along an axis's own direction
    auto operator<=>(const Family&) const = default;
};

std::optional<Family> familyOf(const SymOp& op)
{
    int flips = 0, kept = 0, flipped = 0;
    Family f{Plane, 0, {0, 0, 0}};
    for (int k = 0; k < 3; ++k) {
        if (op.rot[k] > 0) {
            kept = k;
            continue;
        }
        ++flips;
        flipped = k;
        // x -> -x + t: the element sits at t / 2, so t = 1/4 puts it at one eighth.
        if (op.tran[k] % quarter != 0)
            return std::nullopt;
        f.place[k] = op.tran[k] / quarter;
    }
    switch (flips) {
    case 1: f.kind = Plane; f.k = flipped; break;
    case 2: f.kind = Axis; f.k = kept; break;
    case 3: f.kind = Centre; break;
    default: return std::nullopt;
    }
    return f;
}

// Places in quarters, or in eighths with the "/8" ending when one is an odd eighth.
bool oddEighth(const Vec3& place) { return place[0] % 2 || place[1] % 2 || place[2] % 2; }

std::string digit(int eighths, bool inEighths) { return std::to_string(inEighths ? eighths : eighths / 2); }

std::string digits(const Vec3& v, bool inEighths)
{
    return digit(v[0], inEighths) + digit(v[1], inEighths) + digit(v[2], inEighths);
}

// The two axes in a plane normal to k, in a, b, c order: the order of the glide codes.
std::pair<int, int> inPlane(int k)
{
    return {k == 0 ? 1 : 0, k == 2 ? 1 : 2};
}

// Glide code of a plane operation: 0 mirror, 1 and 2 along the first and second axis in
// the plane (a, b, c order), 3 diagonal, 4 and 5 the d glide with a quarter along both
// axes, the same way (4) or opposite ways (5); -1 for any other translation, which only a
// multiple cell has.
int glideCode(const SymOp& op, int k)
{
    const auto [u, v] = inPlane(k);
    const int tu = op.tran[u], tv = op.tran[v];
    if (tu % half == 0 && tv % half == 0)
        return (tu ? 1 : 0) + (tv ? 2 : 0);
    if (tu % half != 0 && tv % half != 0 && tu % quarter == 0 && tv % quarter == 0)
        return tu == tv ? 4 : 5;
    return -1;
}

// International Tables Vol. A, priority rule: of the glides of one plane the mirror is
// named first, then e (two axial glides), then the axial glide, then n.
Element planeElement(const std::vector<SymOp>& ops, int k)
{
    const SymOp* best = nullptr;
    bool alongU = false, alongV = false, mirror = false;
    for (const SymOp& op : ops) {
        const int code = glideCode(op, k);
        if (code < 0)
            continue;
        mirror = mirror || code == 0;
        alongU = alongU || code == 1;
        alongV = alongV || code == 2;
        // The codes run in the Tables' order already: mirror, axial glides, n.
        if (best == nullptr || code < glideCode(*best, k))
            best = &op;
    }
    if (best == nullptr)
        return {};
    return {element_command(*best), !mirror && alongU && alongV, false, *best};
}

Element axisElement(const std::vector<SymOp>& ops, int k)
{
    // A rotation and a screw axis share a place only in a multiple cell; the rotation
    // is the one to draw, as the mirror is for a plane.
    for (const int along : {0, half})
        for (const SymOp& op : ops)
            if (op.tran[k] == along)
                return {element_command(op), false, false, op};
    return {};
}

std::vector<std::pair<Family, Element>> derive(const OpList& ops)
{
    std::map<Family, std::vector<SymOp>> families;
    for (const SymOp& op : close_group(ops))
        if (const auto f = familyOf(op))
            families[*f].push_back(op);
    std::vector<std::pair<Family, Element>> out;
    for (const auto& [f, members] : families) {
        const Element e = f.kind == Plane ? planeElement(members, f.k)
            : f.kind == Axis ? axisElement(members, f.k)
            : Element{element_command(members.front()), false, false, members.front()};
        if (!e.command.empty())
            out.emplace_back(f, e);
    }
    return out;
}

}  // namespace

std::string element_command(const SymOp& op)
{
    const auto f = familyOf(op);
    if (!f)
        return {};
    const std::string k = std::to_string(f->k + 1);
    switch (f->kind) {
    case Plane: {
        const int code = glideCode(op, f->k);
        if (code < 0)
            return {};
        const bool eighths = oddEighth(f->place);
        const std::string place = k + digit(f->place[f->k], eighths);
        const std::string end = eighths ? "/8" : "";
        return (code == 0 ? "m" + place : "g" + place + std::to_string(code)) + end;
    }
    case Axis:
        if (op.tran[f->k] % half != 0)
            return {};  // a quarter turn's worth along a 2-fold axis: a multiple cell
        return (op.tran[f->k] == 0 ? "r" : "s") + k + digits(f->place, oddEighth(f->place))
            + (oddEighth(f->place) ? "/8" : "");
    case Centre:
        return "i0" + digits(f->place, oddEighth(f->place)) + (oddEighth(f->place) ? "/8" : "");
    }
    return {};
}

char plane_letter(const Element& e)
{
    if (e.command.size() < 3 || (e.command[0] != 'm' && e.command[0] != 'g'))
        return 0;
    if (e.command[0] == 'm')
        return 'm';
    if (e.doubleGlide)
        return 'e';
    const int k = e.command[1] - '1';
    const int code = e.command.size() > 3 ? e.command[3] - '0' : 0;
    if (code == 4 || code == 5)
        return 'd';
    const auto [u, v] = inPlane(k);
    return code == 3 ? 'n' : static_cast<char>('a' + (code == 1 ? u : v));
}

std::vector<Element> symmetry_elements(const OpList& ops)
{
    std::vector<Element> out;
    for (const auto& [f, e] : derive(ops))
        out.push_back(e);
    return out;
}

std::vector<Element> symmetry_elements()
{
    auto derived = derive(table_ops());
    for (Module1::Integer i = 1; i <= Module1::nc; ++i) {
        const std::string& c = Module1::comm(i);
        const char kind = c.empty() ? 0 : static_cast<char>(std::tolower(static_cast<unsigned char>(c[0])));
        if (kind == 'l')
            continue;
        for (const SymOp& op : Symmetry::command_ops(i))
            if (const auto f = familyOf(op))
                for (auto& [g, e] : derived)
                    e.entered = e.entered || g == *f;
    }
    std::vector<Element> out;
    for (const auto& [f, e] : derived)
        out.push_back(e);
    return out;
}

}  // namespace Groups
