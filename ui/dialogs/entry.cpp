// Command entry: the menu steps, the cell switch, New and Undo.
#include "ui/dialogs/entry.h"

#include "ui/dialogs/planedialogs.h"
#include "ui/dialogs/pointdialogs.h"
#include "ui/dialogs/windowlocation.h"
#include "ui/menu.h"
#include "ui/toolkit.h"

#include <QAction>

namespace Dialogs {

namespace {

constexpr Module1::Single kMonoclinicSkew = 0.05f;

template<class W> void closeIfOpen()
{
    if (W* window = Toolkit::existing<W>())
        window->close();
}

void setCell(bool monoclinic)
{
    const bool changes = Module1::is_monoclinic() != monoclinic;
    Module1::aa = monoclinic ? kMonoclinicSkew : 0;
    Module1::clear();
    if (QAction* item = Module1::SymmetryMonoclinic())
        item->setChecked(monoclinic);
    if (QAction* item = Module1::SymmetryOrthorhombic())
        item->setChecked(!monoclinic);
    // An open chain was asked for the other cell (a centering window may still offer F,
    // an axis window a, b and c); its command is gone, so its window goes too.
    if (!changes)
        return;
    closeIfOpen<WindowLine>();
    closeIfOpen<WindowPlane>();
    closeIfOpen<WindowGlide>();
    closeIfOpen<WindowPoint>();
    closeIfOpen<WindowCenter>();
}

bool userConfirms(const char* question)
{
    return Module1::choice(question, "", "Erase", "", "Cancel") == 1;
}

}  // namespace

void show(Module1::Next next)
{
    switch (next) {
    case Module1::Next::Line: Toolkit::showShared<WindowLine>(); break;
    case Module1::Next::Plane: Toolkit::showShared<WindowPlane>(); break;
    case Module1::Next::Glide: Toolkit::showShared<WindowGlide>(); break;
    case Module1::Next::Point: Toolkit::showShared<WindowPoint>(); break;
    case Module1::Next::Center: Toolkit::showShared<WindowCenter>(); break;
    case Module1::Next::None: break;
    }
}

void startElement(char kind)
{
    show(Module1::start_command(kind));
}

void switchCell(bool monoclinic)
{
    if (Module1::nsym == 1)
        setCell(monoclinic);
    else if (Module1::is_monoclinic() != monoclinic
             && userConfirms("Changing lattice types requires starting over."))
        setCell(monoclinic);
    Toolkit::requestRepaint();
}

void newDiagram()
{
    if (!userConfirms("Start a new diagram?"))
        return;
    Module1::clear();
    Toolkit::requestRepaint();
}

void undoLast()
{
    if (Module1::nc == 0)
        return;
    Toolkit::beep();
    Module1::undo();
    Toolkit::requestRepaint();
}

void editGeneralPosition()
{
    Toolkit::showShared<WindowLocation>();
}

}  // namespace Dialogs
