// An exercise on screen: starting one, the status line's report on it, hints and revealing.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace Groups {
struct Entry;
}

namespace ExerciseUi {

// Starts an exercise on an empty diagram in the target's cell, asking first when the
// diagram holds elements; false, with nothing changed, when the user cancels.
bool start(const Groups::Entry& target, bool hidden);
// Before the crystal system is switched to monoclinic (or orthorhombic): during an exercise
// whose target that cell cannot reach, asks first; false, with the menu's marks put back,
// when the user keeps the cell.
bool maySwitchCell(bool monoclinic);
// Whether the exercise running hides its target.
bool hiddenRuns();
// Before a group or a CIF is loaded (`loading` says which: "Loading Pnma"): while a hidden
// exercise runs, asks whether to end it. True to go on; the caller ends the exercise once
// the load went through.
bool mayEndHidden(const QString& loading);
// Back to a free diagram (File ▸ New, which repaints for the new diagram anyway).
void end();
// Makes a hidden target's name show.
void reveal();
// Puts a hint for the diagram as it stands on the status line, where it stays until the
// diagram changes; false when there is no exercise.
bool requestHint();

// The status line: with no exercise the group the diagram generates; during one whether it
// generates the target yet, the target's name only where it may show, and the hint.
QString statusText();

// SEAM: the seed of a random target; nullptr restores a seed from the system.
void setSeedSeam(std::function<std::uint32_t()> seam);
std::uint32_t seed();

}  // namespace ExerciseUi
