// Export: one view or the sheet (three views, key, title, elements and positions) as
// PNG, SVG or PDF, drawn by the same display routine as the screen.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

namespace Export {

enum class Format { Png, Svg, Pdf };

// What is drawn: views 1 ab, 2 bc, 3 ca, or the sheet.
inline constexpr int kSheet = 0;
// "ab", "bc", "ca", "sheet".
QString name(int what);
// The format a file name's suffix asks for; none for another suffix.
std::optional<Format> formatFor(const QString& path);
QString suffix(Format format);

// The sheet's page: A4 at 144 units to the inch (a PNG gets one pixel a unit).
inline const QSizeF kSheetSize{1190, 1684};

// A view of size (pixels for PNG, 1/144 inch for SVG and PDF) drawn with factor as pf.
struct Options {
    QSizeF viewSize{800, 600};
    double factor = 1;
};

// The lines the sheet prints: "Pnma (No. 62), setting P b n m"; the elements as entered
// ("mirror ⊥ a at x = 0"); the centring translations ("(0, 0, 0)+  (1/2, 1/2, 0)+",
// empty for a primitive cell) and, numbered, one coordinate triplet for each.
QString titleLine();
// What the diagram was made from, when it still is: "From lamno3_pbnm.cif, site La1";
// empty otherwise.
QString sourceLine();
// The group's plain symbol, safe in a file name: "Pnma", "P2_1-c"; "diagram" for a group
// Orbelle cannot name; for a diagram made from a CIF, the CIF's name and the site:
// "lamno3_pbnm-La1". Proposed file names start with it: "Pnma-ab.png".
QString fileStem();
QStringList elementLines();
QString centringLine();
QStringList tripletLines();

// Draws view (1..3) on painter in a box of size at its origin; the drawing surface state
// is restored after.
void drawView(QPainter& painter, int view, const QSizeF& size, double factor);
void drawSheet(QPainter& painter);
// Where view (1..3) lies on the sheet: every view is clipped to its own frame.
QRectF sheetFrame(int view);

// The file's bytes, or an empty array with error set.
QByteArray render(int what, Format format, const Options& options, QString* error);
// Renders and writes atomically; the reason it failed (naming the file) or empty.
QString write(const QString& path, int what, Format format, const Options& options = {});
QImage sheetImage();

}  // namespace Export
