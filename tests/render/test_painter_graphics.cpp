// The QPainter context on real images: fonts, text size in surface pixels, the baseline,
// and a few pixels of a drawn view.
#include "render/painter_graphics.h"
#include "render/view.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

using namespace Module1;

namespace {

bool isInk(QRgb p) { return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90; }
bool isWhite(QRgb p) { return p == qRgb(255, 255, 255); }
// A 1-pixel line on a whole coordinate covers two rows half each: half-tone blue.
bool isBlue(QRgb p) { return qBlue(p) > 200 && qRed(p) < 170 && qGreen(p) < 170; }

// First and last rows holding ink.
std::pair<int, int> inkRows(const QImage& image)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

QImage whiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

class TestPainterGraphics : public QObject {
    Q_OBJECT

private slots:
    void fontsResolve_data();
    void fontsResolve();
    void textSizeIsSurfacePixels_data();
    void textSizeIsSurfacePixels();
    void fractionalFontSizes();
    void labelHeightIsOneLine();
    void viewPixels();
    void pictureSourceRectangle();
    void nextPageOnPagedDevice();
    void painterLeftAsFound();
    void largeTextAsTheEngineDrawsIt_data();
    void largeTextAsTheEngineDrawsIt();
};

void TestPainterGraphics::fontsResolve_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("metricCompatible");
    QTest::newRow("Times New Roman")
        << "Times New Roman"
        << QStringList{"Liberation Serif", "Tinos", "Nimbus Roman", "TeX Gyre Termes"};
    QTest::newRow("Helvetica")
        << "Helvetica" << QStringList{"Liberation Sans", "Arimo", "Nimbus Sans", "TeX Gyre Heros"};
}

void TestPainterGraphics::fontsResolve()
{
    QFETCH(QString, name);
    QFETCH(QStringList, metricCompatible);
    QImage image = whiteImage(50, 50);
    QPainter painter(&image);
    PainterGraphics g(painter);
    g.setFontName(name);
    g.setFontSize(20);
    // Without the foundry fontconfig may add, as in "Nimbus Sans [urw]".
    const QString family = QFontInfo(g.font()).family().section(QLatin1String(" ["), 0, 0);
    QVERIFY2(metricCompatible.contains(family), qPrintable(name + " -> " + family));
}

void TestPainterGraphics::textSizeIsSurfacePixels_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("screen-like 96 dpi image") << 96;
    QTest::newRow("printer-like 600 dpi image") << 600;
}

void TestPainterGraphics::textSizeIsSurfacePixels()
{
    QFETCH(int, dpi);
    QImage image = whiteImage(200, 100);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    {
        QPainter painter(&image);
        PainterGraphics g(painter);
        g.setFontName(QStringLiteral("Helvetica"));
        g.setFontSize(40);
        g.setDrawingColor(kInk);
        g.DrawText(QStringLiteral("H"), 20, 70);
    }
    // A capital H is about 0.72 of the size high (Helvetica metrics) and sits on the
    // baseline, whatever the device's resolution.
    const auto [top, bottom] = inkRows(image);
    QVERIFY2(bottom >= 68 && bottom <= 70, qPrintable(QString::number(bottom)));
    const int height = bottom - top + 1;
    QVERIFY2(height >= 27 && height <= 31, qPrintable(QString::number(height)));
}

void TestPainterGraphics::fractionalFontSizes()
{
    QImage image = whiteImage(50, 50);
    QPainter painter(&image);
    PainterGraphics g(painter);
    const QString text = QStringLiteral("HHHHHHHHHH");
    g.setFontSize(20);
    const double at20 = g.TextWidth(text);
    g.setFontSize(20.5f);
    const double at20half = g.TextWidth(text);
    g.setFontSize(21);
    const double at21 = g.TextWidth(text);
    QVERIFY2(at20 < at20half && at20half < at21,
             qPrintable(QStringLiteral("%1 %2 %3").arg(at20).arg(at20half).arg(at21)));
    QCOMPARE(g.FontSize(), 21.0f);
}

void TestPainterGraphics::labelHeightIsOneLine()
{
    QImage image = whiteImage(50, 50);
    QPainter painter(&image);
    PainterGraphics g(painter);
    g.setFontSize(24);
    const double line = QFontMetricsF(g.font(), &image).height();
    // Callers pass the font size as the wrap width and short labels without spaces.
    for (const char* label : {"1/4", "1/2", "P", "C", ".5+"})
        QCOMPARE(g.TextHeight(QString::fromLatin1(label), g.FontSize()), line);
}

void TestPainterGraphics::viewPixels()
{
    startup(800, 600);  // 400 x 300, margins 40 and 30
    QCOMPARE(apply_command("m11"), std::string());  // mirror normal to a at x = 1/4
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::black);  // clearwin must whiten all of it
    {
        QPainter painter(&image);
        PainterGraphics g(painter);
        clearwin(g);
        display(g, 1);
    }
    QVERIFY(isWhite(image.pixel(395, 295)));
    QVERIFY(isWhite(image.pixel(200, 120)));
    // Cell outline along the top edge y = 30 (pen 1).
    bool blue = false;
    for (int y = 29; y <= 31; ++y)
        blue = blue || isBlue(image.pixel(200, y));
    QVERIFY(blue);
    // In the ab view a runs down: solid ink lines at yh(1/4) = 90 and yh(3/4) = 210, pen 2.
    for (int y : {89, 90, 209, 210})
        QVERIFY2(isInk(image.pixel(200, y)), qPrintable(QString::number(y)));
    QVERIFY(isWhite(image.pixel(200, 86)));
    QVERIFY(isWhite(image.pixel(200, 94)));
}

void TestPainterGraphics::pictureSourceRectangle()
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    QImage image = whiteImage(40, 40);
    {
        QPainter painter(&image);
        PainterGraphics g(painter);
        g.DrawPicture(picture, 10, 10, 20, 20, 1, 0, 1, 1);  // the green half only
    }
    QCOMPARE(image.pixel(20, 20), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(12, 12), qRgb(0, 255, 0));
    QVERIFY(isWhite(image.pixel(5, 5)));
}

void TestPainterGraphics::nextPageOnPagedDevice()
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        QPainter painter(&writer);
        PainterGraphics g(painter, &writer);
        g.DrawLine(0, 0, 100, 100);
        g.NextPage();
        g.DrawLine(0, 0, 100, 100);
        g.NextPage();
        g.DrawLine(0, 0, 100, 100);
    }
    QVERIFY(pdf.data().contains("/Count 3"));

    // Without a paged device NextPage has nothing to do.
    QImage image = whiteImage(10, 10);
    QPainter painter(&image);
    PainterGraphics g(painter);
    g.NextPage();
    QVERIFY(painter.isActive());
}

void TestPainterGraphics::painterLeftAsFound()
{
    QImage image = whiteImage(50, 50);
    QPainter painter(&image);
    const QFont font(QStringLiteral("Courier"), 9);
    painter.setFont(font);
    painter.setPen(QPen(Qt::red, 5));
    {
        PainterGraphics g(painter);
        g.setFontName(QStringLiteral("Times New Roman"));
        g.setFontSize(30);
        g.setPenSize(2);
        g.setDrawingColor(kOutline);
        g.DrawLine(0, 0, 10, 10);
        g.DrawText(QStringLiteral("x"), 5, 30);
        QVERIFY(painter.testRenderHint(QPainter::Antialiasing));
    }
    QCOMPARE(painter.font(), font);
    QCOMPARE(painter.pen(), QPen(Qt::red, 5));
}

void TestPainterGraphics::largeTextAsTheEngineDrawsIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("size");
    QTest::addColumn<QPointF>("at");
    // Past 64 pixels the engine fills outlines; the context fills its kept outline.
    QTest::newRow("comma-90") << QStringLiteral(",") << 90.0f << QPointF(40.3, 120.7);
    QTest::newRow("label-280") << QStringLiteral("1/4") << 280.0f << QPointF(10.5, 300.25);
    QTest::newRow("stamp-140.5") << QStringLiteral("13 December 2026 08:47") << 140.5f << QPointF(3, 200);
    QTest::newRow("signs-65") << QStringLiteral("½+ –") << 65.0f << QPointF(7.75, 90);
    // Below it the cache draws: the same call as ever.
    QTest::newRow("label-40") << QStringLiteral("1/8") << 40.0f << QPointF(20.5, 60.5);
}

// The pixels are those of QPainter::drawText at the same place, size and scale.
void TestPainterGraphics::largeTextAsTheEngineDrawsIt()
{
    QFETCH(QString, text);
    QFETCH(float, size);
    QFETCH(QPointF, at);
    QImage drawn(900, 400, QImage::Format_RGB888), expected(900, 400, QImage::Format_RGB888);
    drawn.fill(Qt::white);
    expected.fill(Qt::white);
    for (int twice = 0; twice < 2; ++twice) {  // the second time from the kept outline
        QPainter painter(&drawn);
        PainterGraphics g(painter);
        g.setFontSize(size);
        g.setDrawingColor(0x010101);
        g.DrawText(text, at.x() + 300 * twice, at.y());
    }
    for (int twice = 0; twice < 2; ++twice) {
        QPainter painter(&expected);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        PainterGraphics g(painter);
        g.setFontSize(size);
        painter.setFont(g.font());
        painter.setPen(QColor(1, 1, 1));
        painter.translate(at.x() + 300 * twice, at.y());
        const double k = size / double(g.font().pixelSize());
        if (k != 1)
            painter.scale(k, k);
        painter.drawText(QPointF(0, 0), text);
    }
    QVERIFY(drawn != QImage(900, 400, QImage::Format_RGB888));
    QVERIFY(drawn == expected);
}

QTEST_MAIN(TestPainterGraphics)
#include "test_painter_graphics.moc"
