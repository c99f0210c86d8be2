// Command entry: the menu steps, the cell switch, New and Undo.
#include "ui/dialogs/entry.h"

#include "ui/dialogs/planedialogs.h"
#include "ui/dialogs/pointdialogs.h"
#include "ui/dialogs/windowlocation.h"
#include "toolkit/menu.h"
#include "toolkit/toolkit.h"

#include <QAction>
#include <QPointer>

namespace Dialogs {

namespace {

constexpr Module1::Single kMonoclinicSkew = 0.05f;

// The window that asks for the next field of the element being entered: a chain shows one
// window at a time, and only that one may abandon the element.
QPointer<QWidget> asking;

template<class W> void closeIfOpen()
{
    if (W* window = Toolkit::existing<W>())
        window->close();
}

void closeElementWindows()
{
    closeIfOpen<WindowLine>();
    closeIfOpen<WindowPlane>();
    closeIfOpen<WindowGlide>();
    closeIfOpen<WindowPoint>();
    closeIfOpen<WindowCenter>();
}

void setCell(bool monoclinic)
{
    Module1::aa = monoclinic ? kMonoclinicSkew : 0;
    Module1::clear();
    if (QAction* item = Module1::SymmetryMonoclinic())
        item->setChecked(monoclinic);
    if (QAction* item = Module1::SymmetryOrthorhombic())
        item->setChecked(!monoclinic);
    // The element being entered is gone, so its window goes too (and one asked for the
    // other cell might offer F or the axes a, b and c).
    closeAskingWindows();
}

bool userConfirms(const char* question)
{
    return Toolkit::confirmErase(question);
}

}  // namespace

void show(Module1::Next next)
{
    QWidget* window = nullptr;
    switch (next) {
    case Module1::Next::Line: window = Toolkit::showShared<WindowLine>(); break;
    case Module1::Next::Plane: window = Toolkit::showShared<WindowPlane>(); break;
    case Module1::Next::Glide: window = Toolkit::showShared<WindowGlide>(); break;
    case Module1::Next::Point: window = Toolkit::showShared<WindowPoint>(); break;
    case Module1::Next::Center: window = Toolkit::showShared<WindowCenter>(); break;
    case Module1::Next::None:
    case Module1::Next::Refused: break;
    }
    asking = window;
}

bool isAsking(const QWidget* window)
{
    return window != nullptr && asking == window;
}

void abandonElement()
{
    asking = nullptr;
    if (Module1::abandon_command())
        Toolkit::requestRepaint();
}

void startElement(char kind)
{
    // Every open element window belongs to an element that is gone or about to go; one of
    // them may be the very window the new element opens first, and must open afresh.
    closeElementWindows();
    show(Module1::start_command(kind));
}

void switchCell(bool monoclinic)
{
    // Nothing finished to lose (only the last command can be unfinished). An operation count
    // would not do: a P centring adds no operation, yet it is an entered command.
    using Module1::nc;
    if (nc == 0 || (nc == 1 && !Module1::is_complete(Module1::comm(1))))
        setCell(monoclinic);
    else if (Module1::is_monoclinic() != monoclinic
             && userConfirms("Changing the crystal system requires starting over."))
        setCell(monoclinic);
    Toolkit::requestRepaint();
}

bool newDiagram()
{
    if (!userConfirms("Start a new diagram?"))
        return false;
    Module1::clear();
    closeAskingWindows();
    Toolkit::requestRepaint();
    return true;
}

void closeAskingWindows()
{
    // Nothing asks any more, so closing a window abandons nothing of the new diagram.
    asking = nullptr;
    closeElementWindows();
}

// The beep says "nothing happened", as desktop programs beep: the first version beeped on every
// undo and stayed silent on an empty list.
void undoLast()
{
    if (Module1::nc == 0) {
        Toolkit::beep();
        return;
    }
    const bool entering = !Module1::is_complete(Module1::comm(Module1::nc));
    Module1::undo();
    if (entering) {
        asking = nullptr;
        closeElementWindows();
    }
    Toolkit::requestRepaint();
}

void diagramReplaced()
{
    asking = nullptr;
    closeElementWindows();
    if (QAction* item = Module1::SymmetryMonoclinic())
        item->setChecked(Module1::is_monoclinic());
    if (QAction* item = Module1::SymmetryOrthorhombic())
        item->setChecked(!Module1::is_monoclinic());
    Toolkit::requestRepaint();
}

void redoLast()
{
    if (Module1::redoable().empty())
        return;
    // An element being entered is abandoned, as a new element would abandon it.
    if (Module1::nc > 0 && !Module1::is_complete(Module1::comm(Module1::nc))) {
        asking = nullptr;
        closeElementWindows();
    }
    Module1::redo();
    Toolkit::requestRepaint();
}

void editGeneralPosition()
{
    Toolkit::showShared<WindowLocation>();
}

}  // namespace Dialogs
