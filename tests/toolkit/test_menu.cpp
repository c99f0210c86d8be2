// The menu bar: every item with its menu, text, access letter, shortcuts and check mark;
// lookups; handlers.
#include "toolkit/menu.h"
#include "toolkit/toolkit.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Collects the object names of a menu's actions in the menu's own order, separators included, so a
// whole menu can be checked against an expected list with a single QCOMPARE.
QStringList itemNames(const QMenu* menu)
{
    QStringList names;
    for (const QAction* action : menu->actions())
        names << action->objectName();
    return names;
}

}  // namespace

class TestMenu : public QObject {
    Q_OBJECT
private slots:
    // Clears the registered application menu after every test function, so a Menu destroyed at the
    // end of one test is not still reachable from the next; freeLookupsReadTheApplicationsMenuBar
    // expects to start with none set.
    void cleanup() { Toolkit::setAppMenu(nullptr); }

    // The bar's top-level actions carry the menu titles. Titles and object names are checked
    // separately because they do not match one for one: the "&Display" menu is named "WindowMenu".
    void menusComeInOrder()
    {
        Menu menu;
        QStringList titles, names;
        for (const QAction* action : menu.actions()) {
            titles << action->text();
            names << action->objectName();
        }
        QCOMPARE(titles, (QStringList{"&File", "&Symmetry", "&Display", "&Help"}));
        QCOMPARE(names, (QStringList{"FileMenu", "SymmetryMenu", "WindowMenu", "HelpMenu"}));
    }

    // Each row pairs a menu's object name with the full ordered list of its item names. Separators
    // appear in the lists by their own names, and "UntitledItem" occurs in both the File and
    // Display lists.
    void itemsComeInOrder_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("File") << "FileMenu"
                              << QStringList{"FileUndo", "FileRedo", "FileNew", "FileNewExercise",
                                             "FileHint", "FileReveal", "FileOpen",
                                             "FileOpenRecent", "FileSave", "FileSaveAs", "UntitledFile",
                                             "FileExport", "FileCopy", "FilePrintPreview", "FilePrint", "FileSavePlot",
                                             "UntitledItem", "FileCheck", "FileAbout", "FileQuit"};
        QTest::newRow("Symmetry") << "SymmetryMenu"
                                  << QStringList{"SymmetryMirror", "SymmetryGlide", "SymmetryRotation",
                                                 "SymmetryScrew", "SymmetryInversion",
                                                 "SymmetryLatticecentering", "UntitledMenu1",
                                                 "SymmetryMonoclinic", "SymmetryOrthorhombic",
                                                 "UntitledMenu2", "SymmetrySpacegroup"};
        QTest::newRow("Display") << "WindowMenu"
                                 << QStringList{"Windowab", "Windowbc", "Windowca", "window3",
                                                "UntitledItem", "Windowsym", "Windowequ", "Windowall", "Windowrefl", "Windowloc",
                                                "UntitledSeparator", "Windowpref"};
        QTest::newRow("Help") << "HelpMenu" << QStringList{"HelpContents"};
    }

    // Checking the lookup first makes an unknown menu name fail here with a clear message, instead
    // of passing a null pointer into itemNames.
    void itemsComeInOrder()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        Menu bar;
        QVERIFY(bar.menu(menu) != nullptr);
        QCOMPARE(itemNames(bar.menu(menu)), items);
    }

    // The shortcut column is parsed with QKeySequence::listFromString, so an empty string stands
    // for no key and "Ctrl+Y; Ctrl+," for two. Only the two lattice items and the Display view
    // toggles from Windowab to Windowrefl are checkable; Windowloc, Windowpref and
    // SymmetrySpacegroup are not.
    void itemHasItsTextShortcutAndCheckMark_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("checkable");
        // "&" marks the access letter; a second key after "; ".
        QTest::newRow("FileUndo") << "FileUndo" << "&Undo" << "Ctrl+Z" << false;
        QTest::newRow("FileRedo") << "FileRedo" << "&Redo" << "Ctrl+Shift+Z" << false;
        QTest::newRow("FileNew") << "FileNew" << "&New" << "Ctrl+N" << false;
        QTest::newRow("FileNewExercise-no-shortcut") << "FileNewExercise" << "New e&xercise…" << "" << false;
        QTest::newRow("FileHint") << "FileHint" << "Exercise &hint" << "Ctrl+H" << false;
        QTest::newRow("FileReveal-no-shortcut") << "FileReveal" << "Sho&w exercise target" << "" << false;
        QTest::newRow("FileOpen") << "FileOpen" << "&Open…" << "Ctrl+O" << false;
        QTest::newRow("FileOpenRecent-no-shortcut") << "FileOpenRecent" << "Open Recen&t" << "" << false;
        QTest::newRow("FileSave") << "FileSave" << "&Save" << "Ctrl+Shift+S" << false;
        QTest::newRow("FileSaveAs-no-shortcut") << "FileSaveAs" << "Save &As…" << "" << false;
        QTest::newRow("FileExport") << "FileExport" << "&Export…" << "Ctrl+Shift+E" << false;
        QTest::newRow("FileCopy") << "FileCopy" << "&Copy" << "Ctrl+C" << false;
        QTest::newRow("FilePrintPreview-no-shortcut") << "FilePrintPreview" << "Print Pre&view…" << "" << false;
        QTest::newRow("FilePrint") << "FilePrint" << "&Print (3 pages)" << "Ctrl+P" << false;
        QTest::newRow("FileSavePlot") << "FileSavePlot" << "Save P&lots (3 files)" << "Ctrl+S" << false;
        QTest::newRow("FileCheck") << "FileCheck" << "Check for up&dates" << "Ctrl+U" << false;
        QTest::newRow("FileAbout-no-shortcut") << "FileAbout" << "A&bout this program" << "" << false;
        QTest::newRow("FileQuit") << "FileQuit" << "&Quit" << "Ctrl+Q" << false;
        QTest::newRow("SymmetryMirror") << "SymmetryMirror" << "&Mirror" << "Ctrl+M" << false;
        QTest::newRow("SymmetryGlide") << "SymmetryGlide" << "&Glide" << "Ctrl+G" << false;
        QTest::newRow("SymmetryRotation") << "SymmetryRotation" << "&Rotation" << "Ctrl+R" << false;
        QTest::newRow("SymmetryScrew") << "SymmetryScrew" << "&Screw" << "Ctrl+T" << false;
        QTest::newRow("SymmetryInversion") << "SymmetryInversion" << "&Inversion" << "Ctrl+I" << false;
        QTest::newRow("SymmetryLatticecentering")
            << "SymmetryLatticecentering" << "&Lattice centering" << "Ctrl+L" << false;
        QTest::newRow("SymmetryMonoclinic-no-shortcut") << "SymmetryMonoclinic" << "Mo&noclinic" << "" << true;
        QTest::newRow("SymmetryOrthorhombic-no-shortcut")
            << "SymmetryOrthorhombic" << "&Orthorhombic" << "" << true;
        QTest::newRow("Windowab") << "Windowab" << "&ab plane" << "Ctrl+1" << true;
        QTest::newRow("Windowbc") << "Windowbc" << "&bc plane" << "Ctrl+2" << true;
        QTest::newRow("Windowca") << "Windowca" << "&ca plane" << "Ctrl+3" << true;
        QTest::newRow("window3") << "window3" << "all &three with key" << "Ctrl+4" << true;
        QTest::newRow("Windowsym") << "Windowsym" << "&symmetry elements" << "Ctrl+D" << true;
        QTest::newRow("Windowequ") << "Windowequ" << "&equivalent positions" << "Ctrl+E" << true;
        // Off Ctrl+A, "select all" on every desktop.
        QTest::newRow("Windowall") << "Windowall" << "a&ll symmetry elements" << "Ctrl+Shift+D" << true;
        QTest::newRow("Windowrefl") << "Windowrefl" << "reflection con&ditions" << "Ctrl+Shift+R" << true;
        QTest::newRow("SymmetrySpacegroup") << "SymmetrySpacegroup" << "S&pace group…" << "Ctrl+K" << false;
        QTest::newRow("Windowloc-no-shortcut") << "Windowloc" << "&position coordinates" << "" << false;
        QTest::newRow("Windowpref") << "Windowpref" << "P&references" << "Ctrl+Y; Ctrl+," << false;
        QTest::newRow("HelpContents") << "HelpContents" << "Orbelle &Help" << "F1" << false;
    }

    void itemHasItsTextShortcutAndCheckMark()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, shortcut);
        QFETCH(bool, checkable);
        Menu menu;
        QAction* item = menu.item(name);
        QVERIFY(item != nullptr);
        QCOMPARE(item->text(), text);
        // Comparing whole lists means the order of keys matters: for Windowpref, Ctrl+Y must come
        // first and Ctrl+, second.
        QCOMPARE(item->shortcuts(), QKeySequence::listFromString(shortcut));
        QCOMPARE(item->isCheckable(), checkable);
        // The opening steps set the marks; the menu is built without any.
        QVERIFY(!item->isChecked());
        QVERIFY(item->isEnabled());
        QVERIFY(item->isVisible());
        QVERIFY(!item->isSeparator());
    }

    // Item lookup by name reaches more than commands: separators resolve to separator actions, and
    // each menu's name resolves to the title action whose menu() is that same menu. An unknown
    // name gives nullptr rather than failing.
    void separatorsAndTitlesAreLookedUpByName()
    {
        Menu menu;
        for (const char* name : {"UntitledItem", "UntitledMenu1", "UntitledMenu2", "UntitledSeparator"}) {
            QAction* item = menu.item(QString::fromLatin1(name));
            QVERIFY2(item != nullptr && item->isSeparator(), name);
        }
        for (const char* name : {"FileMenu", "SymmetryMenu", "WindowMenu", "HelpMenu"}) {
            QAction* title = menu.item(QString::fromLatin1(name));
            QVERIFY2(title != nullptr && title->menu() == menu.menu(QString::fromLatin1(name)), name);
        }
        QCOMPARE(menu.item(QStringLiteral("NoSuchItem")), nullptr);
    }

    // QuitRole lets Qt move Quit into the platform's application menu where one exists.
    // Preferences is held at NoRole, so Qt's text-based role guess cannot move it out of the
    // Display menu.
    void quitIsThePlatformsQuitItem()
    {
        Menu menu;
        QCOMPARE(menu.item(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
        QCOMPARE(menu.item(QStringLiteral("Windowpref"))->menuRole(), QAction::NoRole);
    }

    // The free Module1 functions read whatever menu was last passed to Toolkit::setAppMenu. Before
    // any is set they return nullptr; after, each must return the very same action pointer that
    // Menu::item gives for the paired name.
    void freeLookupsReadTheApplicationsMenuBar()
    {
        QCOMPARE(Module1::Windowab(), nullptr);  // no menu bar yet
        Menu menu;
        Toolkit::setAppMenu(&menu);
        // Each entry pairs a lookup function with the item name it is expected to resolve, so one
        // loop covers all nine lookups.
        const std::pair<QAction* (*)(), const char*> lookups[] = {
            {Module1::Windowab, "Windowab"},
            {Module1::Windowbc, "Windowbc"},
            {Module1::Windowca, "Windowca"},
            {Module1::window3, "window3"},
            {Module1::Windowsym, "Windowsym"},
            {Module1::Windowequ, "Windowequ"},
            {Module1::SymmetryMonoclinic, "SymmetryMonoclinic"},
            {Module1::SymmetryOrthorhombic, "SymmetryOrthorhombic"},
            {Module1::Windowall, "Windowall"},
        };
        // Pointer equality is required, not just equal text, so a lookup that built its own action
        // would fail.
        for (const auto& [lookup, name] : lookups)
            QCOMPARE(lookup(), menu.item(QString::fromLatin1(name)));
    }

    // Qt flips a checkable item itself; the handler alone decides the mark.
    void handlerAloneMovesTheCheckMark_data()
    {
        // Chooses whether the handler toggles the mark itself or leaves it alone.
        QTest::addColumn<bool>("handlerFlips");
        QTest::newRow("handler-leaves-mark") << false;
        QTest::newRow("handler-flips-mark") << true;
    }

    // Traced for both rows: when the handler flips, the mark goes false to true on the first
    // trigger and back to false on the second; when it does not, the mark must stay false both
    // times even though the item is checkable. Either way the final check expects an unchecked
    // item.
    void handlerAloneMovesTheCheckMark()
    {
        QFETCH(bool, handlerFlips);
        Menu menu;
        QAction* item = menu.item(QStringLiteral("Windowequ"));
        int calls = 0;
        // The handler captures item and calls by reference, so it sees the current check state and
        // its call count is visible to the assertions below.
        menu.setHandler(QStringLiteral("Windowequ"), [&] {
            ++calls;
            if (handlerFlips)
                item->setChecked(!item->isChecked());
            return false;
        });
        // For a checkable action, QAction::trigger toggles the state before emitting triggered.
        // The expected state afterwards therefore depends only on handlerFlips, which shows that
        // Menu undoes Qt's own toggle.
        item->trigger();
        QCOMPARE(calls, 1);
        QCOMPARE(item->isChecked(), handlerFlips);
        item->trigger();
        QCOMPARE(calls, 2);
        QVERIFY(!item->isChecked());
    }

    // Keys and modifiers are stored as int so they fit plain test columns. Five keys, Z, S, E, D
    // and R, appear both with and without Shift and must reach different items; for example,
    // Ctrl+Z reaches FileUndo while Ctrl+Shift+Z reaches FileRedo.
    void shortcutReachesItsItem_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("name");
        // Row tags are item names, and each must be unique. Windowpref's second key therefore gets
        // its own tag, "Windowpref-comma", beside the Ctrl+Y row.
        const std::pair<int, const char*> shifted[] = {
            {Qt::Key_Z, "FileRedo"}, {Qt::Key_S, "FileSave"}, {Qt::Key_E, "FileExport"}};
        for (const auto& [key, name] : shifted)
            QTest::newRow(name) << key << int(Qt::ControlModifier | Qt::ShiftModifier) << QString::fromLatin1(name);
        const std::pair<int, const char*> rows[] = {
            {Qt::Key_Z, "FileUndo"}, {Qt::Key_N, "FileNew"}, {Qt::Key_P, "FilePrint"},
            {Qt::Key_S, "FileSavePlot"}, {Qt::Key_U, "FileCheck"}, {Qt::Key_Q, "FileQuit"},
            {Qt::Key_M, "SymmetryMirror"}, {Qt::Key_G, "SymmetryGlide"},
            {Qt::Key_R, "SymmetryRotation"}, {Qt::Key_T, "SymmetryScrew"},
            {Qt::Key_I, "SymmetryInversion"}, {Qt::Key_L, "SymmetryLatticecentering"},
            {Qt::Key_1, "Windowab"}, {Qt::Key_2, "Windowbc"}, {Qt::Key_3, "Windowca"},
            {Qt::Key_4, "window3"}, {Qt::Key_D, "Windowsym"}, {Qt::Key_E, "Windowequ"},
            {Qt::Key_Y, "Windowpref"}, {Qt::Key_K, "SymmetrySpacegroup"},
            {Qt::Key_O, "FileOpen"}, {Qt::Key_C, "FileCopy"}, {Qt::Key_H, "FileHint"},
        };
        for (const auto& [key, name] : rows)
            QTest::newRow(name) << key << int(Qt::ControlModifier) << QString::fromLatin1(name);
        QTest::newRow("Windowall") << int(Qt::Key_D) << int(Qt::ControlModifier | Qt::ShiftModifier) << "Windowall";
        QTest::newRow("Windowrefl") << int(Qt::Key_R) << int(Qt::ControlModifier | Qt::ShiftModifier) << "Windowrefl";
        QTest::newRow("Windowpref-comma") << int(Qt::Key_Comma) << int(Qt::ControlModifier) << "Windowpref";
        QTest::newRow("HelpContents") << int(Qt::Key_F1) << int(Qt::NoModifier) << "HelpContents";
    }

    // Only the shortcut: handlers run in the main window's own tests.
    void shortcutReachesItsItem()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, name);
        // The window is created before the menu so it is destroyed after it: setMenuBar hands
        // ownership of the heap-allocated Menu to the window, which deletes it.
        QMainWindow window;
        auto* menu = new Menu;
        window.setMenuBar(menu);
        // Window-context shortcuts are only delivered to the active window, so the test waits for
        // activation before sending keys; otherwise the click could go nowhere.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // One spy watches the expected item. The other watches the bar's triggered signal, which
        // QMenuBar emits for an action in any of its menus, so a second item sharing the key would
        // show up as an extra count.
        QSignalSpy chosen(menu->item(name), &QAction::triggered);
        QSignalSpy any(menu, &QMenuBar::triggered);
        // keyClick sends a press and a release to the window, so exactly one triggered signal is
        // expected from that single key combination.
        QTest::keyClick(&window, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(any.count(), 1);  // no other item answered
    }
};

QTEST_MAIN(TestMenu)
#include "test_menu.moc"
