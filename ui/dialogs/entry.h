// Command entry: what the Symmetry and File menu handlers do to the diagram.
#pragma once

#include "engine/module1.h"

namespace Dialogs {

// Shows (or brings to the front, unchanged) the window of the next step; nothing for None.
void show(Module1::Next next);

// Starts a command of this kind ('m', 'g', 'r', 's', 'i', 'L') and opens its first window.
void startElement(char kind);
// Switches to a monoclinic or an orthorhombic cell, asking first if operations would be lost.
void switchCell(bool monoclinic);
// Erases the diagram after the user confirms.
void newDiagram();
// Removes the last command; nothing at all for an empty list.
void undoLast();
// Opens the general-position window.
void editGeneralPosition();

}  // namespace Dialogs
