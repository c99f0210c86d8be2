// CIF input: symmetry operations (or the Hall or H-M symbol), matched against the
// catalogue in the file's own setting and origin when it is there, else at any origin
// with the atom sites moved to the catalogue entry's origin.
#include "cif/cif.h"

#include "groups/identify.h"
#include "engine/module1.h"

#include <gemmi/cif.hpp>
#include <gemmi/numb.hpp>
#include <gemmi/symmetry.hpp>
#include <gemmi/unitcell.hpp>

#include <cmath>
#include <filesystem>
#include <optional>

namespace Cif {

namespace {

namespace cif = gemmi::cif;

// Both dictionaries' names for one item, new style first.
const std::vector<std::string> kOperationTags{
    "_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz",
    "_space_group_symop.operation_xyz", "_symmetry_equiv.pos_as_xyz"};
// As with the operation tags, firstValue tries these in order, so a later name is read only when
// every earlier one is absent or null.
const std::vector<std::string> kHallTags{
    "_space_group_name_Hall", "_symmetry_space_group_name_Hall",
    "_space_group.name_Hall", "_symmetry.space_group_name_Hall"};
const std::vector<std::string> kHmTags{
    "_space_group_name_H-M_alt", "_symmetry_space_group_name_H-M",
    "_space_group.name_H-M_alt", "_symmetry.space_group_name_H-M"};

// Returns the value of the first tag that is present and not a CIF null ('?' or '.'), with quotes
// removed by as_string; nullopt when none qualifies.
std::optional<std::string> firstValue(cif::Block& block, const std::vector<std::string>& tags)
{
    for (const std::string& tag : tags)
        if (const std::string* v = block.find_value(tag))
            if (!cif::is_null(*v))
                return cif::as_string(*v);
    return std::nullopt;
}

// Filled by findOperations. ops collects the operations of one block only, because readDocument
// stops at the first block that yields any. source is the phrase that messages and
// Structure::source use to name where the group came from.
struct Found {
    std::vector<gemmi::Op> ops;
    std::string source;
};

// The operations a block states, or its symbols' operations; empty when it has none.
std::string findOperations(cif::Block& block, Found& found)
{
    // The sources are tried in order: the operation loops tag by tag, then the Hall symbol, then
    // the H-M symbol. The first source that yields operations wins.
    for (const std::string& tag : kOperationTags) {
        cif::Column column = block.find_values(tag);
        if (column.item() == nullptr)
            continue;
        // One unreadable triplet ends the whole read with an error; it is not skipped.
        for (const std::string& value : column) {
            if (cif::is_null(value))
                continue;
            try {
                found.ops.push_back(gemmi::parse_triplet(cif::as_string(value)));
            } catch (const std::exception& e) {
                return "its symmetry operation \"" + cif::as_string(value) + "\" cannot be read ("
                       + e.what() + ")";
            }
        }
        // A column whose values are all null leaves ops empty, so the next tag name is tried.
        if (!found.ops.empty()) {
            found.source = "its symmetry operations";
            return {};
        }
    }
    if (const auto hall = firstValue(block, kHallTags)) {
        try {
            // The symbol's operations are all computed before any push. A throw therefore leaves
            // ops empty for the H-M attempt.
            for (const gemmi::Op& op : gemmi::symops_from_hall(hall->c_str()))
                found.ops.push_back(op);
            found.source = "its Hall symbol \"" + *hall + "\"";
            return {};
        } catch (const std::exception&) {
            // An unreadable Hall symbol leaves the H-M symbol to try.
        }
    }
    // An H-M symbol that gemmi cannot find is an error. A block with no H-M symbol falls through
    // to an empty return with ops still empty.
    if (const auto hm = firstValue(block, kHmTags)) {
        const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_name(*hm);
        if (sg == nullptr)
            return "its space-group symbol \"" + *hm + "\" names no space group";
        for (const gemmi::Op& op : sg->operations())
            found.ops.push_back(op);
        found.source = "its space-group symbol \"" + *hm + "\"";
    }
    // An empty message with empty ops means only that this block states no symmetry; readDocument
    // then tries the next block.
    return {};
}

// gemmi stores rotations scaled by Op::DEN. True only when the matrix is diagonal with entries ±1,
// that is, when each axis maps onto itself; only such operations can become Groups operations
// below.
bool isDiagonal(const gemmi::Op& op)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int v = op.rot[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            if (i != j ? v != 0 : std::abs(v) != gemmi::Op::DEN)
                return false;
        }
    return true;
}

// Uses the standard numbering: 1–2 triclinic, 3–74 monoclinic or orthorhombic, 75–142 tetragonal,
// 143–167 trigonal, 168–194 hexagonal, above that cubic. For example, No. 148 reports trigonal.
std::string describeNumber(int number, const std::string& hm)
{
    std::string system = number <= 2    ? "triclinic"
                         : number <= 74  ? "monoclinic or orthorhombic"
                         : number <= 142 ? "tetragonal"
                         : number <= 167 ? "trigonal"
                         : number <= 194 ? "hexagonal"
                                         : "cubic";
    return "its space group, No. " + std::to_string(number) + (hm.empty() ? "" : " (" + hm + ")")
           + ", is " + system + "; Orbelle draws Nos. 3 to 74, the monoclinic and orthorhombic groups";
}

// The shift (in 1/DEN) that carries the group onto the built one, if any.
std::optional<Groups::Vec3> shiftOnto(const Groups::OpList& group, const Groups::OpList& built)
{
    // Brute force: every shift in 1/DEN steps is tried, and the first that matches in x, y, z
    // order is returned. Groups of different size can never match, so they are rejected at once.
    if (group.size() != built.size())
        return std::nullopt;
    for (int x = 0; x < Groups::DEN; ++x)
        for (int y = 0; y < Groups::DEN; ++y)
            for (int z = 0; z < Groups::DEN; ++z) {
                const Groups::Vec3 s{x, y, z};
                if (Groups::shifted(group, s) == built)
                    return s;
            }
    return std::nullopt;
}

// Reduces into [0, 1): -0.15 becomes 0.85, and 1.0 becomes 0.
double wrapped(double v)
{
    return v - std::floor(v);
}

void readSites(cif::Block& block, const Groups::Vec3& shift, std::vector<Site>& sites)
{
    const auto add = [&](const std::string& label, double x, double y, double z) {
        // Non-finite coordinates (as_number gives NaN for '?' or text) drop the site. Once
        // kMostSites sites are kept, the rest are ignored, so the first ones are the ones offered.
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || sites.size() >= kMostSites)
            return;
        // Coordinates at the built origin: x' = x - shift. Those the file gives are kept
        // as they are when nothing moves.
        if (shift == Groups::Vec3{0, 0, 0})
            sites.push_back({label, x, y, z, x, y, z});
        else
            sites.push_back({label, wrapped(x - double(shift[0]) / Groups::DEN),
                             wrapped(y - double(shift[1]) / Groups::DEN),
                             wrapped(z - double(shift[2]) / Groups::DEN), x, y, z});
    };
    // Worked shift: with a shift of a quarter cell along x, a file x of 0.1 becomes wrapped(0.1 -
    // 0.25) = 0.85.
    cif::Table small = block.find("_atom_site_", {"label", "fract_x", "fract_y", "fract_z"});
    for (std::size_t i = 0; i < small.length(); ++i) {
        cif::Table::Row row = small[static_cast<int>(i)];
        add(row.str(0), cif::as_number(row[1]), cif::as_number(row[2]), cif::as_number(row[3]));
    }
    // The mmCIF path is tried only when the small-molecule loop gives no usable site, including
    // when it is present but every row has non-finite coordinates.
    if (!sites.empty())
        return;
    // mmCIF: Cartesian coordinates in the cell's orthogonal frame.
    const auto cell = [&](const char* tag) {
        const std::string* v = block.find_value(tag);
        // A missing cell item gives NaN, which the check below rejects.
        return v ? cif::as_number(*v) : NAN;
    };
    const double a = cell("_cell.length_a"), b = cell("_cell.length_b"), c = cell("_cell.length_c");
    const double al = cell("_cell.angle_alpha"), be = cell("_cell.angle_beta"), ga = cell("_cell.angle_gamma");
    // Any missing, non-numeric or non-positive cell parameter abandons the Cartesian sites. The
    // group itself still counts as read.
    for (double v : {a, b, c, al, be, ga})
        if (!std::isfinite(v) || v <= 0)
            return;
    const gemmi::UnitCell unit(a, b, c, al, be, ga);
    // The '?' prefix marks optional columns in gemmi's find; has2 reports whether such a column is
    // present and not null in the row.
    cif::Table macro = block.find("_atom_site.", {"Cartn_x", "Cartn_y", "Cartn_z", "?label_atom_id",
                                                  "?label_comp_id", "?label_seq_id", "?id"});
    for (std::size_t i = 0; i < macro.length(); ++i) {
        cif::Table::Row row = macro[static_cast<int>(i)];
        std::string label;
        // The label joins the atom, residue and sequence ids with spaces, such as "CA ALA 12". It
        // falls back to the id only when all three are missing.
        for (int n : {3, 4, 5})
            if (row.has2(static_cast<std::size_t>(n)))
                label += (label.empty() ? "" : " ") + row.str(n);
        if (label.empty() && row.has2(6))
            label = row.str(6);
        const gemmi::Fractional f = unit.fractionalize(gemmi::Position(
            cif::as_number(row[0]), cif::as_number(row[1]), cif::as_number(row[2])));
        add(label, f.x, f.y, f.z);
    }
}

std::string readDocument(cif::Document& doc, Structure& out)
{
    Found found;
    cif::Block* block = nullptr;
    // Blocks are read in file order. An error in any block before the first one with symmetry ends
    // the read.
    for (cif::Block& b : doc.blocks) {
        const std::string problem = findOperations(b, found);
        if (!problem.empty())
            return problem;
        if (!found.ops.empty()) {
            block = &b;
            break;
        }
    }
    if (block == nullptr)
        return "it states no symmetry: no symmetry operations, Hall symbol or space-group symbol";

    // Any axis-mixing operation rejects the file. The group is still named when possible, so that
    // a group outside Nos. 3 to 74 gets the plainer message.
    for (const gemmi::Op& op : found.ops)
        if (!isDiagonal(op)) {
            const gemmi::SpaceGroup* sg = nullptr;
            try {
                // Centring translations are split off, then the group is closed, because gemmi
                // identifies a space group from a complete set of operations.
                gemmi::GroupOps closed = gemmi::split_centering_vectors(found.ops);
                closed.add_missing_elements();
                sg = gemmi::find_spacegroup_by_ops(closed);
            } catch (const std::exception&) {
                // Operations that close into no crystallographic group: no number to name.
            }
            // A group inside 3 to 74 with a mixing operation is a setting problem, not a range
            // problem.
            if (sg != nullptr && (sg->number < 3 || sg->number > 74))
                return describeNumber(sg->number, sg->hm);
            return "its group is in a setting whose axes Orbelle cannot draw (operation "
                   + op.triplet() + " mixes the axes)";
        }

    Groups::OpList ops;
    // Because every operation is diagonal here, each diagonal entry divided by DEN is +1 or -1;
    // the translation is passed on as gemmi gives it.
    for (const gemmi::Op& op : found.ops)
        ops.push_back(Groups::make_op({op.rot[0][0] / gemmi::Op::DEN, op.rot[1][1] / gemmi::Op::DEN,
                                       op.rot[2][2] / gemmi::Op::DEN},
                                      {op.tran[0], op.tran[1], op.tran[2]}));
    const Groups::OpList group = Groups::close_group(ops);
    if (Groups::too_large(group)) {
        const std::vector<Groups::Vec3> t = Groups::centring_vectors(group);
        return "its symmetry operations generate more than " + std::to_string(Symmetry::kMostOperations)
               + " operations within one cell, more than any space group holds: translations such as "
               + Symmetry::translation_text(t.empty() ? Groups::Vec3{} : t.front())
               + " make the cell a multiple of a smaller one";
    }
    const Groups::Identity id = Groups::identify(group);
    if (!id.extraTranslations.empty())
        return "its symmetry operations hold the translations " + id.extraTranslations
               + ", which no centring gives: the cell is a multiple of a smaller one, which "
               "Orbelle cannot draw";
    // A number of 0 means identify found no name; Nos. 1 and 2 are triclinic and get the range
    // message.
    if (id.number == 0)
        return "its group could not be named";
    if (id.number < 3)
        return describeNumber(id.number, id.symbolDisplay);

    // The entries of that number, each built and compared: the file's own setting and
    // origin when Orbelle has it, else the first that some origin shift reaches.
    const Module1::Snapshot before;
    std::vector<std::pair<const Groups::Entry*, Groups::OpList>> built;
    for (const Groups::Entry& entry : Groups::catalogue())
        if (entry.number == id.number && entry.buildable() && Groups::load(entry).empty())
            built.emplace_back(&entry, Groups::current_group());
    before.restore();
    // Records the match and reads the sites at its shift. The empty string it returns is read's
    // success value.
    const auto take = [&](const Groups::Entry* entry, const Groups::Vec3& shift) {
        out.entry = entry;
        out.source = found.source;
        out.shift = shift;
        readSites(*block, shift, out.sites);
        return std::string();
    };
    // An exact match comes first, so that a file already in a drawable setting and origin keeps
    // its coordinates unmoved.
    for (const auto& [entry, ops] : built)
        if (ops == group)
            return take(entry, {0, 0, 0});
    // Otherwise the first entry in catalogue order that some origin shift reaches is taken.
    for (const auto& [entry, ops] : built)
        if (const std::optional<Groups::Vec3> shift = shiftOnto(group, ops))
            return take(entry, *shift);
    // No entry matched at any origin, so the setting itself cannot be drawn.
    const std::string setting = id.settingDisplay.empty() ? id.symbolDisplay : id.settingDisplay;
    return "its group " + id.symbolDisplay + " (No. " + std::to_string(id.number) + ") is in the setting "
           + setting + ", which Orbelle cannot draw (it draws monoclinic groups with b unique, "
           "in every cell choice, and every orthorhombic setting)";
}

}  // namespace

std::string Structure::movedNote() const
{
    // Returns empty both when nothing moved and when no entry was read.
    if (!moved() || entry == nullptr)
        return {};
    // The nearer way round: an origin at 3/4 is one at -1/4.
    Groups::Vec3 at = shift, by{};
    for (int k = 0; k < 3; ++k) {
        // Only components strictly above one half wrap: a shift of 3/4 becomes -1/4, so the sites
        // move by +1/4. A shift of exactly one half stays +1/2.
        if (at[k] > Groups::DEN / 2)
            at[k] -= Groups::DEN;
        by[k] = -at[k];
    }
    return "Orbelle draws " + entry->titleDisplay() + " at the Tables' origin, which lies at "
           + Symmetry::translation_text(at) + " in the file's coordinates: each site moves by "
           + Symmetry::translation_text(by);
}

std::string read_text(const std::string& text, const std::string& name, Structure& out)
{
    try {
        // gemmi reports syntax errors by throwing. name appears only in those messages.
        cif::Document doc = cif::read_memory(text.data(), text.size(), name.c_str());
        return readDocument(doc, out);
    } catch (const std::exception& e) {
        return std::string("it is not a readable CIF: ") + e.what();
    }
}

std::string read(const std::string& path, Structure& out)
{
    std::error_code error;
    // The size is checked before parsing, so an oversized file is refused without being read. A
    // missing or unreadable path sets the error code here.
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return "it cannot be read: " + error.message();
    // The limit in the message is given in whole megabytes, 256 for kLargestFile as defined.
    if (static_cast<long long>(size) > kLargestFile)
        return "at " + std::to_string(size) + " bytes it is larger than the "
               + std::to_string(kLargestFile / (1024 * 1024)) + " MB Orbelle reads";
    try {
        cif::Document doc = cif::read_file(path);
        return readDocument(doc, out);
    } catch (const std::exception& e) {
        return std::string("it is not a readable CIF: ") + e.what();
    }
}

std::string load(const Structure& structure, int site)
{
    // A negative site, the default, loads the group alone. An index past the end is refused before
    // Module1 is touched.
    if (structure.entry == nullptr)
        return "no group was read";
    if (site >= static_cast<int>(structure.sites.size()))
        return "no such site";
    // Module1 is restored only on failure. On success the entry stays loaded.
    const Module1::Snapshot before;
    const std::string error = Groups::load(*structure.entry);
    if (!error.empty()) {
        before.restore();
        return error;
    }
    if (site >= 0) {
        const Site& s = structure.sites[static_cast<std::size_t>(site)];
        // Coordinates are narrowed to Module1::Single; they are at the loaded entry's origin, not
        // as the file gives them.
        Module1::set_general(static_cast<Module1::Single>(s.x), static_cast<Module1::Single>(s.y),
                             static_cast<Module1::Single>(s.z));
    }
    return {};
}

}  // namespace Cif
