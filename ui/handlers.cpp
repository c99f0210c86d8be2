// Menu handlers of Window1 that start commands or open windows of their own.
#include "ui/window1.h"

#include "output/output.h"

bool Window1::FileUndo_Action()
{
    return false;
}

bool Window1::FileNew_Action()
{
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
    return false;
}

bool Window1::SymmetryMirror_Action()
{
    return false;
}

bool Window1::SymmetryGlide_Action()
{
    return false;
}

bool Window1::SymmetryRotation_Action()
{
    return false;
}

bool Window1::SymmetryScrew_Action()
{
    return false;
}

bool Window1::SymmetryInversion_Action()
{
    return false;
}

bool Window1::SymmetryLatticecentering_Action()
{
    return false;
}

bool Window1::SymmetryMonoclinic_Action()
{
    return false;
}

bool Window1::SymmetryOrthorhombic_Action()
{
    return false;
}

bool Window1::Windowloc_Action()
{
    return false;
}

bool Window1::Windowpref_Action()
{
    return false;
}
