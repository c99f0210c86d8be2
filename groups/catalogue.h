// The space groups Orbelle can build: monoclinic 3 to 15 (b unique, every cell choice) and
// orthorhombic 16 to 74 in every setting of the Tables, each with elements that build it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Groups {

struct Entry {
    int number = 0;
    std::string symbol;          // standard short symbol, plain: "Pnma", "P2_1/c"
    std::string symbolDisplay;   // "P2₁/c"
    std::string setting;         // this setting's symbol, plain: "P b n m", "P 1 2_1/c 1"
    std::string settingDisplay;
    char origin = 0;             // origin choice '1' or '2'; 0 where the Tables give one
    bool monoclinic = false;     // the cell to build it in
    bool standard = false;       // the standard axes of its number (either origin choice)
    // Complete commands: the centring ("L3") if any, then generating elements placed as in
    // the Tables (their origin). Empty when the group cannot be built.
    std::vector<std::string> commands;
    std::string reason;          // why it cannot be built; empty when it can
    // Older symbols of this setting, plain: "C m c a" for C m c e.
    std::vector<std::string> aliases;
    // Older symbols of its number's standard setting, short: "Cmca" for every setting of 64.
    std::vector<std::string> symbolAliases;

    bool buildable() const { return reason.empty(); }
    // The setting as find_entry and gemmi read it back: "P n n n:2", "P b n m".
    std::string name() const;
    // The setting with its origin choice: "P n n n (origin 2)".
    std::string title() const;
    std::string titleDisplay() const;
};

// In order of number, the standard setting first within each.
const std::vector<Entry>& catalogue();

// Whether an entry answers what the user has typed so far: the start of its number, or
// of its standard symbol or setting symbol, letter case, spaces and underscores ignored
// ("6", "62", "pnma", "P b n m", "p21/c", "P21/n"); the lattice letter may be left out ("222",
// "21/c"); the old symbols of the e groups ("Cmca") are understood. Empty matches all.
bool matches(const Entry& entry, std::string_view query);
std::vector<const Entry*> search(std::string_view query);

// One entry by a complete name: a number gives its standard setting, a symbol the
// setting it names ("Pnma", "P b n m", "P21/c", "Pnnn:2"); nullptr when none matches.
const Entry* find_entry(std::string_view name);

// Builds an entry in Module1 through the ordinary command entry: sets the cell type,
// clears the diagram (the general position stays) and applies each command. Returns
// the reason it cannot be built, or empty.
std::string load(const Entry& entry);

}  // namespace Groups
