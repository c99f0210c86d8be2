// Menus are built here in one place, from one table per menu.
#include "toolkit/menu.h"

#include "toolkit/toolkit.h"

#include <QAction>
#include <QMenu>

namespace {

struct ItemSpec {
    const char* name;
    const char* text;  // "-" makes a separator
    const char* shortcut;
    bool checkable = false;
};

struct MenuSpec {
    const char* name;
    const char* text;
    std::initializer_list<ItemSpec> items;
};

// "&" marks each text's access letter (Alt+F opens File, then M picks Mirror), unique
// within its menu. Shortcuts are the design's; "; " separates a conventional second key
// added beside one where nothing clashes.
const MenuSpec kMenus[] = {
    {"FileMenu", "&File",
     {{"FileUndo", "&Undo", "Ctrl+Z"},
      {"FileRedo", "&Redo", "Ctrl+Shift+Z"},
      {"FileNew", "&New", "Ctrl+N"},
      {"FileNewExercise", "New e&xercise…", ""},
      {"FileHint", "Exercise &hint", "Ctrl+H"},
      {"FileReveal", "Sho&w exercise target", ""},
      {"FileOpen", "&Open…", "Ctrl+O"},
      {"FileOpenRecent", "Open Recen&t", ""},
      {"FileSave", "&Save", "Ctrl+Shift+S"},
      {"FileSaveAs", "Save &As…", ""},
      {"UntitledFile", "-", ""},
      {"FileExport", "&Export…", "Ctrl+Shift+E"},
      {"FileCopy", "&Copy", "Ctrl+C"},
      {"FilePrintPreview", "Print Pre&view…", ""},
      {"FilePrint", "&Print (3 pages)", "Ctrl+P"},
      {"FileSavePlot", "Save P&lots (3 files)", "Ctrl+S"},
      {"UntitledItem", "-", ""},
      {"FileCheck", "Check for up&dates", "Ctrl+U"},
      {"FileAbout", "A&bout this program", ""},
      {"FileQuit", "&Quit", "Ctrl+Q"}}},
    {"SymmetryMenu", "&Symmetry",
     {{"SymmetryMirror", "&Mirror", "Ctrl+M"},
      {"SymmetryGlide", "&Glide", "Ctrl+G"},
      {"SymmetryRotation", "&Rotation", "Ctrl+R"},
      {"SymmetryScrew", "&Screw", "Ctrl+T"},
      {"SymmetryInversion", "&Inversion", "Ctrl+I"},
      {"SymmetryLatticecentering", "&Lattice centering", "Ctrl+L"},
      {"UntitledMenu1", "-", ""},
      {"SymmetryMonoclinic", "Mo&noclinic", "", true},
      {"SymmetryOrthorhombic", "&Orthorhombic", "", true},
      {"UntitledMenu2", "-", ""},
      {"SymmetrySpacegroup", "S&pace group…", "Ctrl+K"}}},
    {"WindowMenu", "&Display",
     {{"Windowab", "&ab plane", "Ctrl+1", true},
      {"Windowbc", "&bc plane", "Ctrl+2", true},
      {"Windowca", "&ca plane", "Ctrl+3", true},
      {"window3", "all &three with key", "Ctrl+4", true},
      {"UntitledItem", "-", ""},
      {"Windowsym", "&symmetry elements", "Ctrl+D", true},
      {"Windowequ", "&equivalent positions", "Ctrl+E", true},
      // Not in the design's table: moved off Ctrl+A, which is "select all" almost
      // everywhere, to the shifted key of "symmetry elements".
      {"Windowall", "a&ll symmetry elements", "Ctrl+Shift+D", true},
      {"Windowrefl", "reflection con&ditions", "Ctrl+Shift+R", true},
      {"Windowloc", "&position coordinates", ""},
      {"UntitledSeparator", "-", ""},
      {"Windowpref", "P&references", "Ctrl+Y; Ctrl+,"}}},
    {"HelpMenu", "&Help",
     {{"HelpContents", "Orbelle &Help", "F1"}}},
};

QAction* appItem(const char* name)
{
    Menu* menu = Toolkit::appMenu();
    return menu != nullptr ? menu->item(QString::fromLatin1(name)) : nullptr;
}

}  // namespace

Menu::Menu(QWidget* parent) : QMenuBar(parent)
{
    setObjectName(QStringLiteral("Menu"));
    for (const MenuSpec& menuSpec : kMenus) {
        QMenu* menu = addMenu(QString::fromUtf8(menuSpec.text));
        menu->setObjectName(QString::fromLatin1(menuSpec.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(menuSpec.name));
        for (const ItemSpec& itemSpec : menuSpec.items) {
            const QString text = QString::fromUtf8(itemSpec.text);
            QAction* action = text == QLatin1String("-") ? menu->addSeparator()
                                                         : menu->addAction(text);
            action->setObjectName(QString::fromLatin1(itemSpec.name));
            action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(itemSpec.shortcut)));
            // The element dialogs and Preferences are not modal: the menus' keys keep
            // working while one of them is the active window.
            // Copy stays the main window's, so text fields elsewhere keep their own.
            action->setShortcutContext(action->objectName() == QLatin1String("FileCopy")
                                           ? Qt::WindowShortcut
                                           : Qt::ApplicationShortcut);
            action->setCheckable(itemSpec.checkable);
            // Only Quit is the platform's dedicated item; the rest stay where they are.
            action->setMenuRole(action->objectName() == QLatin1String("FileQuit")
                                    ? QAction::QuitRole
                                    : QAction::NoRole);
        }
        // The recent files are a submenu the main window fills.
        QAction* recent = item(QStringLiteral("FileOpenRecent"));
        if (recent != nullptr && recent->menu() == nullptr) {
            auto* list = new QMenu(menu);
            list->setObjectName(QStringLiteral("FileOpenRecentMenu"));
            recent->setMenu(list);
        }
    }
}

QAction* Menu::item(const QString& name) const
{
    return findChild<QAction*>(name);
}

QMenu* Menu::menu(const QString& name) const
{
    return findChild<QMenu*>(name);
}

void Menu::setHandler(const QString& name, std::function<bool()> handler)
{
    QAction* action = item(name);
    if (action == nullptr)
        return;
    connect(action, &QAction::triggered, this, [action, handler = std::move(handler)] {
        // Qt flips a checkable item before it reports the trigger; the handlers move
        // check marks themselves, so put the mark back first.
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        handler();
    });
}

namespace Module1 {
QAction* Windowab() { return appItem("Windowab"); }
QAction* Windowbc() { return appItem("Windowbc"); }
QAction* Windowca() { return appItem("Windowca"); }
QAction* window3() { return appItem("window3"); }
QAction* Windowsym() { return appItem("Windowsym"); }
QAction* Windowequ() { return appItem("Windowequ"); }
QAction* SymmetryMonoclinic() { return appItem("SymmetryMonoclinic"); }
QAction* SymmetryOrthorhombic() { return appItem("SymmetryOrthorhombic"); }
QAction* Windowall() { return appItem("Windowall"); }
}  // namespace Module1
