// The Tables' settings from gemmi, converted once into Orbelle's operations.
#include "groups/settings.h"

#include <gemmi/symmetry.hpp>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace Groups {

namespace {

static_assert(gemmi::Op::DEN == DEN, "translations are counted in gemmi's units");

// gemmi's first 530 entries are the settings of International Tables Vol. B; later ones
// are names from the PDB and other programs, not settings of the Tables.
constexpr int tablesEntries = 530;
constexpr int lastNumber = 74;

bool toSymOp(const gemmi::Op& op, SymOp& out)
{
    Vec3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int v = op.rot[i][j];
            if (i == j ? (v != DEN && v != -DEN) : v != 0)
                return false;
        }
    for (int k = 0; k < 3; ++k)
        r[k] = op.rot[k][k] / DEN;
    out = make_op(r, {op.tran[0], op.tran[1], op.tran[2]});
    return true;
}

// The 'e' symbol (double glide plane, Tables since 1992) for a setting gemmi names by
// its older symbol, from gemmi's list of alternative names.
std::string modernSymbol(const gemmi::SpaceGroup& sg)
{
    const int index = static_cast<int>(&sg - gemmi::spacegroup_tables::main);
    for (const gemmi::SpaceGroupAltName& alt : gemmi::spacegroup_tables::alt_names)
        if (alt.pos == index && std::strchr(alt.hm, 'e') != nullptr)
            return alt.hm;
    return sg.hm;
}

std::vector<Setting> build()
{
    std::vector<Setting> out;
    for (int i = 0; i < tablesEntries; ++i) {
        const gemmi::SpaceGroup& sg = gemmi::spacegroup_tables::main[i];
        if (sg.number > lastNumber)
            continue;
        Setting s;
        s.number = sg.number;
        s.hm = modernSymbol(sg);
        s.origin = sg.ext;
        if (s.hm != sg.hm)
            s.aliases.push_back(sg.hm);
        const gemmi::GroupOps ops = sg.operations();
        bool diagonal = true;
        for (const gemmi::Op& op : ops.sym_ops) {
            SymOp o;
            diagonal = diagonal && toSymOp(op, o);
            s.listed.push_back(o);
        }
        if (!diagonal)
            continue;
        for (const gemmi::Op& op : ops)
            if (SymOp o; toSymOp(op, o))
                s.group.push_back(o);
        std::sort(s.group.begin(), s.group.end());
        s.group.erase(std::unique(s.group.begin(), s.group.end()), s.group.end());
        // Ccca and Cccb at origin 1 are one set of operations under two names; the
        // earlier entry answers to both.
        const auto same = std::find_if(out.begin(), out.end(), [&](const Setting& t) {
            return t.number == s.number && t.origin == s.origin && t.group == s.group;
        });
        if (same != out.end())
            same->aliases.push_back(sg.hm);
        else
            out.push_back(std::move(s));
    }
    return out;
}

std::vector<std::string> tokens(const std::string& hm)
{
    std::istringstream in(hm);
    std::vector<std::string> out;
    for (std::string t; in >> t;)
        out.push_back(t);
    return out;
}

std::string screwsMarked(const std::string& token)
{
    return token.rfind("21", 0) == 0 ? "2_1" + token.substr(2) : token;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to)
{
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

const std::vector<Setting>& settings()
{
    static const std::vector<Setting> table = build();
    return table;
}

const Setting* standard_setting(int number)
{
    for (const Setting& s : settings())
        if (s.number == number)
            return &s;
    return nullptr;
}

std::string short_symbol(const std::string& hm)
{
    std::vector<std::string> t = tokens(hm);
    // Monoclinic symbols drop the 1s of the two other directions: "P 1 21/c 1" is P2_1/c.
    if (t.size() == 4 && t[1] == "1" && t[3] == "1")
        t = {t[0], t[2]};
    std::string out;
    for (const std::string& token : t)
        out += screwsMarked(token);
    return out;
}

std::string plain_setting(const std::string& hm)
{
    std::string out;
    for (const std::string& token : tokens(hm))
        out += (out.empty() ? "" : " ") + screwsMarked(token);
    return out;
}

std::string display_form(const std::string& plain)
{
    std::string out = plain;
    replaceAll(out, "2_1", "2\u2081");
    replaceAll(out, "-1", "1\u0304");
    return out;
}

bool same_up_to_shift(const OpList& a, const OpList& b, int step)
{
    if (a.size() != b.size())
        return false;
    // Only twice the shift enters a translation, so shifts below one half suffice.
    const int unit = DEN / step;
    for (int x = 0; x < DEN / 2; x += unit)
        for (int y = 0; y < DEN / 2; y += unit)
            for (int z = 0; z < DEN / 2; z += unit)
                if (shifted(a, {x, y, z}) == b)
                    return true;
    return false;
}

}  // namespace Groups
