// The real Qt dialogs behind the output seams.
#include "output/detail.h"
#include "output/output.h"

#include "toolkit/toolkit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace Output {

namespace {
SaveDialog saveDialog;
PrintDialog pageSetupDialog;
PrintDialog printDialog;
PreviewDialog previewDialog;
Report report;
Drawn drawnHook;
FileDialog fileDialog;
}  // namespace

void setFileDialog(FileDialog dialog) { fileDialog = std::move(dialog); }

QString askFile(const FileRequest& request)
{
    if (fileDialog)
        return fileDialog(request);
    QFileDialog dialog(Toolkit::mainWindow(), request.title, request.folder);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.nameFilters);
    if (request.save && !request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void tell(const QString& message) { detail::tell(message); }

void setSaveDialog(SaveDialog dialog) { saveDialog = std::move(dialog); }
void setPageSetupDialog(PrintDialog dialog) { pageSetupDialog = std::move(dialog); }
void setPrintDialog(PrintDialog dialog) { printDialog = std::move(dialog); }
void setPreviewDialog(PreviewDialog dialog) { previewDialog = std::move(dialog); }
void setReport(Report r) { report = std::move(r); }
void setDrawnHook(Drawn hook) { drawnHook = std::move(hook); }

namespace detail {

QString askSaveFile(const QString& fileType, const QString& defaultName, const QString& view)
{
    if (saveDialog)
        return saveDialog(fileType, defaultName);
    // The three dialogs of one save start where the last picture went, while that folder
    // is still there, and say which view each saves.
    QString folder = QString::fromStdString(Module1::savefolder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    QFileDialog dialog(Toolkit::mainWindow(), QStringLiteral("Save the %1 view").arg(view), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setMimeTypeFilters({fileType});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool askPageSetup(QPrinter& printer)
{
    if (pageSetupDialog)
        return pageSetupDialog(printer);
    QPageSetupDialog dialog(&printer, Toolkit::mainWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool askPrint(QPrinter& printer)
{
    if (printDialog)
        return printDialog(printer);
    QPrintDialog dialog(&printer, Toolkit::mainWindow());
    return dialog.exec() == QDialog::Accepted;
}

void showPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint)
{
    if (previewDialog) {
        previewDialog(printer, paint);
        return;
    }
    QPrintPreviewDialog dialog(&printer, Toolkit::mainWindow());
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* pages) { paint(*pages); });
    dialog.exec();
}

void tell(const QString& message)
{
    if (report) {
        report(message);
        return;
    }
    QMessageBox::warning(Toolkit::mainWindow(), QStringLiteral("Orbelle"), message);
}

void drawn(int view, Module1::Graphics& g, const QString& stamp)
{
    if (drawnHook)
        drawnHook(view, g, stamp);
}

}  // namespace detail
}  // namespace Output
