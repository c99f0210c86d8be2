// Printing the ab, bc and ca views on three pages.
#include "output/detail.h"
#include "output/export/export.h"
#include "output/output.h"
#include "output/safefile/safe_file.h"
#include "output/surface.h"

#include "render/painter_graphics.h"
#include "render/view.h"
#include "toolkit/toolkit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace Output {

QString saveSettings(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    const QSizeF size = layout.pageSize().size(QPageSize::Point);
    QJsonObject o;
    o["printer"] = printer.printerName();
    o["pdf"] = printer.outputFormat() == QPrinter::PdfFormat;
    o["file"] = printer.outputFileName();
    o["pageSize"] = layout.pageSize().key();
    o["pageWidth"] = size.width();
    o["pageHeight"] = size.height();
    o["landscape"] = layout.orientation() == QPageLayout::Landscape;
    o["margins"] = QJsonArray{margins.left(), margins.top(), margins.right(), margins.bottom()};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

bool validSettings(const QString& settings)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(settings.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject o = document.object();
    // Paper up to ten metres a side, in points; margins within it.
    constexpr double kLargest = 28000;
    const auto length = [](const QJsonValue& v, double most) {
        return v.isDouble() && v.toDouble() >= 0 && v.toDouble() <= most;
    };
    if (!length(o["pageWidth"], kLargest) || !length(o["pageHeight"], kLargest)
        || o["pageWidth"].toDouble() <= 0 || o["pageHeight"].toDouble() <= 0)
        return false;
    const QJsonArray m = o["margins"].toArray();
    if (m.size() != 4)
        return false;
    for (const QJsonValue v : m)
        if (!length(v, kLargest))
            return false;
    return o["printer"].isString() && o["file"].isString() && o["pdf"].isBool() && o["landscape"].isBool();
}

void loadSettings(QPrinter& printer, const QString& settings)
{
    const QJsonObject o = QJsonDocument::fromJson(settings.toUtf8()).object();
    if (o.isEmpty())
        return;
    if (o["pdf"].toBool()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(o["file"].toString());
    } else {
        printer.setPrinterName(o["printer"].toString());
    }
    const QSizeF size(o["pageWidth"].toDouble(), o["pageHeight"].toDouble());
    QPageSize pageSize(size, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    const QJsonArray m = o["margins"].toArray();
    const QMarginsF margins(m.at(0).toDouble(), m.at(1).toDouble(), m.at(2).toDouble(),
                            m.at(3).toDouble());
    printer.setPageLayout(QPageLayout(pageSize,
                                      o["landscape"].toBool() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait,
                                      margins, QPageLayout::Point));
}

}  // namespace Output

namespace {

// The title band is this part of the page's height.
constexpr double kTitleBandParts = 16;

// The line above each printed view, so a page out of its pile still says what it shows.
QString pageTitle(int view)
{
    return QStringLiteral("%1 \u2014 %2 view").arg(Export::titleLine(), Export::name(view));
}

void drawPages(QPainter& painter, QPagedPaintDevice& pages, const QString& stamp)
{
    using namespace Module1;
    using namespace Output::detail;
    PainterGraphics g(painter, &pages);
    const QSize window = Toolkit::mainSize();
    // The title takes a band across the top; the view keeps the page's width below it.
    const double band = std::round(g.Height() / kTitleBandParts);
    canvaswidth = static_cast<Integer>(g.Width());
    canvasheight = static_cast<Integer>(g.Height() - band);
    if (canvaswidth < canvasheight)
        canvasheight = canvasheight / 2;
    // A page smaller than the window would give a factor of 0, which stops the
    // patterned lines from advancing.
    const double ratio = std::max(static_cast<double>(canvaswidth) / std::max(window.width(), 1),
                                  static_cast<double>(canvasheight) / std::max(window.height(), 1));
    pf = std::max(1.0, std::trunc(ratio));
    g.setFontSize(outputFontSize());  // once: later pages go on with what the last left
    set_borders();
    for (Integer n = 1; n <= 3; ++n) {
        const QString title = pageTitle(static_cast<int>(n));
        const float viewFont = g.FontSize();
        g.setDrawingColor(kInk);
        g.setFontSize(static_cast<float>(band * 0.45));
        // Shrunk to the page's width when the symbol and setting make it long.
        const double room = g.Width() - static_cast<double>(xbord);
        if (const double w = g.TextWidth(title); w > room)
            g.setFontSize(static_cast<float>(g.FontSize() * room / w));
        g.DrawLabel(title, (g.Width() - g.TextWidth(title)) / 2, band / 2 + 0.3 * g.TextHeight(title, g.Width()));
        g.setFontSize(viewFont);
        painter.save();
        painter.translate(0, band);
        // Copies beyond the cell stay off the title band, as on the sheet.
        painter.setClipRect(QRectF(0, 0, static_cast<double>(canvaswidth), static_cast<double>(canvasheight)),
                            Qt::IntersectClip);
        display(g, n, istamp ? stamp : QString(), false);
        drawn(static_cast<int>(n), g, stamp);
        painter.restore();
        if (n < 3)
            g.NextPage();
    }
}

// A PDF file goes through a safe write, so a full disk leaves the previous file whole.
void printToFile(const QPrinter& setup, const QString& stamp)
{
    using Output::detail::tell;
    SafeWrite::File file(setup.outputFileName());
    if (!file.open()) {
        tell(SafeWrite::failureText(file.path(), file.error()));
        return;
    }
    QPdfWriter pdf(file.device());
    pdf.setResolution(setup.resolution());
    pdf.setPageLayout(setup.pageLayout());
    pdf.setTitle(setup.docName());
    pdf.setCreator(setup.creator());
    QPainter painter;
    if (!painter.begin(&pdf)) {
        tell(QStringLiteral("Printing failed: the PDF file could not be started."));
        return;
    }
    drawPages(painter, pdf, stamp);
    const bool ended = painter.end();
    if (!file.commit())
        tell(SafeWrite::failureText(file.path(), file.error()));
    else if (!ended)
        tell(QStringLiteral("Printing failed: the PDF file could not be finished."));
}

void printOnPrinter(QPrinter& setup, const QString& stamp)
{
    using Output::detail::tell;
    QPainter painter;
    if (!painter.begin(&setup)) {
        tell(QStringLiteral("Printing failed: the printer could not be started."));
        return;
    }
    drawPages(painter, setup, stamp);
    if (!painter.end())
        tell(QStringLiteral("Printing failed: the printer did not take the pages."));
}

}  // namespace

namespace Module1 {

void printer()
{
    using namespace Output::detail;
    QPrinter setup(QPrinter::HighResolution);  // the printer's own resolution, no limit
    const QDateTime now = QDateTime::currentDateTime();
    const Surface remembered = Surface::current();
    if (!psettings.empty())
        Output::loadSettings(setup, QString::fromStdString(psettings));
    if (!askPageSetup(setup))
        return;
    psettings = Output::saveSettings(setup).toStdString();
    if (!askPrint(setup))
        return;

    // One page as a 32-bit picture: what a printer driver that rasterises holds.
    const qint64 width = setup.width(), height = setup.height();
    if (const QString refusal = memoryRefusal(width * height * 4, width, height,
                                              QStringLiteral("Choose a lower printer resolution or a "
                                                             "smaller paper size."));
        !refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    // The same stamp as the saved pictures, with no stray colon before it.
    const QString stamp = stampText(now);
    if (setup.outputFormat() == QPrinter::PdfFormat && !setup.outputFileName().isEmpty())
        printToFile(setup, stamp);
    else
        printOnPrinter(setup, stamp);
    remembered.restore();
    Toolkit::requestRepaint();
}

}  // namespace Module1

namespace Output {

void printPreview()
{
    using namespace Module1;
    QPrinter setup(QPrinter::HighResolution);
    const detail::Surface remembered = detail::Surface::current();
    if (!psettings.empty())
        loadSettings(setup, QString::fromStdString(psettings));
    const QString stamp = detail::stampText(QDateTime::currentDateTime());
    // The preview records the pages rather than rasterising them, so no page is too large.
    detail::showPreview(setup, [&](QPrinter& pages) {
        QPainter painter;
        if (painter.begin(&pages)) {
            drawPages(painter, pages, stamp);
            painter.end();
        }
        remembered.restore();
    });
    remembered.restore();
    Toolkit::requestRepaint();
}

}  // namespace Output
