// Every symmetry element of the generated group, as the Tables' diagrams show them.
#pragma once

#include "groups/symops.h"

#include <string>
#include <vector>

namespace Groups {

// One family of elements: the element and the copies that lattice translations put at
// steps of one half along each coordinate it has. The glyph routines draw exactly such
// a family from one command, so places are 0 to 3 eighths, never 1/2.
struct Element {
    // A complete command of the entry grammar: "m10", "g113", "r3110", "s2001", "i0111",
    // "g114/8" (a d glide at 1/8).
    std::string command;
    // A double glide plane e: glides along both axes in the plane at the same place
    // (centring on the plane's face makes one). The command names the first of them.
    bool doubleGlide = false;
    // A complete command of Module1's list lies in this family, so display() already
    // draws it (perhaps as a glide where the family also holds a mirror).
    bool entered = false;
    // The operation the command stands for (of the family, the one the command names).
    SymOp op{};
};

// The command of the element one operation lies on, with that operation's own glide:
// "g113" for -x+1/2,y+1/2,z+1/2, "g114/8" for -x+1/4,y+1/4,z+1/4. Empty for a
// translation and for an operation no command enters (places off the eighths, a glide of
// a quarter along one axis only), which only a multiple cell has.
std::string element_command(const SymOp& op);

// The letter a plane element has in a Hermann–Mauguin symbol: 'm', 'a', 'b', 'c', 'n',
// 'e' or 'd'; 0 for an axis or a centre.
char plane_letter(const Element& e);

// The elements of the group ops generate, centring combinations included: planes (by
// normal a, b, c, then place), then axes, then inversion centres. Where one plane holds
// several glides the Tables' choice is kept: a mirror before e before a single glide
// before n before d. Families no command can enter are left out.
std::vector<Element> symmetry_elements(const OpList& ops);
// The elements of Module1's group, with the entered ones marked.
std::vector<Element> symmetry_elements();

}  // namespace Groups
