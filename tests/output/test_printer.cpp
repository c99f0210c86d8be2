// Printing: page sizes, the scale factor, three pages, remembered settings, cancelling.
#include "output/output.h"
#include "output/safefile/safe_file.h"
#include "output_fixture.h"
#include "poppler.h"
#include "small_disk.h"
#include "output/surface.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace Module1;

namespace {

// One record per drawn view, filled by the drawn hook set in init: the view number, then
// canvaswidth, canvasheight, xbord, ybord, pf and the font size as they stood while that view was
// drawn, plus the stamp text and, only when istamp was on, its box measured with the printer's
// metrics.
struct Page {
    int view;
    Integer width, height, xbord, ybord;
    double pf;
    float fontSize;
    QString stamp;
    std::optional<QRectF> stampBox;
};

// A PDF page of exactly width x height printer pixels at 300 dpi, without margins.
void usePage(QPrinter& printer, const QString& file, int width, int height)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(300);
    // The longer side decides the orientation, while the size below is always given
    // portrait-first, so 3000 x 2400 becomes a portrait size of 576 x 720 points turned to
    // landscape.
    const bool landscape = width > height;
    // Printer pixels at 300 dpi converted to points at 72 per inch: 2400 * 72 / 300 = 576 and 3000
    // * 72 / 300 = 720.
    const QSizeF portraitPoints(std::min(width, height) * 72.0 / 300, std::max(width, height) * 72.0 / 300);
    // ExactMatch keeps the custom size rather than letting it snap to a near standard paper, and
    // zero margins make the painted area the whole page.
    printer.setPageLayout(QPageLayout(QPageSize(portraitPoints, QPageSize::Point, QString(),
                                                QPageSize::ExactMatch),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
}

// Counts page objects in the raw bytes; the [^s] after "/Page" keeps the "/Pages" tree node out of
// the count, and an unreadable file gives -1 so any comparison with 3 fails.
int pdfPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    return int(QString::fromLatin1(data).count(QRegularExpression(R"(/Type\s*/Page[^s])")));
}

}  // namespace

class TestPrinter : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pages_data();
    void pages();
    void secondPrintOffersFirstSettings();
    void cancelPageSetupChangesNothing();
    void cancelPrintKeepsPageSetup();
    void failedPrinterReported();
    void fullDiskKeepsThePreviousPdf_data();
    void fullDiskKeepsThePreviousPdf();
    void pageTooLargeForMemoryRefused();
    void previewShowsThePrintedPages();
    void previewWindowOverTheMainWindow();
    void titleLineAboveEachView_data();
    void titleLineAboveEachView();

private:
    // Filled by the drawn hook and cleared before each test, so it holds only the pages drawn by
    // the running test.
    QList<Page> pages_;
    // One folder for the whole test object; each test writes under its own file name so none reads
    // another's PDF.
    QTemporaryDir dir_;
};

void TestPrinter::init()
{
    pages_.clear();
    // Remembered printer settings are dropped so each test starts as a first print;
    // secondPrintOffersFirstSettings relies on this.
    psettings.clear();
    Output::setDrawnHook([this](int view, Graphics& g, const QString& stamp) {
        pages_ << Page{view, canvaswidth, canvasheight, xbord, ybord, pf, g.FontSize(), stamp,
                       istamp ? stampBox(g, view, stamp) : std::nullopt};
    });
    // By default any report fails the test; tests that expect a report replace this with a list
    // they check.
    Output::setReport([](const QString& message) { QFAIL(qPrintable(message)); });
}

void TestPrinter::cleanup()
{
    // Every seam goes back to null after each test so no test inherits another's dialogs, memory
    // figure or room limit.
    Output::setDrawnHook(nullptr);
    Output::setReport(nullptr);
    Output::setPageSetupDialog(nullptr);
    Output::setPrintDialog(nullptr);
    Output::setPreviewDialog(nullptr);
    Output::setAvailableMemory(nullptr);
    SafeWrite::setRoomSeam(-1);
}

void TestPrinter::pages_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<double>("factor");
    // The borders are a tenth of the view, cut to whole pixels: 2250 / 10 = 225, 1406 / 10 = 140.6
    // gives 140, and 211 / 10 gives 21.
    QTest::addColumn<QSize>("margins");
    // The font is the view's height over 20, rounded, plus twice the factor: portrait 1406 / 20 =
    // 70.3 gives 70, plus 6; smaller-than-window 211 / 20 = 10.55 gives 11, plus 2.
    QTest::addColumn<float>("fontSize");
    // The title takes the top sixteenth of the page; the view the page's width below it.
    // Landscape 3000 x 2400: a band of 150, the view 3000 x 2250; 3000/800 = 2250/600 =
    // 3.75, font 2250/20 rounded + 3 x 2.
    QTest::newRow("landscape") << QSize(3000, 2400) << QSize(3000, 2250) << 3.0 << QSize(300, 225)
                               << float(113 + 3 * 2);
    // Portrait: a band of 188, the view takes half of the 2812 below it; 2400/800 = 3,
    // 1406/600 = 2.34.
    QTest::newRow("portrait") << QSize(2400, 3000) << QSize(2400, 1406) << 3.0 << QSize(240, 140)
                              << float(70 + 3 * 2);
    // Smaller than the window both ways: the factor is kept at 1 so lines still advance.
    QTest::newRow("smaller-than-window") << QSize(300, 225) << QSize(300, 211) << 1.0
                                         << QSize(30, 21) << float(11 + 2);
}

void TestPrinter::pages()
{
    QFETCH(QSize, page);
    QFETCH(QSize, area);
    QFETCH(double, factor);
    QFETCH(QSize, margins);
    QFETCH(float, fontSize);
    StandInWindow window(800, 600);
    // Turned on so the hook measures each page's stamp box.
    istamp = true;
    // A glide gives the views something to draw; an empty result from apply_command means the
    // command was taken.
    QVERIFY(apply_command("g213").empty());
    // Named after the data row so the rows' PDFs stay apart.
    const QString pdf = dir_.filePath(QString("%1.pdf").arg(QTest::currentDataTag()));
    // Both dialogs are replaced by lambdas, so no window opens; page setup fixes the page size and
    // accepting both lets printing go on.
    Output::setPageSetupDialog([&](QPrinter& p) { usePage(p, pdf, page.width(), page.height()); return true; });
    Output::setPrintDialog([](QPrinter&) { return true; });
    QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);

    // The stamp is taken at some moment during printing, so the times on either side bound it and
    // the text must match one of them.
    const QDateTime before = QDateTime::currentDateTime();
    printer();
    const QDateTime after = QDateTime::currentDateTime();

    // One page per view, in the order 1, 2, 3.
    QCOMPARE(pages_.size(), 3);
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(pages_[n].view, n + 1);
        QCOMPARE(QSize(int(pages_[n].width), int(pages_[n].height)), area);
        QCOMPARE(pages_[n].pf, factor);
        QCOMPARE(QSize(int(pages_[n].xbord), int(pages_[n].ybord)), margins);
        // Set once on the first page; the stamp's halving is undone on each.
        QCOMPARE(pages_[n].fontSize, fontSize);
        // The date and time alone, as on saved pictures: no stray ":" before it, no
        // space after it.
        QVERIFY2(pages_[n].stamp == Output::detail::stampText(before)
                     || pages_[n].stamp == Output::detail::stampText(after),
                 qPrintable(pages_[n].stamp));
        QVERIFY(!pages_[n].stamp.startsWith(':'));
        // Measured by the printer's own metrics, the stamp lies wholly in the printed area.
        QVERIFY(pages_[n].stampBox.has_value());
        QVERIFY2(QRectF(QPointF(0, 0), QSizeF(area)).contains(*pages_[n].stampBox),
                 qPrintable(boxText(*pages_[n].stampBox)));
    }
    QCOMPARE(pdfPages(pdf), 3);
    // After printing, the screen's values return: a 400 x 300 canvas, borders of 40 and 30, factor
    // 1.
    QCOMPARE(canvaswidth, 400);
    QCOMPARE(canvasheight, 300);
    QCOMPARE(xbord, 40);
    QCOMPARE(ybord, 30);
    QCOMPARE(pf, 1.0);
    // Printing asks the screen to repaint at least once, so the restored values are drawn again.
    QVERIFY(repaints.count() >= 1);
}

// The preview draws, on the page set up last, the very pages Print draws: each view at
// the same size, margins, factor and font, and the screen's state comes back after.
void TestPrinter::previewShowsThePrintedPages()
{
    StandInWindow window(800, 600);
    istamp = true;
    QVERIFY(apply_command("g213").empty());
    QVERIFY(apply_command("s1011").empty());
    const QString printed = dir_.filePath("printed.pdf");
    Output::setPageSetupDialog([&](QPrinter& p) { usePage(p, printed, 3000, 2400); return true; });
    Output::setPrintDialog([](QPrinter&) { return true; });
    printer();
    // A copy of the three printed pages, the reference every preview page is checked against.
    const QList<Page> print = pages_;
    QCOMPARE(print.size(), 3);

    pages_.clear();
    int paints = 0;
    QPageLayout offered;
    // The preview seam gets the printer carrying the remembered layout and a paint callback that
    // may be called more than once.
    Output::setPreviewDialog([&](QPrinter& p, const std::function<void(QPrinter&)>& paint) {
        offered = p.pageLayout();
        // Drawn again as the preview asks, e.g. after a zoom; onto a file here.
        for (const char* name : {"preview1.pdf", "preview2.pdf"}) {
            QPrinter pages(QPrinter::HighResolution);
            usePage(pages, dir_.filePath(name), 3000, 2400);
            paint(pages);
            ++paints;
            // The canvas is back at screen size after each paint, so a later paint starts from the
            // same state.
            QCOMPARE(canvaswidth, 400);
        }
    });
    QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
    Output::printPreview();
    QCOMPARE(paints, 2);
    // Landscape because the preview is offered the 3000 x 2400 layout chosen during the print
    // above.
    QCOMPARE(offered.orientation(), QPageLayout::Landscape);
    // Two paints of three views each.
    QCOMPARE(pages_.size(), 6);
    for (int n = 0; n < 6; ++n) {
        const Page& p = pages_[n];
        // Page n of the preview is view n % 3 + 1, matched with the printed page of the same view.
        const Page& q = print[n % 3];
        QCOMPARE(p.view, q.view);
        QCOMPARE(QSize(int(p.width), int(p.height)), QSize(int(q.width), int(q.height)));
        QCOMPARE(QSize(int(p.xbord), int(p.ybord)), QSize(int(q.xbord), int(q.ybord)));
        QCOMPARE(p.pf, q.pf);
        QCOMPARE(p.fontSize, q.fontSize);
    }
    QCOMPARE(pdfPages(dir_.filePath("preview1.pdf")), 3);
    QCOMPARE(canvaswidth, 400);
    QCOMPARE(canvasheight, 300);
    QCOMPARE(pf, 1.0);
    QVERIFY(repaints.count() >= 1);
}

// The real preview window opens over the main window and draws the pages; closed, it
// leaves everything as it was.
void TestPrinter::previewWindowOverTheMainWindow()
{
    StandInWindow window(800, 600);
    QVERIFY(apply_command("m10").empty());
    QPointer<QPrintPreviewDialog> seen;
    QWidget* parent = nullptr;
    // Checks every 10 ms for the modal preview and rejects it only once pages have been drawn, so
    // the drawing is seen before it closes.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr || pages_.isEmpty())
            return;
        poll.stop();
        seen = preview;
        parent = preview->parentWidget();
        preview->reject();
    });
    poll.start(10);
    // A ten-second safety net closes any modal window, so a preview that never appears or never
    // draws cannot hang the run.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    guard.start(10000);
    Output::printPreview();
    // The guard still running shows the poll closed the preview, not the timeout.
    QVERIFY(guard.isActive());
    QVERIFY(seen.isNull());  // gone with its run
    // The preview's parent is the main window, which places it over that window.
    QCOMPARE(parent, Toolkit::mainWindow());
    // At least three, since the preview may paint its pages more than once.
    QVERIFY(pages_.size() >= 3);
    QCOMPARE(pages_[0].view, 1);
    QCOMPARE(canvaswidth, 400);
    QCOMPARE(pf, 1.0);
}

void TestPrinter::secondPrintOffersFirstSettings()
{
    StandInWindow window(800, 600);
    const QString pdf = dir_.filePath("first.pdf");
    Output::setPageSetupDialog([&](QPrinter& p) { usePage(p, pdf, 3000, 2400); return true; });
    Output::setPrintDialog([](QPrinter&) { return true; });
    printer();
    // A completed print leaves its page settings remembered.
    QVERIFY(!psettings.empty());

    QPageLayout offered;
    QString offeredFile;
    // The second setup dialog records what it is offered, then cancels so nothing more is printed.
    Output::setPageSetupDialog([&](QPrinter& p) {
        offered = p.pageLayout();
        offeredFile = p.outputFileName();
        return false;
    });
    printer();
    QCOMPARE(offered.orientation(), QPageLayout::Landscape);
    const QSizeF points = offered.pageSize().size(QPageSize::Point);
    // The size comes back portrait-first as 576 x 720 points, with landscape kept as the
    // orientation.
    QCOMPARE(qRound(points.width()), qRound(2400 * 72.0 / 300));
    QCOMPARE(qRound(points.height()), qRound(3000 * 72.0 / 300));
    QCOMPARE(offeredFile, pdf);
}

void TestPrinter::cancelPageSetupChangesNothing()
{
    StandInWindow window(800, 600);
    bool printAsked = false;
    Output::setPageSetupDialog([](QPrinter&) { return false; });
    Output::setPrintDialog([&](QPrinter&) { printAsked = true; return true; });
    printer();
    // Cancelling page setup stops before the print dialog and remembers nothing.
    QVERIFY(!printAsked);
    QVERIFY(psettings.empty());
    QVERIFY(pages_.isEmpty());
    QCOMPARE(canvaswidth, 400);
    QCOMPARE(pf, 1.0);
}

void TestPrinter::cancelPrintKeepsPageSetup()
{
    StandInWindow window(800, 600);
    const QString pdf = dir_.filePath("cancelled.pdf");
    Output::setPageSetupDialog([&](QPrinter& p) { usePage(p, pdf, 2400, 3000); return true; });
    Output::setPrintDialog([](QPrinter&) { return false; });
    printer();
    // The accepted page setup is kept even though printing was cancelled, yet no file is made.
    QVERIFY(!psettings.empty());
    QVERIFY(pages_.isEmpty());
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(canvaswidth, 400);
}


void TestPrinter::failedPrinterReported()
{
    StandInWindow window(800, 600);
    QStringList reports;
    Output::setReport([&](const QString& message) { reports << message; });
    Output::setPageSetupDialog([&](QPrinter& p) {
        // A file in a folder that does not exist cannot be opened, so printing fails before any
        // view is drawn.
        usePage(p, dir_.filePath("no-such-folder/out.pdf"), 3000, 2400);
        return true;
    });
    Output::setPrintDialog([](QPrinter&) { return true; });
    printer();
    // Exactly one report, and the screen's state still comes back.
    QCOMPARE(reports.size(), 1);
    QVERIFY(pages_.isEmpty());
    QCOMPARE(canvaswidth, 400);
    QCOMPARE(pf, 1.0);
}

void TestPrinter::fullDiskKeepsThePreviousPdf_data()
{
    QTest::addColumn<bool>("mounted");
    // A real 1 MiB tmpfs filled up, needing root, and an injected room limit that reaches the same
    // failure without mounting.
    QTest::newRow("full-tmpfs") << true;
    QTest::newRow("injected-full-device") << false;
}

// The PDF is written safely too: a full disk is reported and the old file stays whole.
void TestPrinter::fullDiskKeepsThePreviousPdf()
{
    QFETCH(bool, mounted);
    StandInWindow window(800, 600);
    QTemporaryDir dir;
    const SmallDisk disk(dir.path(), 1024 * 1024);
    if (mounted && !disk.isMounted())
        QSKIP("no tmpfs can be mounted here (not root); the injected row covers the failure");
    const QString pdf = dir.filePath("views.pdf");
    QStringList reports;
    Output::setReport([&](const QString& message) { reports << message; });
    Output::setPageSetupDialog([&](QPrinter& p) { usePage(p, pdf, 3000, 2400); return true; });
    Output::setPrintDialog([](QPrinter&) { return true; });
    printer();
    QCOMPARE(reports, QStringList());
    QCOMPARE(pdfPages(pdf), 3);
    // The good file's bytes, checked after the failed print to show it was not touched.
    const QByteArray before = fileBytes(pdf);

    // The diagram changes so the second PDF would differ from the first.
    QVERIFY(apply_command("m11").empty());
    if (mounted)
        QVERIFY(disk.fill());
    else
        SafeWrite::setRoomSeam(1000);
    printer();

    QCOMPARE(reports.size(), 1);
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    // The report names the file and ends with the system's own text for ENOSPC.
    QVERIFY2(reports[0].contains(pdf) && reports[0].endsWith(reason), qPrintable(reports[0]));
    QCOMPARE(fileBytes(pdf), before);
    // Apart from the filler, only the PDF remains, so no partial or temporary file is left;
    // removeOne does nothing in the injected row, which has no filler.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeOne("filler");
    QCOMPARE(left, QStringList{"views.pdf"});
    QCOMPARE(pf, 1.0);
    QCOMPARE(canvaswidth, 400);
}

// 3000 x 2400 printer pixels as a 32-bit page are 28.8 MB: more than half of 40 MB free.
void TestPrinter::pageTooLargeForMemoryRefused()
{
    StandInWindow window(800, 600);
    QStringList reports;
    Output::setReport([&](const QString& message) { reports << message; });
    // The memory seam reports 40 MB free; half of it, 20 MB, is less than the 28.8 MB page, so
    // printing is refused.
    Output::setAvailableMemory([] { return qint64(40) * 1000 * 1000; });
    const QString pdf = dir_.filePath("refused.pdf");
    Output::setPageSetupDialog([&](QPrinter& p) { usePage(p, pdf, 3000, 2400); return true; });
    Output::setPrintDialog([](QPrinter&) { return true; });
    printer();
    QCOMPARE(reports.size(), 1);
    // The report gives the page's size in printer pixels and suggests a lower resolution.
    QVERIFY2(reports[0].contains("3000 × 2400") && reports[0].contains("lower printer resolution"),
             qPrintable(reports[0]));
    QVERIFY(pages_.isEmpty());
    QVERIFY(!QFile::exists(pdf));

    // With 60 MB free the same page is printed.
    reports.clear();
    // Half of 60 MB is 30 MB, more than 28.8 MB, so the same page now prints.
    Output::setAvailableMemory([] { return qint64(60) * 1000 * 1000; });
    printer();
    QCOMPARE(reports, QStringList());
    QCOMPARE(pdfPages(pdf), 3);
}

void TestPrinter::titleLineAboveEachView_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("Pnma-portrait") << "Pnma" << QSize(2400, 3000) << "Pnma (No. 62)";
    // A non-standard setting gives the standard symbol and number, then the setting as entered.
    QTest::newRow("Pbnm-landscape") << "P b n m" << QSize(3000, 2400) << "Pnma (No. 62), setting P b n m";
    QTest::newRow("P21/c-portrait") << "P21/c" << QSize(2400, 3000) << "P2₁/c (No. 14)";
}

// Each page says which group and view it shows, above a view as wide as the page.
void TestPrinter::titleLineAboveEachView()
{
    QFETCH(QString, group);
    QFETCH(QSize, page);
    QFETCH(QString, title);
    StandInWindow window(800, 600);
    loadGroup(group.toUtf8().constData());
    // Slashes in the row tag become dashes, since "P21/c" would otherwise name a subfolder.
    const QString pdf = dir_.filePath(QString("titled-%1.pdf").arg(QTest::currentDataTag()).replace('/', '-'));
    Output::setPageSetupDialog([&](QPrinter& p) { usePage(p, pdf, page.width(), page.height()); return true; });
    Output::setPrintDialog([](QPrinter&) { return true; });
    printer();
    QCOMPARE(pdfPages(pdf), 3);
    // The page count is checked first, so it is tested even when poppler is missing.
    if (poppler("pdftotext", {}).startsWith("(missing)"))
        QSKIP("poppler-utils is not installed");

    const char* const views[] = {"ab", "bc", "ca"};
    for (int n = 0; n < 3; ++n) {
        const QString number = QString::number(n + 1);
        // One page's text, laid out as printed, sent to standard output by the "-" argument.
        const QString text = poppler("pdftotext", {"-f", number, "-l", number, "-layout", pdf, "-"});
        const QString first = text.trimmed().section('\n', 0, 0).trimmed();
        // The first non-blank line is the title, followed by the view's axis pair.
        QCOMPARE(first, QString("%1 — %2 view").arg(title, views[n]));

        // At 30 dpi a printer pixel is a tenth of one: the cell outline, blue, starts one
        // border below the title band and spans the page's width less two borders (a
        // monoclinic cell leans further left).
        const QString stem = dir_.filePath(QString("page-%1-%2").arg(QTest::currentDataTag()).arg(n).replace('/', '-'));
        // Renders the single page at 30 dpi into stem.png; pdftoppm prints nothing when it
        // succeeds.
        QCOMPARE(poppler("pdftoppm", {"-r", "30", "-f", number, "-l", number, "-png", "-singlefile", pdf, stem}), QString());
        // Converted to RGB32 so every pixel reads the same way whatever format the PNG had.
        const QImage image = QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
        QVERIFY(!image.isNull());
        QRect blue;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                // Pixels strongly blue and weak in red and green are unioned into one bounding
                // rectangle, the outline's extent.
                if (qBlue(c) > 200 && qRed(c) < 120 && qGreen(c) < 120)
                    blue |= QRect(x, y, 1, 1);
            }
        // The last three recorded pages are this print's, in view order.
        const Page& drawn = pages_[pages_.size() - 3 + n];
        // The title band is the page's height over 16, rounded: 3000 / 16 = 187.5 gives 188, which
        // is 18.8 pixels at 30 dpi.
        const double band = std::round(page.height() / 16.0);
        // The top lies within 1.5 pixels of the band plus one border, divided by 10 to reach 30
        // dpi.
        QVERIFY2(std::abs(blue.top() - (band + double(drawn.ybord)) / 10) <= 1.5, qPrintable(boxText(blue)));
        // Only an upper bound on the left edge, since a monoclinic cell reaches further left than
        // the border.
        QVERIFY2(blue.left() <= double(drawn.xbord) / 10 + 1.5, qPrintable(boxText(blue)));
        QVERIFY2(std::abs(blue.right() - double(page.width() - drawn.xbord) / 10) <= 1.5, qPrintable(boxText(blue)));
        // The view is drawn the full width of the page.
        QCOMPARE(drawn.width, Integer(page.width()));
    }
}

QTEST_MAIN(TestPrinter)
#include "test_printer.moc"
