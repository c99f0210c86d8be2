// Identification: the Tables' settings are tried at every origin the elements can imply;
// cells that are no setting of the Tables get their type from spglib.
#include "groups/identify.h"

#include "groups/elements.h"
#include "groups/settings.h"

#include <spglib.h>

#include <algorithm>
#include <utility>

namespace Groups {

namespace {

void nameType(Identity& id, int number)
{
    const Setting* s = standard_setting(number);
    if (s == nullptr)
        return;
    id.number = number;
    id.symbol = short_symbol(s->hm);
    id.symbolDisplay = display_form(id.symbol);
}

int spglibNumber(const OpList& group)
{
    std::vector<int[3][3]> rotations(group.size());
    std::vector<double[3]> translations(group.size());
    for (std::size_t i = 0; i < group.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            for (int l = 0; l < 3; ++l)
                rotations[i][k][l] = k == l ? group[i].rot[k] : 0;
            translations[i][k] = double(group[i].tran[k]) / DEN;
        }
    // Any orthorhombic metric will do: every operation here keeps it.
    double lattice[3][3] = {{5, 0, 0}, {0, 6, 0}, {0, 0, 7}};
    const SpglibSpacegroupType type = spg_get_spacegroup_type_from_symmetry(
        rotations.data(), translations.data(), static_cast<int>(group.size()), lattice, 1e-5);
    return type.number;
}

const Setting* tabulatedSetting(const OpList& group)
{
    // Some settings are one group at two origins ("I m m a", "I m m b"); elements at
    // the Tables' origin of one of them are named by that one.
    for (const Setting& s : settings())
        if (s.group == group)
            return &s;
    // A shift s adds 2s to the translations: quarter shifts reach every origin that keeps
    // halves halves, eighth shifts those of the d glide's quarters. Quarter shifts go
    // first, so a group at one of two tabulated origins is named by the nearer.
    for (const int step : {4, 8})
        for (const Setting& s : settings())
            if (same_up_to_shift(group, s.group, step))
                return &s;
    return nullptr;
}

// The fewest translations that, with the lattice, give all of them.
std::string translationList(const std::vector<Vec3>& vectors)
{
    OpList chosen;
    std::string out;
    for (const Vec3& v : vectors) {
        const OpList span = close_group(chosen);
        if (std::binary_search(span.begin(), span.end(), make_op({1, 1, 1}, v)))
            continue;
        chosen.push_back(make_op({1, 1, 1}, v));
        out += std::string(out.empty() ? "" : ", ") + Symmetry::translation_text(v);
    }
    return out;
}

}  // namespace

std::string symbol_in_axes(const OpList& group)
{
    const char letter = centring_letter(centring_vectors(group));
    if (letter == 0)
        return {};
    // International Tables Vol. A, priority rule: a direction is named by its mirror
    // before e, axial and n glides, and by a rotation axis before a screw axis.
    static const std::string planeOrder = "meabcnd";
    char plane[3] = {0, 0, 0};
    std::string axis[3];
    bool inversion = false;
    for (const Element& e : symmetry_elements(group)) {
        const char kind = e.command[0];
        const int k = e.command[1] - '1';
        if (kind == 'i') {
            inversion = true;
        } else if (kind == 'r' || kind == 's') {
            if (axis[k] != "2")
                axis[k] = kind == 'r' ? "2" : "2_1";
        } else {
            const char glide = plane_letter(e);
            if (plane[k] == 0 || planeOrder.find(glide) < planeOrder.find(plane[k]))
                plane[k] = glide;
        }
    }
    int directions = 0;
    for (int k = 0; k < 3; ++k)
        directions += plane[k] != 0 || !axis[k].empty();
    std::string out(1, letter);
    if (directions == 0)
        return out + (inversion ? " -1" : " 1");
    for (int k = 0; k < 3; ++k) {
        std::string f;
        if (directions == 1) {
            // Monoclinic: the full symbol, 1 for the two other directions.
            f = axis[k];
            if (plane[k])
                f += (f.empty() ? "" : "/") + std::string(1, plane[k]);
        } else if (plane[k] != 0) {
            f = std::string(1, plane[k]);  // mmm and mm2 are named by their planes
        } else {
            f = axis[k];
        }
        out += " " + (f.empty() ? std::string("1") : f);
    }
    return out;
}

Identity identify(const OpList& ops)
{
    const OpList group = close_group(ops);
    Identity id;
    if (too_large(group))
        return id;
    if (const Setting* s = tabulatedSetting(group)) {
        nameType(id, s->number);
        id.origin = s->group == group ? s->origin : 0;
        if (s->hm != standard_setting(s->number)->hm) {
            id.setting = plain_setting(s->hm);
            id.settingDisplay = display_form(id.setting);
        }
        return id;
    }
    id.tabulated = false;
    nameType(id, spglibNumber(group));
    id.setting = symbol_in_axes(group);
    id.settingDisplay = display_form(id.setting);
    if (id.setting.empty())
        id.extraTranslations = translationList(centring_vectors(group));
    return id;
}

Identity identify()
{
    return identify(table_ops());
}

std::string status_text(const Identity& id)
{
    if (id.number == 0)
        return "space group not identified";
    std::string out = id.symbolDisplay + " (No. " + std::to_string(id.number) + ")";
    if (!id.settingDisplay.empty())
        out += ", setting " + id.settingDisplay;
    if (id.origin != 0)
        out += std::string(", origin ") + id.origin;
    if (!id.extraTranslations.empty())
        out += ", extra translations " + id.extraTranslations;
    return out;
}

}  // namespace Groups
