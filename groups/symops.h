// Symmetry operations for the group routines: the engine's exact operations and closure,
// origin shifts, and the Tables' triplets.
#pragma once

#include "engine/symops.h"

#include <string>
#include <vector>

namespace Groups {

using Symmetry::DEN;
using Symmetry::Vec3;
using Symmetry::SymOp;
using Symmetry::make_op;
using Symmetry::OpList;
using Symmetry::close_group;
using Symmetry::too_large;
using Symmetry::centring_vectors;
using Symmetry::table_op;
using Symmetry::table_ops;
using Symmetry::current_group;
using Symmetry::centring_letter;
using Symmetry::describe;

OpList shifted(const OpList& group, const Vec3& shift);

// One operation for each coset of the group's centring translations, as the Tables list
// the coordinates after "(0,0,0)+ (1/2,1/2,0)+": the rotation parts in their order (1, 2
// along c, b, a, then -1 and the planes normal to c, b, a), each with its least translation.
OpList coset_representatives(const OpList& group);

// "-x+1/2,y,z+1/4", the International Tables' way of writing an operation; given whole
// cells, the operation moved by that lattice translation ("-x+3/2,y,z+1/4").
std::string triplet(const SymOp& op, const Vec3& cells = {0, 0, 0});

}  // namespace Groups
