// The "all symmetry elements" view: every element of the generated group, as the
// International Tables' diagrams show them, besides the entered ones; display() draws them.
#pragma once

#include "render/view.h"

namespace Module1 {

// 1 also draws the elements the entered ones generate; 0 at start.
inline Integer allelements = 0;
// Derived elements are drawn in kDerived so a student sees what the entries imply;
// off gives print-ready black. A preference, on at start.
inline bool derivedcolour = true;
// Vermilion of the Okabe–Ito palette: told apart from the ink and the blue cell outline
// by colour-blind readers too.
constexpr std::uint32_t kDerived = 0xD55E00;

// A double glide plane e normal to axis ax (1 a, 2 b, 3 c) at `intersect` quarters:
// edge-on a dash-dot-dot line, parallel to the view the corner with both arrowheads.
void doubleglide(Graphics& g, Integer view, Integer ax);

}  // namespace Module1
