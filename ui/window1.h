// Window1: the main window with its four view canvases, menu handlers and display modes.
#pragma once

#include "output/document/document.h"
#include "toolkit/menu.h"
#include "toolkit/toolkit.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

namespace Module1 {
class Graphics;
}

class Window1 : public QMainWindow {
    Q_OBJECT
public:
    // Takes the application's menu bar as its own.
    explicit Window1(Menu* menu);

    // The opening handler of the application: start-up values and check marks, an
    // empty diagram, a repaint, and last the introduction window.
    void Event_Opening();
    void Event_Resized();
    void Event_Closing();
    // Repaints every visible canvas.
    void Refresh();

    Toolkit::Canvas* Canvas1() const { return canvases_[0]; }
    Toolkit::Canvas* Canvas2() const { return canvases_[1]; }
    Toolkit::Canvas* Canvas3() const { return canvases_[2]; }
    Toolkit::Canvas* Canvas4() const { return canvases_[3]; }
    Menu* menu() const { return menu_; }

    // One accessor per menu item name, reading this window's menu bar.
#define ORBELLE_ITEM_ACCESSOR(name) QAction* name() const { return menu_->item(QStringLiteral(#name)); }
    ORBELLE_MENU_ITEMS(ORBELLE_ITEM_ACCESSOR)
#undef ORBELLE_ITEM_ACCESSOR

    void Canvas1_Paint(Module1::Graphics& g);
    void Canvas2_Paint(Module1::Graphics& g);
    void Canvas3_Paint(Module1::Graphics& g);
    void Canvas4_Paint(Module1::Graphics& g);
    // Whether the views keep their accessible descriptions up to date: while a screen
    // reader listens, or when asked (tests, tools that read the canvases).
    static bool describesViews();
    static void setDescribesViews(bool on);

    // MENU HANDLERS: the result tells whether the command was handled; nothing reads it.
    bool FileUndo_Action();
    bool FileRedo_Action();
    bool FileNew_Action();
    bool FileOpen_Action();
    bool FileSave_Action();
    bool FileSaveAs_Action();
    bool FileExport_Action();
    bool FileCopy_Action();
    bool FilePrintPreview_Action();
    bool FilePrint_Action();
    bool FileSavePlot_Action();
    bool FileCheck_Action();
    bool FileAbout_Action();
    bool FileQuit_Action();
    bool SymmetryMirror_Action();
    bool SymmetryGlide_Action();
    bool SymmetryRotation_Action();
    bool SymmetryScrew_Action();
    bool SymmetryInversion_Action();
    bool SymmetryLatticecentering_Action();
    bool SymmetryMonoclinic_Action();
    bool SymmetryOrthorhombic_Action();
    bool Windowab_Action();
    bool Windowbc_Action();
    bool Windowca_Action();
    bool Window3_Action();
    bool Windowsym_Action();
    bool Windowequ_Action();
    bool Windowloc_Action();
    bool Windowpref_Action();
    bool SymmetrySpacegroup_Action();
    bool Windowall_Action();
    bool HelpContents_Action();
    bool FileNewExercise_Action();
    bool FileHint_Action();
    bool FileReveal_Action();

    // DIAGRAM FILES
    // Opens a diagram file (or a CIF, by its suffix) once confirmDiscard() lets it; false,
    // with the diagram as it was, when refused or cancelled. Refusals are told the user.
    bool openFile(const QString& path);
    // Opens the file a command-line argument names, its bytes decoded as the file system
    // encodes names; bytes that are no such name are told the user, and nothing opens.
    bool openArgument(const QByteArray& name);
    // Writes the diagram to path, which becomes the window's file; false when it failed.
    bool saveTo(const QString& path);
    // The file the diagram was last opened from or saved to; empty for a new diagram.
    QString fileName() const { return file_; }
    // Whether the diagram differs from the one last opened, saved or started afresh.
    bool isModified() const;
    // Before an action that would lose unsaved changes: asks, offering to save them.
    // True to go on; true at once when nothing is unsaved.
    bool confirmDiscard(const QString& question);
    // The folder of the diagram's file, or of the CIF it was made from; empty for neither.
    QString diagramFolder() const;
    // Most recent first, as the Open Recent menu lists them.
    static QStringList recentFiles();
    // The list a CIF's atom sites are offered in: the index chosen, or none when the user
    // cancels. nullptr restores the real list.
    using SiteChoice = std::function<std::optional<int>(const QStringList& sites)>;
    static void setSiteChoice(SiteChoice choice);

    // The line under the views that names the group the elements generate.
    QLabel* StatusLine() const { return statusLine_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showSinglePlane(QAction* item, Toolkit::Canvas* canvas);
    // Gives the canvas area this size at once, shown or not.
    void setAreaSize(const QSize& size);
    void paintView(Module1::Graphics& g, Module1::Integer view);
    QSize area() const;
    void addStatusLine();
    void updateStatusLine();
    void setUpFiles();
    void markSaved(const QString& path);
    void updateTitle();
    void fillRecentMenu();
    void syncSwitches();
    bool openCif(const QString& path);
    void exerciseStarted();
    void updateExerciseItems();

    Menu* menu_;
    QWidget* area_;
    Toolkit::Canvas* canvases_[4] = {};
    QLabel* statusLine_ = nullptr;
    QString file_;
    Document::Diagram saved_;
};

namespace Orbelle {
// Program start without the event loop: the kept settings (Settings::load), the menu
// bar, Window1 hidden, then its opening handler. main() runs the event loop after it;
// tests call it for a fresh start-up.
std::unique_ptr<Window1> start();
}  // namespace Orbelle
