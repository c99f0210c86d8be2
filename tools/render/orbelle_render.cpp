// orbelle-render: draws the three views of a diagram, or its sheet, as PNG, SVG or PDF
// files, without a display.
#include "groups/absences.h"
#include "groups/catalogue.h"
#include "cif/cif.h"
#include "groups/identify.h"
#include "engine/module1.h"
#include "groups/provenance.h"
#include "groups/settings.h"
#include "output/safefile/safe_file.h"
#include "output/document/document.h"
#include "output/export/export.h"
#include "render/allelements.h"
#include "render/painter_graphics.h"
#include "render/view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QFile>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>

namespace {

// Bad arguments and unreadable inputs end with 2. A picture or folder that cannot be written ends
// with 1.
constexpr int kUsageError = 2;
constexpr int kWriteError = 1;
constexpr int kMaxSide = 20000;

// Printed only for --help. Errors print a one-line complaint instead.
const char* const kUsage =
    "Usage: orbelle-render [--monoclinic] [--group SYMBOL|NUMBER] [--general X,Y,Z]\n"
    "                      [FILE.orbelle | --cif FILE [--site LABEL]]\n"
    "                      [--format png|svg|pdf] [--sheet]\n"
    "                      [--no-symbols] [--no-positions] [--all-elements]\n"
    "                      [--size WxH] [--scale F] [--line-thickness N] [--font-offset N]\n"
    "                      [--out DIR] [--list] [--identify] [--describe]\n"
    "                      [--explain] [--absences N] COMMAND...\n"
    "\n"
    "Draws the ab, bc and ca views of a space-group diagram as DIR/ab.png, DIR/bc.png and\n"
    "DIR/ca.png, the same pictures as Orbelle's window, without needing a display.\n"
    "\n"
    "Each COMMAND is one symmetry element as Orbelle records it, applied in order:\n"
    "  mAQ     mirror normal to axis A (1 a, 2 b, 3 c) at Q quarters (0, 1, 2)\n"
    "  gAQD    glide plane; D 1 or 2 is the first or second in-plane axis, 3 diagonal\n"
    "          (n), 4 the d glide, a quarter along both, 5 the d glide a quarter along\n"
    "          the first and back along the second (axes in a, b, c order)\n"
    "  rAXYZ   2-fold axis along A through X, Y, Z quarters (0 along A itself)\n"
    "  sAXYZ   2(1) screw axis, the same fields\n"
    "  i0XYZ   inversion centre at X, Y, Z quarters\n"
    "  LC      centering C: 0 P, 1 A, 2 B, 3 C, 4 I, 5 F (monoclinic: P, A, C or I)\n"
    "A plane, axis or centre ending in /8 counts its places in eighths (0 to 4):\n"
    "  m11/8 is a mirror at x = 1/8, g114/8 a d glide at x = 1/8, i0111/8 a centre\n"
    "  at (1/8, 1/8, 1/8), r3330/8 a 2-fold axis along c through x = y = 3/8\n"
    "\n"
    "Options:\n"
    "  --monoclinic         monoclinic cell, b unique (planes and axes along b only)\n"
    "  --group G            start from space group G, by number (62) or by symbol in any\n"
    "                       setting (Pnma, \"P b n m\", P21/n, Fddd:2); its cell and its\n"
    "                       generating elements come first, then the COMMANDs\n"
    "  --general X,Y,Z      general position (default 0.1,0.1,0.1), each within ±1000\n"
    "  FILE.orbelle         start from a saved diagram: its cell, elements, general\n"
    "                       position and display switches\n"
    "  --cif FILE           start from the space group of a CIF (small-molecule or mmCIF)\n"
    "  --site LABEL         with --cif: that atom site becomes the general position\n"
    "  --format F           png (default), svg or pdf\n"
    "  --sheet              write one page, sheet.png/svg/pdf: the three views, the key,\n"
    "                       the group, the elements and the equivalent positions\n"
    "  --no-symbols         leave out the symmetry-element symbols\n"
    "  --no-positions       leave out the equivalent positions\n"
    "  --all-elements       draw every symmetry element of the group, not only those entered\n"
    "  --size WxH           picture size in pixels, 10 to 20000 each (default 800x600)\n"
    "  --scale F            scale of pens and font offset, above 0 up to 100 (default 1)\n"
    "  --line-thickness N   base pen width 1 to 5 (default 2)\n"
    "  --font-offset N      font size offset -2, 0, 2, 4 or 6 (default 2)\n"
    "  --out DIR            folder for the pictures (default: the current folder)\n"
    "  --list               print the operations and the equivalent positions; with no\n"
    "                       --out, write no pictures\n"
    "  --identify           print the group the elements generate as one line, before any\n"
    "                       --list text: its standard symbol, its number and, when the\n"
    "                       axes are another setting, that setting's symbol, e.g.\n"
    "                       \"Pnma 62 P b n m\" or \"P2_1/c 14\" (2_1 a screw axis, -1 a bar);\n"
    "                       \"unidentified 0\" when it cannot be named. With no --out, write\n"
    "                       no pictures\n"
    "  --describe           print one JSON object describing every picture, made from the\n"
    "                       very calls that draw it: {\"group\", \"number\", \"setting\",\n"
    "                       \"views\": [{\"view\": \"ab\", \"width\", \"height\", \"items\"}, ...]}\n"
    "                       with views ab, bc, ca; each item has a \"kind\" (plane, axis,\n"
    "                       centre, position, text), its place and symbol, for symmetry\n"
    "                       elements \"entered\" and the \"command\" that draws it, the\n"
    "                       \"bbox\" [x0, y0, x1, y1] of its ink and the \"parts\" it is\n"
    "                       made of, and its height \"label\" (null or text,\n"
    "                       bbox and the boxes of each copy). With no --out, write no pictures\n"
    "  --explain            print, one line each, every symmetry element of the group: its\n"
    "                       command, its operation and where it comes from, e.g.\n"
    "                       \"s2000  -x, y+1/2, -z  2₁ axis along b at x = 0, z = 0 =\n"
    "                       (a glide ⊥ c at z = 1/4) · (n glide ⊥ a at x = 1/4)\" in Pnma,\n"
    "                       the product read right to left, a centring translation\n"
    "                       t(1/2, 1/2, 0) first where one is needed; an element\n"
    "                       whose operation was entered says \"entered\". With no --out, write\n"
    "                       no pictures\n"
    "  --absences N         print every reflection with |h|, |k|, |l| <= N (0 to 50) that the\n"
    "                       operations make systematically absent, one \"h k l\" per line.\n"
    "                       With no --out, write no pictures\n"
    "  --help               show this text\n";

// Filled by parseArguments. loadDiagram may then override symbols, positions and allElements.
struct Options {
    bool monoclinic = false;
    // Unset keeps the position the start-up, group, diagram or CIF gave.
    std::optional<std::array<float, 3>> general;
    bool symbols = true;
    bool positions = true;
    int width = 800;
    int height = 600;
    double scale = 1;
    int lineThickness = 2;
    int fontOffset = 2;
    // Unset writes to the current folder, unless a print-only option ends the run first.
    std::optional<QString> out;
    bool list = false;
    bool identify = false;
    bool allElements = false;
    bool describe = false;
    bool explain = false;
    std::optional<int> absences;
    std::optional<QString> group;
    std::optional<QString> diagram;
    std::optional<QString> cif;
    std::optional<QString> site;
    Export::Format format = Export::Format::Png;
    bool sheet = false;
    // Kept apart from symbols and positions so that loadDiagram can combine them with the file's
    // own switches.
    bool noSymbols = false, noPositions = false;
    bool help = false;
    QStringList commands;
};

// Each parser returns an empty text or the one-line complaint.
QString parseInt(const QString& text, int low, int high, int& out)
{
    bool ok = false;
    // Base 10 only. On failure out is left untouched.
    const int v = text.toInt(&ok, 10);
    if (!ok || v < low || v > high)
        return QStringLiteral("'%1' is not a whole number from %2 to %3").arg(text).arg(low).arg(high);
    out = v;
    return {};
}

QString parseFinite(const QString& text, double& out)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Also rejects numbers finite as a double but too large for a float, such as 1e300, since
    // positions are stored as floats.
    if (!ok || !std::isfinite(v) || !std::isfinite(static_cast<float>(v)))
        return QStringLiteral("'%1' is not a number").arg(text);
    out = v;
    return {};
}

QString parseOption(const QString& name, const QString& value, Options& o)
{
    if (name == QLatin1String("--general")) {
        const QStringList parts = value.split(QLatin1Char(','));
        if (parts.size() != 3)
            return QStringLiteral("'%1' is not three numbers X,Y,Z").arg(value);
        std::array<double, 3> read{};
        for (int i = 0; i < 3; ++i)
            if (QString e = parseFinite(parts[i], read[static_cast<std::size_t>(i)]); !e.isEmpty())
                return e;
        // The rule of the diagram file, so that a position given here can be saved and opened.
        if (QString e = Document::position_problem(read); !e.isEmpty())
            return e;
        o.general = {static_cast<float>(read[0]), static_cast<float>(read[1]), static_cast<float>(read[2])};
        return {};
    }
    if (name == QLatin1String("--size")) {
        // Case-insensitive, so "800X600" works. Empty parts are kept, so "800x" fails on its empty
        // height and "800x600x2" fails as three parts.
        const QStringList parts = value.split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
        if (parts.size() != 2)
            return QStringLiteral("'%1' is not WxH").arg(value);
        // The width is stored even when the height then fails, but any failure ends the run.
        if (QString e = parseInt(parts[0], 10, kMaxSide, o.width); !e.isEmpty())
            return e;
        return parseInt(parts[1], 10, kMaxSide, o.height);
    }
    if (name == QLatin1String("--scale")) {
        double v = 0;
        // !(v > 0) rejects zero and negatives. The range check then bounds the value at 100.
        if (!parseFinite(value, v).isEmpty() || !(v > 0) || v > 100)
            return QStringLiteral("'%1' is not a number above 0 up to 100").arg(value);
        o.scale = v;
        return {};
    }
    if (name == QLatin1String("--line-thickness"))
        return parseInt(value, 1, 5, o.lineThickness);
    if (name == QLatin1String("--font-offset")) {
        int v = 0;
        // The offsets the Preferences window offers.
        if (!parseInt(value, -2, 6, v).isEmpty() || v % 2 != 0)
            return QStringLiteral("'%1' is not one of -2, 0, 2, 4, 6").arg(value);
        o.fontOffset = v;
        return {};
    }
    if (name == QLatin1String("--absences")) {
        int n = 0;
        if (QString e = parseInt(value, 0, 50, n); !e.isEmpty())
            return e;
        o.absences = n;
        return {};
    }
    if (name == QLatin1String("--group")) {
        // A group of spaces only is refused as empty.
        if (value.trimmed().isEmpty())
            return QStringLiteral("the group is empty");
        o.group = value;
        return {};
    }
    if (name == QLatin1String("--cif")) {
        if (value.isEmpty())
            return QStringLiteral("the file name is empty");
        o.cif = value;
        return {};
    }
    if (name == QLatin1String("--site")) {
        // Any label, even an empty one, is accepted here. parseArguments later refuses it without
        // --cif.
        o.site = value;
        return {};
    }
    if (name == QLatin1String("--format")) {
        // formatFor works on a file name, so a dummy one is built. Only lowercase is accepted, so
        // "PNG" is refused.
        const std::optional<Export::Format> f = Export::formatFor(QStringLiteral("x.") + value);
        if (!f || value != value.toLower())
            return QStringLiteral("'%1' is not png, svg or pdf").arg(value);
        o.format = *f;
        return {};
    }
    if (name == QLatin1String("--out")) {
        if (value.isEmpty())
            return QStringLiteral("the folder name is empty");
        o.out = value;
        return {};
    }
    return QStringLiteral("unknown option");
}

// Returns the complaint about the first malformed argument, or an empty text.
QString parseArguments(const QStringList& args, Options& o)
{
    // Flags take no value. Valued options take theirs inline after '=' or from the next argument.
    static const QStringList flags{"--monoclinic", "--no-symbols", "--no-positions", "--list",
                                   "--identify", "--all-elements", "--describe", "--sheet",
                                   "--explain", "--help", "-h"};
    static const QStringList valued{"--general", "--size", "--scale", "--line-thickness",
                                    "--font-offset", "--out", "--group", "--cif", "--site",
                                    "--format", "--absences"};
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Any argument not starting with '-' is a COMMAND, unless it ends in ".orbelle", which
        // makes it the diagram file.
        if (!arg.startsWith(QLatin1Char('-'))) {
            if (!arg.endsWith(QLatin1String(".orbelle"))) {
                o.commands << arg;
                continue;
            }
            if (o.diagram)
                return QStringLiteral("only one diagram file at a time");
            o.diagram = arg;
            continue;
        }
        QString name = arg, value;
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        // Since arg starts with '-', an '=' can only be found at index 1 or later.
        // "--size=800x600" splits into name and value.
        const bool inlineValue = eq > 0;
        if (inlineValue) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
        }
        // A flag given with a value, such as "--list=1", is looked up among the valued options and
        // reported as unknown.
        if (flags.contains(name) && !inlineValue) {
            o.monoclinic |= name == QLatin1String("--monoclinic");
            o.noSymbols |= name == QLatin1String("--no-symbols");
            o.noPositions |= name == QLatin1String("--no-positions");
            o.sheet |= name == QLatin1String("--sheet");
            o.list |= name == QLatin1String("--list");
            o.identify |= name == QLatin1String("--identify");
            o.allElements |= name == QLatin1String("--all-elements");
            o.describe |= name == QLatin1String("--describe");
            o.explain |= name == QLatin1String("--explain");
            o.help |= name == QLatin1String("--help") || name == QLatin1String("-h");
            continue;
        }
        if (!valued.contains(name))
            return QStringLiteral("unknown option '%1'").arg(arg);
        if (!inlineValue) {
            if (i + 1 >= args.size())
                return QStringLiteral("option %1 needs a value").arg(name);
            // The next argument is taken as is, even when it starts with '-'. For example, "--out
            // --list" names a folder "--list".
            value = args[++i];
        }
        if (QString e = parseOption(name, value, o); !e.isEmpty())
            return QStringLiteral("option %1: %2").arg(name, e);
    }
    o.symbols = !o.noSymbols;
    o.positions = !o.noPositions;
    // Only one cell source is allowed. --monoclinic goes only with --group or no source, and
    // loadGroup checks that pairing.
    const int sources = int(o.diagram.has_value()) + int(o.cif.has_value()) + int(o.group.has_value());
    if (sources > 1 || ((o.diagram || o.cif) && o.monoclinic))
        return QStringLiteral("a diagram file, --cif and --group (or --monoclinic) each set the "
                              "cell: give one of them");
    if (o.site && !o.cif)
        return QStringLiteral("option --site needs --cif");
    return {};
}

// OPERATIONS AND POSITIONS as text

// 0.5 reads 1/2, 1 reads 1; values off the quarter grid keep their decimals.
QString fraction(double t)
{
    // Works in quarters. 0.5 is 2 quarters, and gcd 2 reduces it to 1/2. 1 is 4/4, which reads
    // "1". -0.25 gives "-1/4". 0.3 is off the grid and reads "0.3". Values beyond a million
    // quarters also keep the decimal form.
    const double quarters = t * 4;
    if (quarters != std::round(quarters) || std::abs(quarters) > 1e6)
        return QString::number(t, 'g', 6);
    long n = std::lround(quarters), d = 4;
    const long g = std::gcd(n, d);
    n /= g;
    d /= g;
    return d == 1 ? QString::number(n) : QStringLiteral("%1/%2").arg(n).arg(d);
}

// Coordinate k of operation n in the usual form, e.g. "-x+1/2".
QString coordinate(Module1::Integer k, Module1::Integer n)
{
    // Indexed 1 to 3 by l, so entry 0 is never used.
    static const char names[] = {' ', 'x', 'y', 'z'};
    QString out;
    // Each nonzero fs(l, k, n) adds the l-th letter, signed, with its size as a fraction when it
    // is not 1. For example, fs -1, 0, 0 with ts 0.5 gives "-x+1/2".
    for (Module1::Integer l = 1; l <= 3; ++l) {
        const double f = Module1::fs(l, k, n);
        if (f == 0)
            continue;
        if (f < 0)
            out += QLatin1Char('-');
        else if (!out.isEmpty())
            out += QLatin1Char('+');
        if (std::abs(f) != 1)
            out += fraction(std::abs(f));
        out += QLatin1Char(names[l]);
    }
    const double t = Module1::ts(k, n);
    if (t > 0)
        out += (out.isEmpty() ? QString() : QStringLiteral("+")) + fraction(t);
    else if (t < 0)
        out += QLatin1Char('-') + fraction(-t);
    // An all-zero row reads "0".
    return out.isEmpty() ? QStringLiteral("0") : out;
}

// Prints one line per operation, 1 to nsym, then a blank line, then one line per position, 1 to
// np, with four decimals and the sign of pos(4, j) as +1 or -1.
QString listing()
{
    using namespace Module1;
    QString out;
    for (Integer n = 1; n <= nsym; ++n)
        out += coordinate(1, n) + QLatin1Char(',') + coordinate(2, n) + QLatin1Char(',')
            + coordinate(3, n) + QLatin1Char('\n');
    out += QLatin1Char('\n');
    for (Integer j = 1; j <= np; ++j) {
        // Adding 0.0 turns a rounded -0 into 0.
        out += QString::asprintf("%.4f %.4f %.4f %+d\n", pos(1, j) + 0.0, pos(2, j) + 0.0,
                                 pos(3, j) + 0.0, pos(4, j) < 0 ? -1 : 1);
    }
    return out;
}

// "Pnma 62 P b n m": the first two words never hold a space, the rest is the setting (or,
// for a multiple cell, ", extra translations (0, 0, 1/2)").
QString identityLine()
{
    const Groups::Identity id = Groups::identify();
    // Number 0 is the mark of a group that could not be named.
    if (id.number == 0)
        return QStringLiteral("unidentified 0\n");
    QString line = QString::fromStdString(id.symbol) + QLatin1Char(' ') + QString::number(id.number);
    if (!id.setting.empty())
        line += QLatin1Char(' ') + QString::fromStdString(id.setting);
    // No setting names a multiple cell; its translations are said instead.
    if (!id.extraTranslations.empty())
        line += QStringLiteral(", extra translations ") + QString::fromStdString(id.extraTranslations);
    return line + QLatin1Char('\n');
}

// Sets the cell and enters the group's elements; empty, or the complaint.
QString loadGroup(const QString& name, bool monoclinic)
{
    const Groups::Entry* entry = Groups::find_entry(name.toStdString());
    // A null entry means the name matches no group in the catalogue.
    if (entry == nullptr)
        return QStringLiteral("option --group: no monoclinic or orthorhombic space group '%1'").arg(name);
    const QString symbol = QString::fromStdString(entry->symbol);
    // Some entries exist but cannot be built, and their reason is reported as given.
    if (!entry->buildable())
        return QStringLiteral("option --group: %1 %2").arg(symbol, QString::fromStdString(entry->reason));
    if (monoclinic && !entry->monoclinic)
        return QStringLiteral("option --group: %1 is orthorhombic, which --monoclinic contradicts").arg(symbol);
    const std::string error = Groups::load(*entry);
    return error.empty() ? QString() : QStringLiteral("option --group: %1").arg(QString::fromStdString(error));
}

// PICTURES

QImage drawView(Module1::Integer view)
{
    // The size comes from canvaswidth and canvasheight, set in main. A null image means the
    // allocation failed, and writeViews reports it as a memory shortage.
    QImage image(static_cast<int>(Module1::canvaswidth), static_cast<int>(Module1::canvasheight),
                 QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        Module1::PainterGraphics g(painter);
        Module1::clearwin(g);
        Module1::display(g, view, {}, false);
    }
    painter.end();
    return image;
}

// A picture of the view's size that has no pixels: text is measured on an image's painter
// as drawing the picture would measure it, and nothing is drawn, so describing a view of
// any size costs the layout alone.
class Unpainted : public Module1::PainterGraphics {
public:
    // Reports the view's size while every drawing call does nothing. Layout and text measurement
    // still run through the real painter.
    Unpainted(QPainter& painter, double width, double height)
        : PainterGraphics(painter), width_(width), height_(height)
    {
    }
    double Width() const override { return width_; }
    double Height() const override { return height_; }
    void DrawLine(double, double, double, double) override {}
    void DrawLines(const QLineF*, std::size_t) override {}
    void DrawOval(double, double, double, double) override {}
    void FillOval(double, double, double, double) override {}
    void FillRectangle(double, double, double, double) override {}
    void DrawRectangle(double, double, double, double) override {}
    void DrawText(const QString&, double, double) override {}
    void DrawPicture(const QImage&, double, double, double, double, double, double, double, double) override {}

private:
    double width_, height_;
};

QJsonObject describeView(Module1::Integer view)
{
    // A 1x1 image is enough for a painter that measures text. The picture size comes from
    // Unpainted.
    QImage measure(1, 1, QImage::Format_RGB32);
    QPainter painter(&measure);
    Unpainted g(painter, static_cast<double>(Module1::canvaswidth), static_cast<double>(Module1::canvasheight));
    Module1::clearwin(g);
    // The JSON for one view is whatever display returns.
    return Module1::display(g, view);
}

// Group, number and setting ("P n m a" for the standard axes too), then every view.
QJsonObject describeViews()
{
    const Groups::Identity id = Groups::identify();
    std::string setting = id.setting;
    // A multiple cell has no setting: naming the standard one would name a wrong one.
    if (setting.empty() && id.extraTranslations.empty())
        if (const Groups::Setting* standard = Groups::standard_setting(id.number))
            setting = Groups::plain_setting(standard->hm);
    QJsonArray views;
    for (Module1::Integer view = 1; view <= 3; ++view)
        views.append(describeView(view));
    // Group, setting and extraTranslations are JSON null when absent. Number stays 0 for an
    // unidentified group.
    return {{QStringLiteral("group"), id.number == 0 ? QJsonValue(QJsonValue::Null)
                                                     : QJsonValue(QString::fromStdString(id.symbol))},
            {QStringLiteral("number"), id.number},
            {QStringLiteral("setting"), setting.empty() ? QJsonValue(QJsonValue::Null)
                                                        : QJsonValue(QString::fromStdString(setting))},
            {QStringLiteral("extraTranslations"), id.extraTranslations.empty()
                                                      ? QJsonValue(QJsonValue::Null)
                                                      : QJsonValue(QString::fromStdString(id.extraTranslations))},
            {QStringLiteral("views"), views}};
}

// Starts from a diagram file: its switches, unless the command line turns them off.
QString loadDiagram(const QString& path, Options& o)
{
    // Document::open loads the cell, elements, position and switches.
    if (const QString e = Document::open(path); !e.isEmpty())
        return e;
    // A switch stays on only when the file has it on and the command line does not turn it off.
    // All elements is on when either asks for it.
    o.symbols = Module1::sym != 0 && !o.noSymbols;
    o.positions = Module1::eqpos != 0 && !o.noPositions;
    o.allElements = o.allElements || Module1::allelements != 0;
    return {};
}

QString loadCif(const QString& path, const std::optional<QString>& label)
{
    // The file name in curly quotes, used in every message.
    const QString name = QStringLiteral("“%1”").arg(QFileInfo(path).fileName());
    Cif::Structure structure;
    const std::string problem = Cif::read(QFile::encodeName(path).toStdString(), structure);
    if (!problem.empty())
        return QStringLiteral("Could not open %1: %2.").arg(name, QString::fromStdString(problem));
    // -1 means no site. With a label, the first site whose label matches is taken.
    int site = -1;
    if (label) {
        for (std::size_t i = 0; i < structure.sites.size() && site < 0; ++i)
            if (QString::fromStdString(structure.sites[i].label) == *label)
                site = static_cast<int>(i);
        if (site < 0)
            return QStringLiteral("%1 has no atom site '%2'").arg(name, *label);
    }
    const std::string error = Cif::load(structure, site);
    if (!error.empty())
        return QStringLiteral("Could not open %1: %2.").arg(name, QString::fromStdString(error));
    // The sites are not where the file has them: say so, or a reader compares in vain.
    if (structure.moved())
        std::fprintf(stderr, "orbelle-render: note: %s: %s\n", qUtf8Printable(name), structure.movedNote().c_str());
    // The sheet and the proposed names say where the diagram came from, as in the window.
    Document::setSource({QFileInfo(path).absoluteFilePath(), label.value_or(QString())});
    return {};
}

// SVG and PDF views and the sheet, through the export routines.
QString writeExports(const QString& folder, const Options& o)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create folder '%1'").arg(folder);
    Export::Options options;
    options.viewSize = QSizeF(o.width, o.height);
    options.factor = o.scale;
    const QString suffix = QLatin1Char('.') + Export::suffix(o.format);
    // With --sheet, only the sheet is written, not the three views.
    if (o.sheet)
        return Export::write(QDir(folder).filePath(QStringLiteral("sheet") + suffix), Export::kSheet,
                             o.format, options);
    // Stops at the first view that fails and returns its complaint.
    for (int view = 1; view <= 3; ++view)
        if (const QString e = Export::write(QDir(folder).filePath(Export::name(view) + suffix), view,
                                            o.format, options);
            !e.isEmpty())
            return e;
    return {};
}

QString writeViews(const QString& folder)
{
    // PNG views are drawn here with drawView and named by Export::name, such as ab.png.
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create folder '%1'").arg(folder);
    for (Module1::Integer view = 1; view <= 3; ++view) {
        const QString path = QDir(folder).filePath(Export::name(static_cast<int>(view)) + QStringLiteral(".png"));
        const QImage image = drawView(view);
        if (image.isNull())
            return QStringLiteral("not enough memory for a %1x%2 picture")
                .arg(Module1::canvaswidth).arg(Module1::canvasheight);
        if (const QString reason = SafeWrite::writeImage(image, path, "png"); !reason.isEmpty())
            return QStringLiteral("cannot write '%1': %2").arg(path, reason);
    }
    return {};
}

// Every complaint goes to stderr with the program's name in front.
void fail(const QString& message)
{
    std::fprintf(stderr, "orbelle-render: %s\n", qUtf8Printable(message));
}

}  // namespace

int main(int argc, char* argv[])
{
    // Paths are used as the bytes given; bytes that do not come back from the text they
    // decode to would name another file, so they are refused.
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString arg = QFile::decodeName(bytes);
        // An argument whose bytes do not survive decoding and encoding again is refused, so a path
        // always opens the file whose bytes were given.
        if (QFile::encodeName(arg) != bytes) {
            fail(QStringLiteral("argument %1 is not valid text in this system's encoding").arg(i));
            return kUsageError;
        }
        args << arg;
    }
    Options o;
    if (const QString e = parseArguments(args, o); !e.isEmpty()) {
        fail(e);
        return kUsageError;
    }
    // Checked after parsing, so --help with a malformed argument still fails.
    if (o.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    using namespace Module1;
    // A window twice the picture's size gives views, and margins, of the picture's size.
    startup(2 * static_cast<Integer>(o.width), 2 * static_cast<Integer>(o.height));
    // The monoclinic cell is chosen before any group, file or command is entered.
    if (o.monoclinic) {
        aa = 0.05f;
        clear();
    }
    // Order: the single source (group, diagram or CIF), then --general, then the commands. Each
    // later step builds on, or overrides, the earlier ones.
    if (o.group) {
        if (const QString e = loadGroup(*o.group, o.monoclinic); !e.isEmpty()) {
            fail(e);
            return kUsageError;
        }
    }
    if (o.diagram) {
        if (const QString e = loadDiagram(*o.diagram, o); !e.isEmpty()) {
            fail(e);
            return kUsageError;
        }
    }
    if (o.cif) {
        if (const QString e = loadCif(*o.cif, o.site); !e.isEmpty()) {
            fail(e);
            return kUsageError;
        }
    }
    // Applied after the source, so --general replaces the position from the file or CIF.
    if (o.general && !set_general((*o.general)[0], (*o.general)[1], (*o.general)[2])) {
        fail(QStringLiteral("option --general: not a position"));
        return kUsageError;
    }
    // Commands as a diagram file's: a second centering is refused, not silently put in the
    // first one's place.
    for (int i = 0; i < o.commands.size(); ++i) {
        // i + 1 numbers the command in any complaint, counting from 1.
        if (const QString e = Document::enter_command(o.commands[i].toStdString(), i + 1); !e.isEmpty()) {
            fail(e);
            return kUsageError;
        }
    }

    // Output order is always identify, list, explain, then absences.
    if (o.identify)
        std::fputs(qUtf8Printable(identityLine()), stdout);
    if (o.list)
        std::fputs(qUtf8Printable(listing()), stdout);
    if (o.explain) {
        const std::vector<Groups::Entered> entered = Groups::entered_elements();
        for (const Groups::Explanation& e : Groups::explain())
            std::printf("%s\n", Groups::explanation_line(e, entered).c_str());
    }
    if (o.absences)
        for (const Groups::Miller& hkl : Groups::absences(Groups::current_group(), *o.absences))
            std::printf("%d %d %d\n", hkl[0], hkl[1], hkl[2]);
    // The print-only options end here, before any GUI application exists, unless --describe or
    // --out asks for more.
    if ((o.list || o.identify || o.explain || o.absences) && !o.describe && !o.out)
        return 0;

    // Pictures only: never a window, so never a display, whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the program name is passed on.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);  // our own arguments are not Qt's to read

    // The picture size replaces the doubled start-up size, and set_borders then follows it.
    canvaswidth = o.width;
    canvasheight = o.height;
    set_borders();
    pf = o.scale;
    linethickness = o.lineThickness;
    ifont = o.fontOffset;
    sym = o.symbols ? 1 : 0;
    eqpos = o.positions ? 1 : 0;
    allelements = o.allElements ? 1 : 0;
    // One compact JSON line. Pictures follow only when --out is also given.
    if (o.describe) {
        std::fputs(QJsonDocument(describeViews()).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputs("\n", stdout);
        if (!o.out)
            return 0;
    }
    const QString folder = o.out.value_or(QStringLiteral("."));
    // A sheet or SVG/PDF goes through the export routines. Plain PNG views are drawn directly.
    const bool exports = o.sheet || o.format != Export::Format::Png;
    if (const QString e = exports ? writeExports(folder, o) : writeViews(folder); !e.isEmpty()) {
        fail(e);
        return kWriteError;
    }
    return 0;
}
