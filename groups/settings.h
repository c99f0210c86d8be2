// The International Tables' settings of space groups 1 to 74, taken from gemmi's table.
#pragma once

#include "groups/symops.h"

#include <string>
#include <vector>

namespace Groups {

struct Setting {
    int number = 0;
    std::string hm;      // "P b n m", "C m c e": the 'e' symbols where the Tables adopted them
    // Older symbols for these very operations: "C m c a" for C m c e, and "C c c b" for
    // C c c e origin 1, which is Ccca's origin 1 too.
    std::vector<std::string> aliases;
    char origin = 0;     // origin choice '1' or '2', 0 where the Tables give one origin
    OpList group;        // every operation modulo the lattice, centring included
    OpList listed;       // the coset representatives, as the Tables list them
};

// Every setting in table order, standard first within each number. Where the 'e'
// symbol stands for two settings at different origins (Cmma and Cmmb are both Cmme), the
// one the Tables' 'e' symbol was not given keeps its older symbol, "C m m b", so each
// setting has a name of its own.
const std::vector<Setting>& settings();
// The standard setting of a number (the first listed); nullptr outside 1 .. 74.
const Setting* standard_setting(int number);

// SYMBOLS
// "P 1 21/c 1" -> "P2_1/c", "P n m a" -> "Pnma", "P -1" -> "P-1".
std::string short_symbol(const std::string& hm);
// "P 1 21/c 1" -> "P 1 2_1/c 1": a screw axis is written 2_1 so it never reads as 21.
std::string plain_setting(const std::string& hm);
// Subscript one for "2_1", and a bar over the 1 for "-1": "P2₁/c", "P1̄".
std::string display_form(const std::string& plain);

// True when two groups are one and the same but for the origin: one equals the other
// shifted by a multiple of DEN / step along each axis.
bool same_up_to_shift(const OpList& a, const OpList& b, int step);

}  // namespace Groups
