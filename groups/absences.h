// Systematic absences and the general reflection conditions of a group, as the
// International Tables list them (Vol. A, Section 2.2.13).
#pragma once

#include "groups/symops.h"

#include <string>
#include <vector>

namespace Groups {

using Miller = std::array<int, 3>;

// Whether the group makes reflection hkl systematically absent: some operation (R, t)
// with h R = h shifts its phase by h·t that is no whole number.
bool is_absent(const OpList& group, const Miller& hkl);
// Every absent reflection with |h|, |k|, |l| <= n, h fastest-changing last: in the order
// h, then k, then l, each from -n to n.
std::vector<Miller> absences(const OpList& group, int n);

// One line of the conditions: "0kl" and "k+l=4n; k,l=2n", with the elements that cause it
// (the centring, and the planes and axes that remove reflections of that zone or row).
struct Condition {
    enum Class { Integral, Zonal, Serial };
    Class kind;
    std::string reflections;  // "hkl", "0kl", "h0l", "hk0", "h00", "0k0", "00l"
    std::string rule;         // "h+k=2n", "h,l=2n", "k+l=4n; k,l=2n", "h+k,h+l,k+l=2n"
    std::vector<std::string> causes;
};

// The general conditions as the Tables list them: integral ones from the centring, then
// every zone and every row whose reflections are not all allowed, each with all the
// conditions that hold on it, those the centring implies included (Cmce's 0kl: k=2n).
std::vector<Condition> reflection_conditions(const OpList& group);

}  // namespace Groups
