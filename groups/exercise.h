// Exercises: a target group the student builds, whether the diagram generates it, and hints.
#pragma once

#include "groups/catalogue.h"
#include "groups/symops.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Groups {

// Counted on the elements the catalogue builds a group from (what "Space group…" loads):
// Easy, a primitive cell of mirrors, 2-fold axes and inversion centres only; Medium, a
// centring or glide planes and 2₁ axes; Hard, a centring together with glides or 2₁ axes.
enum class Difficulty { Easy = 1, Medium = 2, Hard = 3 };
Difficulty difficulty(const Entry& entry);
// "easy", "medium", "hard".
std::string difficulty_name(Difficulty d);

// The buildable entries of one difficulty, in catalogue order; the standard settings only
// unless anySetting.
std::vector<const Entry*> exercise_pool(Difficulty d, bool anySetting);
// One entry of the pool, chosen by seed alone; nullptr for an empty pool.
const Entry* random_target(Difficulty d, bool anySetting, std::uint32_t seed);

// The entry's group: every operation modulo the lattice, at the Tables' origin.
const OpList& group_of(const Entry& entry);

// A diagram file names a target by Entry::name() ("P n n n:2"); target_entry reads that
// back, and any name find_entry takes.
const Entry* target_entry(std::string_view name);

struct Exercise {
    const Entry* target = nullptr;
    bool hidden = false;  // the target's name is kept from the student until reached
    bool operator==(const Exercise&) const = default;
};
// The exercise the diagram is built for; none for a free diagram.
const std::optional<Exercise>& exercise();
void set_exercise(std::optional<Exercise> e);

// Whether a closed group is the target's at some origin identification accepts (shifts in
// eighths), in the target's cell.
bool reaches(const OpList& group, bool monoclinic, const Entry& target);

struct Hint {
    SymOp op;
    bool targetHas = true;  // the target has op and the diagram lacks it; false: the reverse
    std::string element;    // "a 2-fold axis along b", "C centring"
};
// One operation to add or take away, in the target's origin nearest the diagram's (the
// one sharing the most operations, the Tables' own first). An unwanted operation comes
// first, and it is always one the student entered; a wanted one is the one that brings
// the most operations with it. None once the operations agree.
std::optional<Hint> hint(const OpList& entered, const Entry& target);
// "the target has -x+1/2, y, -z (a 2-fold axis along b); the diagram lacks it"
std::string hint_text(const Hint& hint);

}  // namespace Groups
