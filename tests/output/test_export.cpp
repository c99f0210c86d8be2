// Export: the sheet's lines, SVG that keeps its text as text, PDF of vector paths and
// fonts with no picture in it, and views drawn as the screen draws them.
#include "output/export/export.h"
#include "poppler.h"

#include "groups/catalogue.h"
#include "engine/module1.h"
#include "render/allelements.h"
#include "render/painter_graphics.h"
#include "render/view.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <gemmi/symmetry.hpp>

#include <algorithm>
#include <set>

namespace {

int inkIn(const QImage& image, const QRect& box)
{
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); y += 2)
        for (int x = box.left(); x <= box.right(); x += 2)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

// What is drawn, as pixels at one pixel a unit: a PNG as it is, SVG through QSvgRenderer,
// PDF through poppler (a null picture when poppler is missing).
QImage rasterised(int what, Export::Format format, const QSizeF& size, const QString& folder)
{
    Export::Options options;
    options.viewSize = size;
    QString error;
    const QByteArray bytes = Export::render(what, format, options, &error);
    if (!error.isEmpty())
        return {};
    QImage image;
    switch (format) {
    case Export::Format::Png:
        image = QImage::fromData(bytes);
        break;
    case Export::Format::Svg: {
        image = QImage(size.toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QSvgRenderer svg(bytes);
        QPainter painter(&image);
        svg.render(&painter);
        break;
    }
    case Export::Format::Pdf: {
        const QString stem = QDir(folder).filePath(QStringLiteral("raster-%1").arg(what));
        QFile pdf(stem + ".pdf");
        if (!pdf.open(QIODevice::WriteOnly) || pdf.write(bytes) != bytes.size())
            return {};
        pdf.close();
        if (!poppler("pdftoppm", {"-r", "144", "-png", "-singlefile", pdf.fileName(), stem}).isEmpty())
            return {};
        image = QImage(stem + ".png");
        break;
    }
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// Pixels of `area` of a that differ visibly from b at the same place less `offset`,
// leaving out those inside any of `skip`; the first of them goes into where.
int differing(const QImage& a, const QImage& b, const QRect& area, const QPoint& offset,
              const std::vector<QRect>& skip, QPoint* where)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint p(x, y);
            if (std::any_of(skip.begin(), skip.end(), [&](const QRect& r) { return r.contains(p); }))
                continue;
            const QPoint q = p - offset;
            if (!b.rect().contains(q) || std::abs(qGray(a.pixel(p)) - qGray(b.pixel(q))) > 48) {
                if (count++ == 0)
                    *where = p;
            }
        }
    return count;
}

}  // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Module1::startup(800, 600);
        Module1::eqpos = 1;
    }
    void sheetLines_data();
    void sheetLines();
    void sheetListsPositionsAsTheTables_data();
    void sheetListsPositionsAsTheTables();
    void elementLinesWordTheElements_data();
    void elementLinesWordTheElements();
    void svgKeepsTextAsText_data();
    void svgKeepsTextAsText();
    void pdfHoldsVectorsAndFonts_data();
    void pdfHoldsVectorsAndFonts();
    void pngViewIsTheScreenDrawing();
    void sheetShowsEveryPart();
    void sheetViewsStayInTheirFrames_data();
    void sheetViewsStayInTheirFrames();
    void surfaceComesBack();
    void fileNames();
};

void TestExport::sheetLines_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("order");  // operations per cell, from the Tables
    QTest::newRow("Pnma") << "Pnma" << "Pnma (No. 62)" << 8;
    QTest::newRow("Pbnm") << "P b n m" << "Pnma (No. 62), setting P b n m" << 8;
    QTest::newRow("Fmmm") << "Fmmm" << "Fmmm (No. 69)" << 32;
    QTest::newRow("C2/c") << "C2/c" << "C2/c (No. 15)" << 8;
}

void TestExport::sheetLines()
{
    QFETCH(QString, group);
    QFETCH(QString, title);
    QFETCH(int, order);
    loadGroup(group.toUtf8().constData());
    QCOMPARE(Export::titleLine(), title);
    // One triplet for each centring translation's coset, as the Tables list them.
    const QStringList triplets = Export::tripletLines();
    const int centrings = std::max<int>(1, int(Export::centringLine().count(QLatin1Char('+'))));
    QCOMPARE(triplets.size() * centrings, order);
    QCOMPARE(triplets.first(), QStringLiteral("(1) x,y,z"));
    QCOMPARE(Export::elementLines().size(), int(Module1::nc));
}

void TestExport::sheetListsPositionsAsTheTables_data()
{
    QTest::addColumn<QString>("group");  // the catalogue's name and gemmi's
    QTest::newRow("Fddd origin 1") << "Fddd:1";
    QTest::newRow("Fddd origin 2") << "Fddd:2";
    QTest::newRow("C2/c") << "C2/c";
    QTest::newRow("I2/a") << "I2/a";
    QTest::newRow("Cmce") << "Cmce";
    QTest::newRow("Pnma, no centring line") << "Pnma";
}

// Read off the PDF: the centring translations once, "(0, 0, 0)+  (0, 1/2, 1/2)+ …", then
// the triplets numbered (1), (2), … one for each coset; with the centrings they give
// every operation gemmi lists for the group, each once.
void TestExport::sheetListsPositionsAsTheTables()
{
    QFETCH(QString, group);
    loadGroup(group.toUtf8().constData());
    const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_name(group.toStdString());
    QVERIFY(sg != nullptr);
    const gemmi::GroupOps ops = sg->operations();
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.pdf");
    QCOMPARE(Export::write(path, Export::kSheet, Export::Format::Pdf), QString());
    const QString text = poppler("pdftotext", {path, "-"});
    if (text == QLatin1String("(missing)"))
        QSKIP("poppler-utils is not installed");

    const auto number = [](const QString& f) {
        const QStringList parts = f.trimmed().split('/');
        return parts.size() == 2 ? parts[0].toDouble() / parts[1].toDouble() : parts[0].toDouble();
    };
    std::set<std::array<int, 3>> centrings;
    static const QRegularExpression vector(QStringLiteral("\\(([-0-9/]+), ([-0-9/]+), ([-0-9/]+)\\)\\+"));
    for (auto m = vector.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch v = m.next();
        std::array<int, 3> t{};
        for (int k = 0; k < 3; ++k)
            t[std::size_t(k)] = int(std::lround(number(v.captured(k + 1)) * gemmi::Op::DEN));
        QVERIFY2(centrings.insert(t).second, qPrintable(v.captured(0)));
    }
    std::set<std::array<int, 3>> tables;
    // A primitive cell has no centring line at all.
    if (ops.cen_ops.size() > 1)
        tables.insert(ops.cen_ops.begin(), ops.cen_ops.end());
    QVERIFY(centrings == tables);

    std::map<int, gemmi::Op> listed;
    static const QRegularExpression triplet(QStringLiteral("\\((\\d+)\\) ([-+xyz0-9/]+,[-+xyz0-9/]+,[-+xyz0-9/]+)"));
    for (auto m = triplet.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch t = m.next();
        QVERIFY2(listed.emplace(t.captured(1).toInt(), gemmi::parse_triplet(t.captured(2).toStdString())).second,
                 qPrintable(t.captured(0)));
    }
    QCOMPARE(int(listed.size()), int(ops.sym_ops.size()));
    QCOMPARE(listed.begin()->first, 1);
    QCOMPARE(listed.rbegin()->first, int(listed.size()));
    QCOMPARE(listed.at(1).triplet(), std::string("x,y,z"));
    std::set<std::string> built, expected;
    for (const auto& [n, op] : listed)
        for (const gemmi::Op::Tran& c : ops.cen_ops)
            QVERIFY2(built.insert(op.add_centering(c).wrap().triplet()).second, qPrintable(QString::number(n)));
    for (gemmi::Op op : ops)
        expected.insert(op.wrap().triplet());
    QCOMPARE(built, expected);
}

void TestExport::elementLinesWordTheElements_data()
{
    QTest::addColumn<QString>("command");  // commands entered in turn, with spaces between
    QTest::addColumn<QString>("line");     // the last element's line
    // Glide 1 and 2 run along the first and second in-plane axis; places in eighths say so.
    QTest::newRow("b-glide") << "g111" << "1. b glide ⊥ a at x = 1/4  (g111)";
    QTest::newRow("c-glide-normal-to-b") << "g202" << "1. c glide ⊥ b at y = 0  (g202)";
    QTest::newRow("n-glide") << "g313" << "1. n glide ⊥ c at z = 1/4  (g313)";
    // A d glide comes after the centring its square needs.
    QTest::newRow("d-glide-eighth") << "L1 g114/8" << "2. d glide ⊥ a at x = 1/8  (g114/8)";
    QTest::newRow("centre-eighths") << "i0111/8" << "1. inversion centre at (1/8, 1/8, 1/8)  (i0111/8)";
    QTest::newRow("screw") << "s1011" << "1. 2₁ axis along a at y = 1/4, z = 1/4  (s1011)";
    QTest::newRow("centring") << "L3" << "1. C centering  (L3)";
}

// The sheet names each element as the notes on the views do, not by the command's digits.
void TestExport::elementLinesWordTheElements()
{
    QFETCH(QString, command);
    QFETCH(QString, line);
    Module1::startup(800, 600);
    for (const QString& c : command.split(QLatin1Char(' ')))
        QCOMPARE(QString::fromStdString(Module1::apply_command(c.toStdString())), QString());
    QCOMPARE(Export::elementLines().size(), command.count(QLatin1Char(' ')) + 1);
    QCOMPARE(Export::elementLines().last(), line);
}

void TestExport::svgKeepsTextAsText_data()
{
    QTest::addColumn<int>("what");
    QTest::newRow("sheet") << Export::kSheet;
    QTest::newRow("ab") << 1;
    QTest::newRow("ca") << 3;
}

void TestExport::svgKeepsTextAsText()
{
    QFETCH(int, what);
    loadGroup("Pnma");
    QString error;
    const QByteArray svg = Export::render(what, Export::Format::Svg, {}, &error);
    QCOMPARE(error, QString());
    QXmlStreamReader xml(svg);
    int paths = 0, images = 0;
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("path") || xml.name() == QLatin1String("polyline"))
            ++paths;
        else if (xml.name() == QLatin1String("image"))
            ++images;
        else if (xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(paths > 10);
    QCOMPARE(images, 0);
    // The step text of every view: the number of operations and the lattice letter.
    QVERIFY2(texts.contains(Module1::step_text().simplified()), qPrintable(texts.join(" | ")));
    if (what == Export::kSheet) {
        QVERIFY(texts.contains(QStringLiteral("Pnma (No. 62)")));
        QVERIFY(texts.contains(QStringLiteral("Positions at height z")));  // the key, as text
        QVERIFY(texts.contains(QStringLiteral("(5) -x,-y,-z")));
    }
}

void TestExport::pdfHoldsVectorsAndFonts_data()
{
    svgKeepsTextAsText_data();
}

void TestExport::pdfHoldsVectorsAndFonts()
{
    QFETCH(int, what);
    loadGroup("Cmce");
    QTemporaryDir dir;
    const QString path = dir.filePath("out.pdf");
    QCOMPARE(Export::write(path, what, Export::Format::Pdf), QString());
    const QString images = poppler("pdfimages", {"-list", path});
    if (images == QLatin1String("(missing)"))
        QSKIP("poppler-utils is not installed");
    // The header and its rule, and no picture under them.
    QCOMPARE(images.split('\n', Qt::SkipEmptyParts).size(), 2);
    const QString fonts = poppler("pdffonts", {path});
    QVERIFY2(fonts.split('\n', Qt::SkipEmptyParts).size() > 2, qPrintable(fonts));
    const QString text = poppler("pdftotext", {path, "-"});
    QVERIFY2(text.simplified().contains(Module1::step_text().simplified()), qPrintable(text));
    if (what == Export::kSheet)
        QVERIFY2(text.contains(QStringLiteral("Cmce (No. 64)")), qPrintable(text));
    // With no picture in it, what shows on the page is drawn: lines and glyphs.
    QVERIFY(poppler("pdftoppm", {"-r", "36", "-png", "-singlefile", path, dir.filePath("page")}).isEmpty());
    const QImage page(dir.filePath("page.png"));
    QVERIFY(!page.isNull());
    QVERIFY(inkIn(page, page.rect()) > 100);
}

// A PNG view is pixel for pixel what display() draws on a picture of that size.
void TestExport::pngViewIsTheScreenDrawing()
{
    loadGroup("Pnma");
    Export::Options options;
    options.viewSize = QSizeF(600, 450);
    options.factor = 1.5;
    QString error;
    const QImage exported = QImage::fromData(Export::render(2, Export::Format::Png, options, &error));
    QCOMPARE(exported.size(), QSize(600, 450));

    QImage direct(600, 450, QImage::Format_RGB888);
    direct.fill(Qt::white);
    {
        QPainter painter(&direct);
        Module1::PainterGraphics g(painter);
        Module1::canvaswidth = 600;
        Module1::canvasheight = 450;
        Module1::pf = 1.5;
        Module1::set_borders();
        Module1::clearwin(g);
        Module1::display(g, 2, {}, false);
    }
    QVERIFY(exported.convertToFormat(QImage::Format_RGB888) == direct);
}

// Each of the four panels and the text below them carries ink.
void TestExport::sheetShowsEveryPart()
{
    loadGroup("Pnma");
    const QImage sheet = Export::sheetImage();
    QCOMPARE(sheet.size(), QSize(1190, 1684));
    const int w = 525, h = 393, top = 124, lower = top + h + 20;
    const QRect panels[] = {{60, top, w, h}, {605, top, w, h}, {60, lower, w, h}, {605, lower, w, h},
                            {60, lower + h + 10, 1070, 300}};
    for (const QRect& panel : panels)
        QVERIFY2(inkIn(sheet, panel) > 50, qPrintable(QStringLiteral("%1,%2").arg(panel.x()).arg(panel.y())));
    QVERIFY(inkIn(sheet, {60, 20, 600, 90}) > 20);  // the title
}

void TestExport::sheetViewsStayInTheirFrames_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<Export::Format>("format");
    QTest::addColumn<QVector<float>>("general");
    const QVector<float> start{0.1f, 0.1f, 0.1f};
    // Copies of a point near the corner lie on the cell's edges and beyond them.
    const QVector<float> edge{0.96f, 0.03f, 0.5f};
    QTest::newRow("svg") << "Pnma" << Export::Format::Svg << start;
    QTest::newRow("pdf") << "Pnma" << Export::Format::Pdf << start;
    QTest::newRow("png-clipboard") << "Pnma" << Export::Format::Png << start;
    QTest::newRow("svg-edge") << "Pnma" << Export::Format::Svg << edge;
    QTest::newRow("pdf-edge") << "Pnma" << Export::Format::Pdf << edge;
    // Margins full of axes, whose arrows and planes' lines reach the frames' edges.
    for (const char* group : {"Fddd:1", "Fdd2", "Cmce", "Immm"}) {
        QTest::addRow("svg-%s", group) << group << Export::Format::Svg << edge;
        QTest::addRow("pdf-%s", group) << group << Export::Format::Pdf << edge;
    }
}

// Every element: the symbols of the neighbouring cells reach past each view.
// Outside the frames the sheet is what it is with the views left empty; inside each
// frame, what that view exported alone at the frame's size shows.
void TestExport::sheetViewsStayInTheirFrames()
{
    QFETCH(QString, group);
    QFETCH(Export::Format, format);
    QFETCH(QVector<float>, general);
    loadGroup(group.toUtf8().constData());
    QVERIFY(Module1::set_general(general[0], general[1], general[2]));
    Module1::allelements = 1;
    QTemporaryDir dir;
    if (format == Export::Format::Pdf && poppler("pdftoppm", {"-v"}) == QLatin1String("(missing)"))
        QSKIP("poppler-utils is not installed");

    const QImage sheet = rasterised(Export::kSheet, format, Export::kSheetSize, dir.path());
    QCOMPARE(sheet.size(), Export::kSheetSize.toSize());
    std::vector<QRect> frames;
    std::vector<QImage> alone;
    for (int v = 1; v <= 3; ++v) {
        frames.push_back(Export::sheetFrame(v).toRect());
        alone.push_back(rasterised(v, format, Export::sheetFrame(v).size(), dir.path()));
        QVERIFY(!alone.back().isNull());
    }
    Module1::sym = 0;
    Module1::eqpos = 0;
    const QImage empty = rasterised(Export::kSheet, format, Export::kSheetSize, dir.path());

    QPoint where;
    const int outside = differing(sheet, empty, sheet.rect(), {}, frames, &where);
    QVERIFY2(outside == 0, qPrintable(QStringLiteral("%1 pixels of the views' ink outside their frames, "
                                                     "the first at (%2, %3)")
                                          .arg(outside).arg(where.x()).arg(where.y())));
    for (int v = 1; v <= 3; ++v) {
        const QRect frame = frames[std::size_t(v - 1)];
        const int inside = differing(sheet, alone[std::size_t(v - 1)], frame, frame.topLeft(), {}, &where);
        QVERIFY2(inside == 0, qPrintable(QStringLiteral("view %1: %2 pixels unlike the view alone, the first at "
                                                        "(%3, %4)")
                                             .arg(v).arg(inside).arg(where.x()).arg(where.y())));
    }
}

void TestExport::surfaceComesBack()
{
    loadGroup("Pnma");
    const auto surface = [] {
        return QList<qint64>{Module1::canvaswidth, Module1::canvasheight, Module1::xbord, Module1::ybord,
                             Module1::np, Module1::nsym, Module1::sym};
    };
    const QList<qint64> before = surface();
    const double pf = Module1::pf;
    QString error;
    Export::render(Export::kSheet, Export::Format::Pdf, {}, &error);
    Export::render(1, Export::Format::Svg, {}, &error);
    QCOMPARE(surface(), before);
    QCOMPARE(Module1::pf, pf);
}

void TestExport::fileNames()
{
    QCOMPARE(Export::name(3), QStringLiteral("ca"));
    QCOMPARE(Export::formatFor("a/b.SVG"), std::optional<Export::Format>(Export::Format::Svg));
    QCOMPARE(Export::formatFor("b.jpg"), std::nullopt);
    QTemporaryDir dir;
    const QString message = Export::write(dir.filePath("none/x.png"), 1, Export::Format::Png);
    QVERIFY2(message.contains("x.png"), qPrintable(message));
}

QTEST_MAIN(TestExport)
#include "test_export.moc"
