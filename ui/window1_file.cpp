// Window1's diagram files: Open, Save, Save As, Open Recent, drops, the title and the
// question before unsaved changes are lost.
#include "ui/window1.h"

#include "cif/cif.h"
#include "output/export/export.h"
#include "output/output.h"
#include "render/allelements.h"
#include "ui/auxiliary/settings.h"
#include "ui/dialogs/entry.h"
#include "ui/groups/exerciseui.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QStandardPaths>

namespace {

// Only the file name, without its folder, for titles, messages and menu entries.
QString shown(const QString& path)
{
    return QFileInfo(path).fileName();
}

// The comparison ignores case, so "data.CIF" counts as a CIF.
bool isCif(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("cif") || suffix == QLatin1String("mmcif");
}

// Kept in memory and written with the other settings when the program ends.
void remember(const QString& path)
{
    // The path is removed before being prepended, so each file appears once, at the front; the
    // list is then cut to kMostRecent, and the file's folder becomes the one startFolder offers.
    Settings::Values& kept = Settings::values();
    const QString full = QFileInfo(path).absoluteFilePath();
    kept.recentFiles.removeAll(full);
    kept.recentFiles.prepend(full);
    while (kept.recentFiles.size() > Settings::kMostRecent)
        kept.recentFiles.removeLast();
    kept.diagramFolder = QFileInfo(full).absolutePath();
}

// Compares absolute paths, the same form remember() stores.
void forget(const QString& path)
{
    Settings::values().recentFiles.removeAll(QFileInfo(path).absoluteFilePath());
}

}  // namespace

// The saved file's folder first, then the folder of the CIF the diagram came from; empty when
// there is neither, and callers choose their own fallback.
QString Window1::diagramFolder() const
{
    if (!file_.isEmpty())
        return QFileInfo(file_).absolutePath();
    if (const std::optional<Document::Source> from = Document::source())
        return QFileInfo(from->path).absolutePath();
    return {};
}

namespace {

// The remembered diagram folder if it still exists, else the user's Documents folder.
QString startFolder()
{
    const QString folder = Settings::values().diagramFolder;
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// When set, chooseSite asks this instead of showing the list.
Window1::SiteChoice siteChoice;

// Returns the chosen entry's index into sites, or nullopt when the dialog is cancelled.
std::optional<int> chooseSite(const QStringList& sites, const QString& note)
{
    if (siteChoice)
        return siteChoice(sites);
    bool ok = false;
    QString question = QStringLiteral("Which site becomes the general position?");
    if (!note.isEmpty())
        question += QStringLiteral("\n") + note + QLatin1Char('.');
    // The list is not editable, so the chosen text is always one of the entries; indexOf returns
    // the first match.
    const QString chosen = QInputDialog::getItem(
        Toolkit::mainWindow(), QStringLiteral("Atom sites"), question, sites, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    return static_cast<int>(sites.indexOf(chosen));
}

// Skips any URL that is not a local file and returns the first one that is; empty for null data or
// no local file.
QString firstLocalFile(const QMimeData* data)
{
    if (data == nullptr)
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

}  // namespace

void Window1::setUpFiles()
{
    setAcceptDrops(true);
    // The toolkit outlives this window: a question asked after it went finds no work to keep.
    const QPointer<Window1> self(this);
    // An empty explanation means there is nothing to lose.
    Toolkit::setUnsavedExplanation([self] {
        if (!self || !self->isModified())
            return QString();
        return self->file_.isEmpty()
                   ? QStringLiteral("This diagram has not been saved.")
                   : QStringLiteral("The changes to “%1” are not saved.").arg(shown(self->file_));
    });
    // False when the window is gone or the save was cancelled or failed.
    Toolkit::setSaveAction([self] { return self && self->FileSave_Action(); });
    // The title is rebuilt on every repaint, so the modified mark follows each change.
    connect(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested, this, &Window1::updateTitle);
    // The menu is rebuilt each time it opens, so it shows the current list.
    connect(FileOpenRecent()->menu(), &QMenu::aboutToShow, this, &Window1::fillRecentMenu);
    fillRecentMenu();
}

bool Window1::isModified() const
{
    // After openCif the saved snapshot is an empty Diagram, so a diagram made from a CIF counts as
    // modified until it is saved.
    return Document::current() != saved_;
}

void Window1::markSaved(const QString& path)
{
    // Clearing file_ with an empty path leaves the recent list alone but still resets the title.
    file_ = path;
    saved_ = Document::current();
    if (!path.isEmpty())
        remember(path);
    fillRecentMenu();
    updateTitle();
}

void Window1::updateTitle()
{
    const bool modified = isModified();
    // A diagram made from a CIF is named by it while it holds what the CIF gave.
    const std::optional<Document::Source> from = file_.isEmpty() ? Document::source() : std::nullopt;
    QString name = file_.isEmpty() ? QStringLiteral("Untitled") : shown(file_);
    if (from)
        name = from->site.isEmpty() ? shown(from->path)
                                    : QStringLiteral("%1, site %2").arg(shown(from->path), from->site);
    QString title;
    // An untitled diagram with no changes shows only "Orbelle"; a modified one made from a CIF
    // shows, for example, "x.cif, site Fe1 * — Orbelle".
    if (file_.isEmpty() && !modified)
        title = QStringLiteral("Orbelle");
    else
        title = QStringLiteral("%1%2 — Orbelle").arg(name, modified ? QStringLiteral(" *") : QString());
    // The title is set only when it differs.
    if (windowTitle() != title)
        setWindowTitle(title);
}

QStringList Window1::recentFiles()
{
    return Settings::values().recentFiles;
}

void Window1::fillRecentMenu()
{
    QMenu* list = FileOpenRecent()->menu();
    list->clear();
    const QStringList recent = recentFiles();
    for (const QString& path : recent) {
        QAction* entry = list->addAction(shown(path));
        entry->setToolTip(path);
        entry->setData(path);
        // Each entry keeps its own copy of the path and is removed only when opening fails and the
        // file no longer exists; a declined discard or bad content leaves it listed.
        connect(entry, &QAction::triggered, this, [this, path] {
            if (!openFile(path) && !QFileInfo::exists(path)) {
                forget(path);
                fillRecentMenu();
            }
        });
    }
    FileOpenRecent()->setEnabled(!recent.isEmpty());
}

// After a load, the menu check marks are made to match the engine's switches.
void Window1::syncSwitches()
{
    Windowsym()->setChecked(Module1::sym != 0);
    Windowequ()->setChecked(Module1::eqpos != 0);
    Windowall()->setChecked(Module1::allelements != 0);
}

bool Window1::confirmDiscard(const QString& question)
{
    // True when there is nothing unsaved or the user chose Discard.
    return !isModified() || Toolkit::confirmLoss(question, QStringLiteral("Discard"));
}

bool Window1::openArgument(const QByteArray& name)
{
    // As orbelle-render decodes it: bytes that do not come back from their text would
    // name another file, or none.
    const QString path = QFile::decodeName(name);
    // Opens only names whose bytes survive decoding and encoding again unchanged.
    if (QFile::encodeName(path) == name)
        return openFile(path);
    Output::tell(QStringLiteral("Could not open “%1”: its name is not valid text in this "
                                "system's encoding, so no file can be opened by it.")
                     .arg(QFileInfo(path).fileName()));
    return false;
}

bool Window1::openFile(const QString& path)
{
    // The question comes first, so declining leaves both the diagram and the CIF branch untouched.
    if (!confirmDiscard(QStringLiteral("Open “%1”?").arg(shown(path))))
        return false;
    if (isCif(path))
        return openCif(path);
    const QString problem = Document::open(path);
    if (!problem.isEmpty()) {
        Output::tell(problem);
        return false;
    }
    // Only after a successful load are the dialogs told, the switches synced and the diagram
    // marked as saved under this path.
    Dialogs::diagramReplaced();
    syncSwitches();
    markSaved(path);
    return true;
}

bool Window1::saveTo(const QString& path)
{
    const QString problem = Document::save(path);
    if (!problem.isEmpty()) {
        Output::tell(problem);
        return false;
    }
    markSaved(path);
    return true;
}

bool Window1::FileOpen_Action()
{
    Output::FileRequest request;
    request.title = QStringLiteral("Open a diagram or CIF");
    request.folder = startFolder();
    request.nameFilters = {QStringLiteral("Diagrams and CIF files (*.orbelle *.cif *.mmcif)"),
                           QStringLiteral("Orbelle diagrams (*.orbelle)"),
                           QStringLiteral("CIF files (*.cif *.mmcif)"),
                           QStringLiteral("All files (*)")};
    const QString path = Output::askFile(request);
    return !path.isEmpty() && openFile(path);
}

bool Window1::FileSave_Action()
{
    // An untitled diagram goes through Save As, which asks for a name.
    if (file_.isEmpty())
        return FileSaveAs_Action();
    return saveTo(file_);
}

bool Window1::FileSaveAs_Action()
{
    Output::FileRequest request;
    request.title = QStringLiteral("Save the diagram");
    // The proposed name is the current file's name, else one built from the group for a CIF
    // diagram, else a generic name.
    request.folder = diagramFolder().isEmpty() ? startFolder() : diagramFolder();
    if (!file_.isEmpty())
        request.proposedName = shown(file_);
    else if (Document::source())
        request.proposedName = Export::fileStem() + QStringLiteral(".orbelle");
    else
        request.proposedName = QStringLiteral("diagram.orbelle");
    request.nameFilters = {QStringLiteral("Orbelle diagrams (*.orbelle)")};
    request.save = true;
    QString path = Output::askFile(request);
    if (path.isEmpty())
        return false;
    // Adds ".orbelle" only when the name has no suffix at all.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".orbelle");
    return saveTo(path);
}

void Window1::dragEnterEvent(QDragEnterEvent* event)
{
    // The drag is accepted only if it carries a local file; otherwise it is ignored.
    if (!firstLocalFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Window1::dropEvent(QDropEvent* event)
{
    const QString path = firstLocalFile(event->mimeData());
    if (path.isEmpty())
        return;
    // Only the first local file is opened, even when several are dropped.
    event->acceptProposedAction();
    openFile(path);
}

void Window1::setSiteChoice(SiteChoice choice)
{
    siteChoice = std::move(choice);
}

// A CIF gives a group and a place, not a diagram file: the window stays untitled, with
// changes to save.
bool Window1::openCif(const QString& path)
{
    const auto refuse = [&](const std::string& problem) {
        Output::tell(QStringLiteral("Could not open “%1”: %2.")
                         .arg(shown(path), QString::fromStdString(problem)));
        return false;
    };
    // A running hidden exercise must be allowed to end before anything is read; it is ended only
    // after the load succeeds.
    const bool endsExercise = ExerciseUi::hiddenRuns();
    if (endsExercise && !ExerciseUi::mayEndHidden(QStringLiteral("Opening a CIF")))
        return false;
    Cif::Structure structure;
    const std::string problem = Cif::read(QFile::encodeName(path).toStdString(), structure);
    if (!problem.empty())
        return refuse(problem);
    // -1 means the file has no sites, and Cif::load is given -1.
    int site = -1;
    if (!structure.sites.empty()) {
        const auto triple = [](double x, double y, double z) {
            return QStringLiteral("(%1, %2, %3)").arg(x, 0, 'f', 4).arg(y, 0, 'f', 4).arg(z, 0, 'f', 4);
        };
        // A site moved to Orbelle's origin is shown where it is drawn and where the file has it.
        QStringList sites;
        for (const Cif::Site& s : structure.sites)
            sites << QString::fromStdString(s.label) + QStringLiteral("  ") + triple(s.x, s.y, s.z)
                         + (structure.moved() ? QStringLiteral(", in the file ") + triple(s.fileX, s.fileY, s.fileZ)
                                              : QString());
        const std::optional<int> chosen = chooseSite(sites, QString::fromStdString(structure.movedNote()));
        // A cancelled choice or a missing index stops the load, leaving the diagram unchanged.
        if (!chosen || *chosen < 0)
            return false;
        site = *chosen;
    }
    const std::string error = Cif::load(structure, site);
    if (!error.empty())
        return refuse(error);
    if (endsExercise)
        ExerciseUi::end();
    Dialogs::diagramReplaced();
    syncSwitches();
    file_.clear();
    saved_ = Document::Diagram{};
    // The source is recorded after clearing file_, so updateTitle names the window by the CIF and,
    // when one was chosen, by its site label.
    Document::setSource({QFileInfo(path).absoluteFilePath(),
                         site >= 0 ? QString::fromStdString(structure.sites[static_cast<std::size_t>(site)].label)
                                   : QString()});
    // Puts the CIF in the recent list and makes its folder the one the open and save dialogs start
    // in.
    remember(path);
    fillRecentMenu();
    updateTitle();
    return true;
}
