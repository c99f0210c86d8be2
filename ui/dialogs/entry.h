// Command entry: what the Symmetry and File menu handlers do to the diagram.
#pragma once

#include "engine/module1.h"

class QWidget;

namespace Dialogs {

// Shows (or brings to the front, unchanged) the window of the next step, which from then on
// asks for the element being entered; for None and Refused no window asks any more.
void show(Module1::Next next);
// Whether window asks for the next field of the element being entered.
bool isAsking(const QWidget* window);
// The asking window closed without OK: the element goes, and what it drew with it.
void abandonElement();

// Starts a command of this kind ('m', 'g', 'r', 's', 'i', 'L') and opens its first window;
// an element still being entered is abandoned first, and its window closes.
void startElement(char kind);
// Switches to a monoclinic or an orthorhombic cell, asking first if operations would be lost.
void switchCell(bool monoclinic);
// Erases the diagram after the user confirms, and the element windows close with it;
// false when they cancel.
bool newDiagram();
// The diagram was replaced (New, a loaded group): no window asks for an element any
// more, and every element window closes without touching the new diagram.
void closeAskingWindows();
// Removes the last command, or the element being entered with its window; for an empty
// list only a beep.
void undoLast();
// Enters again the element Undo took back last; nothing when there is none.
void redoLast();
// The diagram was replaced whole (a file opened): no element is being entered any more,
// its windows close and the cell's check marks follow the new cell.
void diagramReplaced();
// Opens the general-position window.
void editGeneralPosition();

}  // namespace Dialogs
