// The program's one menu bar: File, Symmetry, Display and Help.
#pragma once

#include <QMenuBar>

#include <functional>

class QAction;
class QMenu;

// Every item name of the three menus, menu titles and separators included; the two
// separators named UntitledItem share one name, and the lookup finds the File one.
#define ORBELLE_MENU_ITEMS(X)                                                             \
    X(FileMenu) X(FileUndo) X(FileRedo) X(FileNew) X(FileOpen) X(FileOpenRecent) X(FileSave) \
    X(FileNewExercise) X(FileHint) X(FileReveal)                                          \
    X(FileSaveAs) X(UntitledFile) X(FileExport) X(FileCopy) X(FilePrintPreview) X(FilePrint) X(FileSavePlot)  \
    X(UntitledItem)                                                                       \
    X(FileCheck) X(FileAbout) X(FileQuit)                                                 \
    X(SymmetryMenu) X(SymmetryMirror) X(SymmetryGlide) X(SymmetryRotation)                \
    X(SymmetryScrew) X(SymmetryInversion) X(SymmetryLatticecentering) X(UntitledMenu1)    \
    X(SymmetryMonoclinic) X(SymmetryOrthorhombic) X(UntitledMenu2) X(SymmetrySpacegroup)  \
    X(WindowMenu) X(Windowab) X(Windowbc) X(Windowca) X(window3) X(Windowsym)             \
    X(Windowequ) X(Windowall) X(Windowrefl) X(Windowloc) X(UntitledSeparator) X(Windowpref) \
    X(HelpMenu) X(HelpContents)

class Menu : public QMenuBar {
    Q_OBJECT
public:
    explicit Menu(QWidget* parent = nullptr);

    // The item (or menu title, as its menu action) of this name; separators included.
    QAction* item(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // Runs handler when the item is chosen; check marks are left to the handler.
    void setHandler(const QString& name, std::function<bool()> handler);
};

namespace Module1 {
// The items whose check marks the program moves, from the application's menu bar.
QAction* Windowab();
QAction* Windowbc();
QAction* Windowca();
QAction* window3();
QAction* Windowsym();
QAction* Windowequ();
QAction* SymmetryMonoclinic();
QAction* SymmetryOrthorhombic();
QAction* Windowall();
}  // namespace Module1
