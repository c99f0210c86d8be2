// Where each symmetry element comes from: its operation as a centring translation times
// a product of the operations the student entered.
#pragma once

#include "groups/elements.h"

#include <string>
#include <vector>

namespace Groups {

// One entered element: its command and the operation it put in the table.
struct Entered {
    std::string command;
    SymOp op;
};

// The elements of Module1's list in the order entered; centrings are left out, since
// their translations come in as the centring of an explanation.
std::vector<Entered> entered_elements();

struct Explanation {
    Element element;
    // Indexes into the entered elements: the operation is
    // t(centring) · entered[factors[0]] · entered[factors[1]] · …, modulo the lattice.
    std::vector<int> factors;
    Vec3 centring{0, 0, 0};  // in 1/DEN; zero when no translation is needed
    // Whole cells that make it exact: op = t(centring) · t(lattice) · product, translations
    // and all (the product of the factors may lie on another copy of the element).
    Vec3 lattice{0, 0, 0};
    // The element's own operation is one the student entered.
    bool entered = false;
};

// For each element of the group the entered operations generate (with its centrings),
// the shortest product that gives its operation; a product without a translation is
// preferred to one of the same length with one.
std::vector<Explanation> explain(const std::vector<Element>& elements,
                                 const std::vector<Entered>& entered, const OpList& group);
// The same for Module1's diagram.
std::vector<Explanation> explain();

// The words of an element: describe(op) of its operation, "e glide" for a double glide;
// given whole cells, of the copy that lattice translation moves it to.
std::string describe(const Element& element, const Vec3& cells = {0, 0, 0});
// "-x+1/2, y, -z": a triplet with spaces after the commas.
std::string spaced_triplet(const SymOp& op, const Vec3& cells = {0, 0, 0});
// "(n glide ⊥ a at x = 1/4) · (mirror ⊥ c at z = 1/4)", "t(1/2, -1/2, 0) · (…)" or
// "entered": the product that gives the element's operation, moved by cells, exactly, after
// the translation it needs (the centring's and whole cells together).
std::string origin_text(const Explanation& e, const std::vector<Entered>& entered,
                        const Vec3& cells = {0, 0, 0});
// One line: the element, its operation and where it comes from.
std::string explanation_line(const Explanation& e, const std::vector<Entered>& entered);

}  // namespace Groups
