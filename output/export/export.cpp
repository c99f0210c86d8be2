// Export of a view or the sheet through QImage, QSvgGenerator and QPdfWriter.
#include "output/export/export.h"

#include "groups/identify.h"
#include "engine/module1.h"
#include "groups/provenance.h"
#include "groups/symops.h"
#include "output/document/document.h"
#include "render/key.h"
#include "render/painter_graphics.h"
#include "render/scene.h"
#include "render/view.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPaintEngine>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace Export {

namespace {

// Both SVG and PDF use 144 units to the inch. A PDF page is sized in points (72 to the inch), so
// the 1190-unit sheet width becomes 1190 / 144 × 72 = 595 points.
constexpr double kResolution = 144;  // units per inch of SVG and PDF
constexpr double kMargin = 60;
constexpr double kGap = 20;
constexpr double kTitleSize = 34;
constexpr double kTextSize = 20;
// Below the title: where the diagram came from, when a CIF gave it.
constexpr double kSourceLine = 32;

QFont sheetFont(double size)
{
    QFont font(QStringLiteral("Helvetica"));
    // A pixel size, not a point size, so text keeps the same proportion to the drawing whatever
    // the device's resolution; 1.2 × kTextSize = 24 needs no rounding, other sizes are rounded.
    font.setPixelSize(static_cast<int>(std::lround(size)));
    return font;
}

// Lines in columns of at most rows lines from top, each column as wide as width.
double drawColumns(QPainter& painter, const QStringList& lines, double left, double top,
                   double width, int columns)
{
    // Baselines are 1.35 text heights apart; the first baseline sits one line below top, so top is
    // the line above the first row.
    const double line = kTextSize * 1.35;
    const qsizetype rows = (lines.size() + columns - 1) / columns;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double x = left + static_cast<double>(i / rows) * width / columns;
        const double y = top + static_cast<double>(i % rows + 1) * line;
        painter.drawText(QPointF(x, y), lines[i]);
    }
    // The bottom of the tallest column, where the caller continues.
    return top + static_cast<double>(rows) * line;
}

}  // namespace

QString name(int what)
{
    static const char* const names[] = {"sheet", "ab", "bc", "ca"};
    // Any number outside 0..3 is named as the sheet.
    return QLatin1String(names[what >= 0 && what <= 3 ? what : 0]);
}

std::optional<Format> formatFor(const QString& path)
{
    // The suffix is compared in lower case, so "ab.PNG" asks for PNG.
    const QString s = QFileInfo(path).suffix().toLower();
    if (s == QLatin1String("png")) return Format::Png;
    if (s == QLatin1String("svg")) return Format::Svg;
    if (s == QLatin1String("pdf")) return Format::Pdf;
    return std::nullopt;
}

QString suffix(Format format)
{
    switch (format) {
    case Format::Png: return QStringLiteral("png");
    case Format::Svg: return QStringLiteral("svg");
    case Format::Pdf: return QStringLiteral("pdf");
    }
    return {};
}

QString titleLine()
{
    const Groups::Identity id = Groups::identify();
    // An identity numbered 0 has no symbol to show.
    if (id.number == 0)
        return QStringLiteral("A group Orbelle cannot name");
    return QString::fromStdString(Groups::status_text(id));
}

QString sourceLine()
{
    const std::optional<Document::Source> from = Document::source();
    if (!from)
        return {};
    const QString file = QFileInfo(from->path).fileName();
    // A source without a site names only the file: "From x.cif".
    return from->site.isEmpty() ? QStringLiteral("From %1").arg(file)
                                : QStringLiteral("From %1, site %2").arg(file, from->site);
}

QString fileStem()
{
    if (const std::optional<Document::Source> from = Document::source()) {
        QString stem = QFileInfo(from->path).completeBaseName();
        if (!from->site.isEmpty())
            stem += QLatin1Char('-') + from->site;
        // A site label may hold any character; a file name keeps the plain ones.
        static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._+-]"));
        // "lamno3_pbnm.cif" with site "La(1)" gives "lamno3_pbnm-La_1_".
        stem.replace(unsafe, QStringLiteral("_"));
        return stem;
    }
    const Groups::Identity id = Groups::identify();
    QString stem = id.number == 0 ? QStringLiteral("diagram") : QString::fromStdString(id.symbol);
    // A slash cannot stand in a file name: "P2_1/c" becomes "P2_1-c".
    stem.replace(QLatin1Char('/'), QLatin1Char('-'));
    return stem;
}

QStringList elementLines()
{
    // Worded as the notes on the views word them; a centring puts no operation of its own
    // in the table, so it is named by its letter.
    const std::vector<Groups::Entered> entered = Groups::entered_elements();
    // Walks the entered elements alongside the commands. A command is described only when it
    // equals the next unused entered element's command; anything else is printed as written.
    std::size_t next = 0;
    QStringList lines;
    const Document::Diagram d = Document::current();
    for (std::size_t i = 0; i < d.commands.size(); ++i) {
        const std::string& c = d.commands[i];
        QString words;
        // A centering command consumes no entered element. Its digit picks the letter, clamped to
        // the ends of "PABCIF", so "L3" reads "C centering".
        if (!c.empty() && (c[0] == 'L' || c[0] == 'l'))
            words = QStringLiteral("%1 centering").arg(QChar::fromLatin1("PABCIF"[std::clamp(c[1] - '0', 0, 5)]));
        else if (next < entered.size() && entered[next].command == c)
            words = QString::fromStdString(Groups::describe(entered[next++].op));
        else
            words = QString::fromStdString(c);
        // The two-argument arg() fills both places at once, so a '%' inside the description is not
        // taken as a place marker.
        lines << QStringLiteral("%1. %2  (%3)").arg(i + 1).arg(words, QString::fromStdString(c));
    }
    if (lines.isEmpty())
        lines << QStringLiteral("none: the identity alone");
    return lines;
}

QString centringLine()
{
    std::vector<Groups::Vec3> vectors = Groups::centring_vectors(Groups::current_group());
    if (vectors.empty())
        return {};
    // The origin is listed first, as the Tables list it: "(0, 0, 0)+  (1/2, 1/2, 0)+". A primitive
    // cell returns empty above, and the sheet then prints no centring line.
    vectors.insert(vectors.begin(), Groups::Vec3{0, 0, 0});
    QStringList words;
    for (const Groups::Vec3& v : vectors)
        words << QString::fromStdString(Symmetry::translation_text(v)) + QLatin1Char('+');
    return words.join(QStringLiteral("  "));
}

QStringList tripletLines()
{
    // One triplet for each coset representative; the centring translations printed by
    // centringLine() supply the rest.
    const Groups::OpList listed = Groups::coset_representatives(Groups::current_group());
    QStringList lines;
    for (std::size_t i = 0; i < listed.size(); ++i)
        lines << QStringLiteral("(%1) %2").arg(i + 1).arg(QString::fromStdString(Groups::triplet(listed[i])));
    return lines;
}

void drawView(QPainter& painter, int view, const QSizeF& size, double factor)
{
    // The canvas size and pf are overwritten below for the export's box. screen is held for the
    // whole call, which the header relies on to give the screen its drawing state back afterwards.
    const Module1::KeepSurface screen;
    // The box is truncated to whole canvas units.
    Module1::canvaswidth = static_cast<Module1::Integer>(size.width());
    Module1::canvasheight = static_cast<Module1::Integer>(size.height());
    Module1::pf = factor;
    // Runs only once size and pf hold the export's values.
    Module1::set_borders();
    painter.save();
    // Copies beyond the cell reach past the view's box: on a sheet they would land on the
    // neighbouring views, the key and the text. An SVG writer ignores the clip: it gets
    // only the calls that reach the box, cut at its edge.
    const QRectF frame(QPointF(0, 0), size);
    painter.setClipRect(frame, Qt::IntersectClip);
    {
        Module1::PainterGraphics g(painter);
        // Only the SVG engine needs the explicit cut; every other engine honours the clip set
        // above.
        if (painter.paintEngine() != nullptr && painter.paintEngine()->type() == QPaintEngine::SVG)
            g.cutAt(frame);
        Module1::clearwin(g);
        Module1::compose(g, view, {}, false)->drawOn(g, frame);
    }
    painter.restore();
}

QRectF sheetFrame(int view)
{
    // With the sheet 1190 wide: width = (1190 − 120 − 20) / 2 = 525 and height = floor(393.75) =
    // 393. top = 60 + 34 + 32 + 20 = 146, right = 605, lower = 146 + 393 + 20 = 559.
    const double width = (kSheetSize.width() - 2 * kMargin - kGap) / 2;
    const QSizeF size(width, std::floor(width * 3 / 4));
    const double top = kMargin + kTitleSize + kSourceLine + 20;
    const double right = kMargin + width + kGap;
    const double lower = top + size.height() + kGap;
    const QPointF places[] = {{kMargin, top}, {right, top}, {right, lower}};
    // View 1 lies at (60, 146), view 2 at (605, 146) and view 3 at (605, 559); numbers outside
    // 1..3 are clamped to the nearest place.
    return {places[std::clamp(view, 1, 3) - 1], size};
}

// The window's arrangement, which follows the Tables': ab and bc above, the key and ca
// below; the title above them, the elements and the triplets below.
void drawSheet(QPainter& painter)
{
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), kSheetSize), Qt::white);
    painter.setPen(Qt::black);
    painter.setFont(sheetFont(kTitleSize));
    painter.drawText(QPointF(kMargin, kMargin + kTitleSize), titleLine());
    if (const QString from = sourceLine(); !from.isEmpty()) {
        painter.setFont(sheetFont(kTextSize));
        painter.drawText(QPointF(kMargin, kMargin + kTitleSize + kSourceLine), from);
    }

    for (int v = 1; v <= 3; ++v) {
        const QRectF frame = sheetFrame(v);
        painter.save();
        // drawView draws at its origin, so each frame's corner becomes the origin. The inner
        // save/restore undoes that before the next view.
        painter.translate(frame.topLeft());
        drawView(painter, v, frame.size(), 1);
        painter.restore();
    }
    painter.save();
    // The key takes the fourth place, below ab and left of ca.
    const QRectF view = sheetFrame(3);
    const double width = view.width(), lower = view.top();
    // One scale for both axes keeps the key's proportions; the smaller ratio makes it fit the 525
    // × 393 box.
    const double keyScale = std::min(width / Module1::kKeyWidth, view.height() / Module1::kKeyHeight);
    painter.translate(kMargin, lower);
    painter.scale(keyScale, keyScale);
    Module1::draw_key(painter);
    painter.restore();

    painter.setPen(Qt::black);
    // Text starts 40 below the lower row: 559 + 393 + 40 = 992.
    double y = lower + view.height() + 40;
    painter.setFont(sheetFont(kTextSize * 1.2));
    painter.drawText(QPointF(kMargin, y), QStringLiteral("Elements as entered"));
    painter.setFont(sheetFont(kTextSize));
    const double textWidth = kSheetSize.width() - 2 * kMargin;
    // drawColumns returns the bottom of its columns; the 30 separates the next heading.
    y = drawColumns(painter, elementLines(), kMargin, y, textWidth, 2) + 30;
    painter.setFont(sheetFont(kTextSize * 1.2));
    painter.drawText(QPointF(kMargin, y), QStringLiteral("Coordinates of the equivalent positions"));
    painter.setFont(sheetFont(kTextSize));
    // As the Tables list them: the centring translations once, then one triplet for each.
    if (const QString centring = centringLine(); !centring.isEmpty())
        y = drawColumns(painter, {centring}, kMargin, y, textWidth, 1);
    drawColumns(painter, tripletLines(), kMargin, y, textWidth, 4);
    painter.restore();
}

QImage sheetImage()
{
    // A ready image of the sheet at one pixel a unit, drawn with antialiasing.
    QImage image(kSheetSize.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSheet(painter);
    return image;
}

QByteArray render(int what, Format format, const Options& options, QString* error)
{
    // The sheet's size is fixed; only a single view takes its size from options.
    const QSizeF size = what == kSheet ? kSheetSize : options.viewSize;
    const auto draw = [&](QPainter& painter) {
        if (what == kSheet)
            drawSheet(painter);
        else
            drawView(painter, what, size, options.factor);
    };
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
    case Format::Png: {
        // A null image means the pixels could not be allocated; error must then point to a string.
        QImage image(size.toSize(), QImage::Format_RGB888);
        if (image.isNull()) {
            *error = QStringLiteral("there is not enough memory for a picture of %1 × %2 pixels")
                         .arg(size.width()).arg(size.height());
            return {};
        }
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            draw(painter);
        }
        image.save(&buffer, "PNG");
        break;
    }
    case Format::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size.toSize());
        // The view box matches the drawing's own units, so coordinates pass through unscaled.
        svg.setViewBox(QRectF(QPointF(0, 0), size));
        svg.setResolution(static_cast<int>(kResolution));
        svg.setTitle(QStringLiteral("%1, %2").arg(titleLine(), name(what)));
        svg.setDescription(QStringLiteral("Drawn by Orbelle"));
        // The painter is destroyed as the case block ends, which finishes the document into buffer
        // before bytes is returned.
        QPainter painter(&svg);
        draw(painter);
        break;
    }
    case Format::Pdf: {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(static_cast<int>(kResolution));
        // 1190 × 1684 units become 595 × 842 points. ExactMatch keeps this size rather than
        // letting it snap to a nearby standard page.
        pdf.setPageSize(QPageSize(size / kResolution * 72, QPageSize::Point, QString(),
                                  QPageSize::ExactMatch));
        // No margins, so the painter's origin is the page's corner and the sheet's own kMargin is
        // the only border.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(titleLine());
        pdf.setCreator(QStringLiteral("Orbelle"));
        QPainter painter(&pdf);
        draw(painter);
        break;
    }
    }
    return bytes;
}

QString write(const QString& path, int what, Format format, const Options& options)
{
    QString error;
    const QByteArray bytes = render(what, format, options, &error);
    // Only render's failures are reported here; writeAtomically writes its own message, naming the
    // file, or gives empty on success.
    if (!error.isEmpty())
        return QStringLiteral("Could not export %1: %2.").arg(QFileInfo(path).fileName(), error);
    return Document::writeAtomically(path, bytes);
}

}  // namespace Export
