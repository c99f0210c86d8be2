// Menu handlers of Window1 that start commands or open windows of their own.
#include "ui/window1.h"

#include "output/output.h"
#include "ui/auxiliary/windowdownload.h"
#include "ui/auxiliary/windowhelp.h"
#include "ui/auxiliary/windowpreferences.h"
#include "ui/dialogs/entry.h"
#include "ui/groups/exerciseui.h"

// Each handler here returns false; per the header, nothing reads the result.
bool Window1::FileUndo_Action()
{
    Dialogs::undoLast();
    return false;
}

bool Window1::FileRedo_Action()
{
    Dialogs::redoLast();
    return false;
}

bool Window1::FileNew_Action()
{
    // Only when a new diagram was actually started are the exercise ended, the saved baseline
    // reset and the status line refreshed; otherwise everything stays as it was.
    if (Dialogs::newDiagram()) {
        ExerciseUi::end();
        // The empty path leaves the window with no file, as for any new diagram.
        markSaved({});
        updateStatusLine();
    }
    return false;
}

bool Window1::FilePrintPreview_Action()
{
    Output::printPreview();
    return false;
}

bool Window1::FilePrint_Action()
{
    Module1::printer();
    return false;
}

bool Window1::FileSavePlot_Action()
{
    Module1::saveplot();
    return false;
}

bool Window1::FileCheck_Action()
{
    Toolkit::showShared<WindowDownload>();
    return false;
}

bool Window1::SymmetryMirror_Action()
{
    // Each Symmetry item passes its own letter to the same element dialog.
    Dialogs::startElement('m');
    return false;
}

bool Window1::SymmetryGlide_Action()
{
    Dialogs::startElement('g');
    return false;
}

bool Window1::SymmetryRotation_Action()
{
    Dialogs::startElement('r');
    return false;
}

bool Window1::SymmetryScrew_Action()
{
    Dialogs::startElement('s');
    return false;
}

bool Window1::SymmetryInversion_Action()
{
    Dialogs::startElement('i');
    return false;
}

bool Window1::SymmetryLatticecentering_Action()
{
    Dialogs::startElement('L');
    return false;
}

bool Window1::SymmetryMonoclinic_Action()
{
    // The cell changes only when ExerciseUi::maySwitchCell allows it; true goes with the
    // monoclinic item, false with the orthorhombic one.
    if (ExerciseUi::maySwitchCell(true))
        Dialogs::switchCell(true);
    return false;
}

bool Window1::SymmetryOrthorhombic_Action()
{
    if (ExerciseUi::maySwitchCell(false))
        Dialogs::switchCell(false);
    return false;
}

bool Window1::Windowloc_Action()
{
    Dialogs::editGeneralPosition();
    return false;
}

bool Window1::Windowpref_Action()
{
    Toolkit::showShared<WindowPreferences>();
    return false;
}

bool Window1::HelpContents_Action()
{
    Toolkit::showShared<WindowHelp>();
    return false;
}
