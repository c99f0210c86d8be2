// The key quarter's legend for the colour of derived elements: when it shows, and that at
// every window size it lies whole on blank key, clear of the key's own ink.
#include "startup_fixture.h"

#include "render/allelements.h"
#include "render/recording_graphics.h"
#include "ui/auxiliary/windowpreferences.h"

#include <QAction>
#include <QCheckBox>

#include <optional>

using Module1::RecordingGraphics;

namespace {

// The derived colour at any antialiased strength; the key's own ink is grey, its rules blue.
bool vermilion(QRgb c)
{
    return qRed(c) - qBlue(c) > 100 && qRed(c) > qGreen(c);
}

int vermilionPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += vermilion(image.pixel(x, y));
    return count;
}

bool white(QRgb c)
{
    return (c & 0xFFFFFF) == 0xFFFFFF;
}

// The key quarter as the screen shows it.
QImage keyQuarter(Window1& window)
{
    const QImage shot = window.centralWidget()->grab().toImage();
    const double ratio = shot.devicePixelRatio();
    const QRect place = window.Canvas4()->geometry();
    return shot.copy(QRectF(place.topLeft() * ratio, place.size() * ratio).toRect());
}

// A pixel of `bare` with ink within `reach` of (x, y).
std::optional<QPoint> inkNear(const QImage& bare, int x, int y, int reach)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (bare.valid(p) && !white(bare.pixel(p)))
                return p;
        }
    return std::nullopt;
}

}  // namespace

class TestKey : public QObject {
    Q_OBJECT

    std::unique_ptr<Window1> main;

    // As the user sets it, in the Preferences window.
    void setDerivedColour(bool on)
    {
        main->Windowpref()->trigger();
        QCheckBox* box = Toolkit::existing<WindowPreferences>()->CheckBoxDerived();
        if (box->isChecked() != on)
            QTest::mouseClick(box, Qt::LeftButton);
    }

private slots:
    void init()
    {
        main = Fixture::startAndPressOK();
    }

    void cleanup()
    {
        Fixture::closeDown<WindowPreferences>(main);
    }

    void legendOnlyWhereDerivedElementsShowInColour_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<bool>("symbols");
        QTest::addColumn<bool>("legend");
        QTest::newRow("start-up-colour-alone") << false << true << true << false;
        QTest::newRow("all-elements-in-colour") << true << true << true << true;
        QTest::newRow("all-elements-in-black") << true << false << true << false;
        QTest::newRow("both-off") << false << false << true << false;
        // No element shows at all, so the colour explains nothing.
        QTest::newRow("all-elements-symbols-hidden") << true << true << false << false;
    }

    void legendOnlyWhereDerivedElementsShowInColour()
    {
        QFETCH(bool, all);
        QFETCH(bool, colour);
        QFETCH(bool, symbols);
        QFETCH(bool, legend);
        if (all)
            main->Windowall()->trigger();
        if (!symbols)
            main->Windowsym()->trigger();
        setDerivedColour(colour);
        QCOMPARE(Module1::allelements, Module1::Integer(all ? 1 : 0));
        QCOMPARE(Module1::derivedcolour, colour);

        QCOMPARE(vermilionPixels(keyQuarter(*main)) > 0, legend);

        RecordingGraphics g(400, 300);
        main->Canvas4_Paint(g);
        const std::vector<RecordingGraphics::Call>& calls = g.calls();
        QVERIFY(!calls.empty());
        // Drawn over the picture, never under it.
        QCOMPARE(calls.front().kind, RecordingGraphics::Kind::Picture);
        const std::vector<double>& a = calls.front().args;
        const QRectF picture(a[0], a[1], a[2], a[3]);
        const auto lines = g.calls(RecordingGraphics::Kind::Line);
        const auto texts = g.calls(RecordingGraphics::Kind::Text);
        if (!legend)
            QCOMPARE(calls.size(), size_t(1));
        QCOMPARE(lines.empty(), !legend);
        QCOMPARE(texts.empty(), !legend);
        for (const auto& line : lines) {
            QCOMPARE(line.color, Module1::kDerived);
            QVERIFY2(picture.contains(line.args[0], line.args[1]) && picture.contains(line.args[2], line.args[3]),
                     qPrintable(describe(line)));
        }
        for (const auto& text : texts) {
            QCOMPARE(text.color, Module1::kInk);
            QVERIFY(!text.text.isEmpty());
            const double width = RecordingGraphics::kCharWidth * text.fontSize * text.text.size();
            const QRectF box(text.args[0], text.args[1] - text.fontSize, width, text.fontSize);
            QVERIFY2(picture.contains(box), qPrintable(describe(text)));
        }
    }

    // Every size the Preferences offer, with the screen's own fonts: what the legend adds
    // lands where the bare key is white, two pixels clear of its ink, and reaches no edge of
    // the quarter, so nothing of it is cut off.
    void legendLiesWholeOnBlankKey_data()
    {
        QTest::addColumn<QSize>("area");
        for (const WindowPreferences::WindowSize& row : WindowPreferences::kWindowSizes)
            QTest::newRow(row.text) << QSize(row.width, row.height);
    }

    void legendLiesWholeOnBlankKey()
    {
        QFETCH(QSize, area);
        QVERIFY(Fixture::setArea(area));
        const QImage bare = keyQuarter(*main);
        main->Windowall()->trigger();
        const QImage withLegend = keyQuarter(*main);
        QCOMPARE(withLegend.size(), bare.size());
        QVERIFY(vermilionPixels(withLegend) > 0);

        QRect drawn;
        for (int y = 0; y < bare.height(); ++y)
            for (int x = 0; x < bare.width(); ++x) {
                if (withLegend.pixel(x, y) == bare.pixel(x, y))
                    continue;
                drawn |= QRect(x, y, 1, 1);
                if (const std::optional<QPoint> ink = inkNear(bare, x, y, 2))
                    QFAIL(qPrintable(QStringLiteral("legend at (%1, %2) touches the key's ink at (%3, %4)")
                                         .arg(x).arg(y).arg(ink->x()).arg(ink->y())));
            }
        QVERIFY(!drawn.isEmpty());
        QVERIFY2(bare.rect().adjusted(1, 1, -1, -1).contains(drawn),
                 qPrintable(QStringLiteral("legend spans %1,%2 %3x%4 of %5x%6")
                                .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                                .arg(bare.width()).arg(bare.height())));
    }
};

QTEST_MAIN(TestKey)
#include "test_key.moc"
