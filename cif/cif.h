// Reading the space group and atom sites of a CIF (small-molecule or mmCIF) with gemmi.
#pragma once

#include "groups/catalogue.h"
#include "groups/symops.h"

#include <string>
#include <vector>

namespace Cif {

// CIF files of whole proteins run to hundreds of megabytes; a diagram needs far less.
inline constexpr long long kLargestFile = 256LL * 1024 * 1024;
// Sites offered in the list; larger structures offer their first ones.
inline constexpr std::size_t kMostSites = 2000;

struct Site {
    std::string label;
    double x = 0, y = 0, z = 0;  // fractional, at the origin of the loaded entry
    double fileX = 0, fileY = 0, fileZ = 0;  // as the file gives them
};

struct Structure {
    std::string source;          // where the group came from: "symmetry operations", "Hall symbol …"
    const Groups::Entry* entry = nullptr;  // the setting Orbelle builds
    // Where the file's origin lies in the entry's coordinates, in 1/DEN; zero when the
    // file is in the entry's own setting and origin and its sites are drawn as given.
    Groups::Vec3 shift{0, 0, 0};
    std::vector<Site> sites;

    bool moved() const { return shift != Groups::Vec3{0, 0, 0}; }
    // Empty when nothing moved; else "the file's origin lies at (1/4, 0, 0) of Orbelle's
    // P b n m: its sites are moved by (-1/4, 0, 0)".
    std::string movedNote() const;
};

// Reads path and finds its group among the settings Orbelle can draw. The reason it
// cannot (broken syntax, no symmetry, a group outside Nos. 3 to 74, a setting Orbelle
// cannot draw), or empty. Module1 is left as it was.
std::string read(const std::string& path, Structure& out);
// The same for CIF text already in memory; name is used in messages only.
std::string read_text(const std::string& text, const std::string& name, Structure& out);

// Builds the entry in Module1 as Groups::load does and, for a site index, makes that
// site the general position. The reason it failed (Module1 as it was), or empty.
std::string load(const Structure& structure, int site = -1);

}  // namespace Cif
