// Saving the three views as PNG files and printing them on three pages.
#pragma once

#include "render/graphics.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

namespace Module1 {
void saveplot();
void printer();
}  // namespace Module1

namespace Output {
// The three pages printing would give, shown in a preview window from which they can be
// printed; drawn by the same routine, on the page set up last.
void printPreview();
}  // namespace Output

namespace Output {

// SEAMS: the blocking dialogs and messages, answered by the user or by a test.
// The save dialog gets the file type and default name and gives the chosen path, or an
// empty string when cancelled.
using SaveDialog = std::function<QString(const QString& fileType, const QString& defaultName)>;
// The page-setup and print dialogs work on the printer and say whether the user went on.
using PrintDialog = std::function<bool(QPrinter& printer)>;
// Reports a failure to the user.
using Report = std::function<void(const QString& message)>;

void setSaveDialog(SaveDialog dialog);     // nullptr restores the real dialog
// Diagram and export files: what the dialog asks, and the chosen path or an empty string.
struct FileRequest {
    QString title;         // "Open a diagram or CIF", "Save the ab view"
    QString folder;        // where the dialog starts
    QString proposedName;  // a save dialog's file name
    QStringList nameFilters;
    bool save = false;
};
using FileDialog = std::function<QString(const FileRequest& request)>;
void setFileDialog(FileDialog dialog);     // nullptr restores the real dialog
QString askFile(const FileRequest& request);
// Tells the user of a failure, over the main window (or through the report seam).
void tell(const QString& message);
void setPageSetupDialog(PrintDialog dialog);
void setPrintDialog(PrintDialog dialog);
// The preview window gets the printer and the routine that draws the pages onto it (as
// often as it needs them).
using PreviewDialog = std::function<void(QPrinter& printer, const std::function<void(QPrinter&)>& paint)>;
void setPreviewDialog(PreviewDialog dialog);
void setReport(Report report);

// Called after each picture or page is drawn, with its context and stamp text, while the
// drawing state still describes it (tests look at both).
using Drawn = std::function<void(int view, Module1::Graphics& g, const QString& stamp)>;
void setDrawnHook(Drawn hook);

// Writes the picture as PNG through a temporary file beside path, moved into place only
// when complete. Returns an empty string, or why it failed.
QString writePng(const QImage& picture, const QString& path);

// The rows of the bands a saved picture is drawn and written in; 0 (the default) gives
// bands of about 4 MB. Tests choose thin bands, so seams cross every symbol.
void setBandRows(int rows);

// SEAM: the bytes of memory the machine has free, asked before a picture or page is drawn;
// -1 when unknown. nullptr restores the system's own answer.
using AvailableMemory = std::function<qint64()>;
void setAvailableMemory(AvailableMemory seam);
qint64 systemAvailableMemory();

// The serialised printer settings kept in psettings, and their reverse.
QString saveSettings(const QPrinter& printer);
void loadSettings(QPrinter& printer, const QString& settings);
// Whether settings is a page setup saveSettings could have written: a page of sensible
// size and margins (a settings file read from disk may hold anything).
bool validSettings(const QString& settings);

}  // namespace Output
