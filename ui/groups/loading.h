// Naming the group on screen and loading a catalogue group as ordinary commands.
#pragma once

#include <QString>

namespace Groups {
struct Entry;
}

namespace GroupsUi {

// The status line's text for the diagram as it stands: "Pnma (No. 62), setting P b n m".
QString statusText();

// Starts a new diagram of the entry's group: asks "Start a new diagram?" when the list
// holds commands, sets the cell and its check marks, clears, and enters the entry's
// commands one by one as the dialogs would, so Undo takes them back one at a time.
// False, with nothing changed, when the user cancels or the entry cannot be built.
bool load(const Groups::Entry& entry);

}  // namespace GroupsUi
