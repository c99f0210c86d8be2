// Naming the space group that the entered elements generate.
#pragma once

#include "groups/symops.h"

#include <string>

namespace Groups {

// Symbols come twice: plain ASCII ("P2_1/c", "P-1") for files, searching and tests, and
// a display form with a subscript one and a barred one ("P2₁/c", "P1̄") for the screen.
struct Identity {
    int number = 0;              // 1 .. 74; 0 when the group could not be named
    std::string symbol;          // standard short symbol: "Pnma", "P2_1/c", "Cmce"
    std::string symbolDisplay;
    // The symbol in the user's axes when they are not the standard setting's:
    // "P b n m", "P 1 1 2", "C 1"; empty for the standard axes.
    std::string setting;
    std::string settingDisplay;
    // The Tables' origin choice '1' or '2' the elements lie at, for a group the Tables
    // give two origins; 0 otherwise, and when they lie at neither.
    char origin = 0;
    // False when the cell is none of the Tables' settings (a centred triclinic cell, a
    // monoclinic cell centred on the face normal to its axis): the setting symbol is
    // then built from the operations.
    bool tabulated = true;
    // Lattice translations inside the cell that no centring explains, as "(1/2, 0, 0)"
    // (two mirrors a quarter apart make one); the cell is then a multiple cell and no
    // setting symbol is given.
    std::string extraTranslations;
};

// The group that ops generate, at whatever origin its elements lie.
Identity identify(const OpList& ops);
// The group of Module1's operation table.
Identity identify();

// One line for the status bar: "P2₁/c (No. 14)", "Pnma (No. 62), setting P b n m",
// "P1 (No. 1), setting C 1", and the origin choice of a group with two: "Fddd (No. 70),
// origin 2".
std::string status_text(const Identity& id);

// Hermann–Mauguin-style symbol of a group in its own axes, plain form ("C 1 1 2",
// "P -1"); empty when its translations are not one of the centrings P, A, B, C, I, F.
std::string symbol_in_axes(const OpList& group);

}  // namespace Groups
