// Window1's Export… and Copy: the sheet or one view as PNG, SVG or PDF.
#include "ui/window1.h"

#include "output/export/export.h"
#include "output/output.h"
#include "ui/auxiliary/settings.h"
#include "ui/exportchoice.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QMimeData>
#include <QStandardPaths>

namespace ExportChoice {

namespace {
// When set, ask() returns whatever this gives and shows no dialog; an empty optional means the
// export was cancelled.
std::function<std::optional<Answer>()> seam;
}

// Passing an empty function brings the dialog back for later calls to ask().
void setSeam(std::function<std::optional<Answer>()> s) { seam = std::move(s); }

// Starts from Answer's own defaults and keeps them unless a format's suffix equals the remembered
// exportFormat text; only the format is changed, never which picture.
Answer proposed()
{
    Answer answer;
    for (const Export::Format f : {Export::Format::Pdf, Export::Format::Svg, Export::Format::Png})
        if (Export::suffix(f).toStdString() == Settings::values().exportFormat)
            answer.format = f;
    return answer;
}

std::optional<Answer> ask()
{
    // The seam is checked before any widget is made, so no dialog is built while one is set.
    if (seam)
        return seam();
    QDialog dialog(Toolkit::mainWindow());
    dialog.setWindowTitle(QStringLiteral("Export"));
    auto* what = new QComboBox(&dialog);
    // The item data becomes Answer::what: Export::kSheet for the sheet, 1 to 3 for the views in
    // the order the loop adds them.
    what->addItem(QStringLiteral("Sheet: three views, key, elements and positions"), Export::kSheet);
    for (int v = 1; v <= 3; ++v)
        what->addItem(QStringLiteral("The %1 view").arg(Export::name(v)), v);
    auto* format = new QComboBox(&dialog);
    format->addItem(QStringLiteral("PDF"), static_cast<int>(Export::Format::Pdf));
    format->addItem(QStringLiteral("SVG"), static_cast<int>(Export::Format::Svg));
    format->addItem(QStringLiteral("PNG"), static_cast<int>(Export::Format::Png));
    // Formats are stored as their enum value cast to int, so findData finds the proposed format
    // and selects it.
    format->setCurrentIndex(format->findData(static_cast<int>(proposed().format)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(QStringLiteral("&Picture:"), what);
    layout->addRow(QStringLiteral("&Format:"), format);
    layout->addRow(buttons);
    // Cancel, Escape or closing the dialog all give nullopt, and FileExport_Action then returns
    // false without asking for a file.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Answer{what->currentData().toInt(), static_cast<Export::Format>(format->currentData().toInt())};
}

}  // namespace ExportChoice

namespace {

// "Pnma-sheet.pdf", "P2_1-c-ab.svg": the group's plain symbol, safe as a file name.
QString proposedName(int what, Export::Format format)
{
    return QStringLiteral("%1-%2.%3").arg(Export::fileStem(), Export::name(what), Export::suffix(format));
}

}  // namespace

// Asks what to export, then for a file name, then writes it; returns true only when the file was
// written.
bool Window1::FileExport_Action()
{
    const std::optional<ExportChoice::Answer> answer = ExportChoice::ask();
    if (!answer)
        return false;
    // Beside the diagram's own file or CIF, else where the last export went.
    QString folder = diagramFolder();
    // Two fallbacks follow: the last export folder, then the user's Pictures folder, each used
    // only if it names an existing directory.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = Settings::values().exportFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    Output::FileRequest request;
    request.title = answer->what == Export::kSheet
                        ? QStringLiteral("Export the sheet")
                        : QStringLiteral("Export the %1 view").arg(Export::name(answer->what));
    request.folder = folder;
    request.proposedName = proposedName(answer->what, answer->format);
    request.nameFilters = {QStringLiteral("%1 (*.%2)").arg(Export::suffix(answer->format).toUpper(),
                                                           Export::suffix(answer->format))};
    request.save = true;
    QString path = Output::askFile(request);
    if (path.isEmpty())
        return false;
    // A suffix is added only when the name has none; a name ending in another suffix is kept as
    // typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + Export::suffix(answer->format);
    // The folder is remembered before writing, so it is kept even if the write fails.
    Settings::values().exportFolder = QFileInfo(path).absolutePath();
    // A view as large as a saved plot of the window, drawn the same way.
    Export::Options options;
    // With ipf 0 the factor is 0.5; otherwise ipf is the factor, so ipf 2 on an 800 by 600 window
    // gives a view of 1600 by 1200.
    options.factor = Module1::ipf == 0 ? 0.5 : static_cast<double>(Module1::ipf);
    options.viewSize = QSizeF(Toolkit::mainSize()) * options.factor;
    const QString problem = Export::write(path, answer->what, answer->format, options);
    Toolkit::requestRepaint();
    if (!problem.isEmpty()) {
        Output::tell(problem);
        return false;
    }
    // The format is remembered only after a successful write, so proposed() offers it next time.
    Settings::values().exportFormat = Export::suffix(answer->format).toStdString();
    return true;
}

// Puts the sheet on the clipboard as both an image and SVG text; a failed SVG render is not
// reported, and the function always returns true.
bool Window1::FileCopy_Action()
{
    auto* data = new QMimeData;
    data->setImageData(Export::sheetImage());
    QString error;
    data->setData(QStringLiteral("image/svg+xml"),
                  Export::render(Export::kSheet, Export::Format::Svg, {}, &error));
    QGuiApplication::clipboard()->setMimeData(data);
    Toolkit::requestRepaint();
    return true;
}
