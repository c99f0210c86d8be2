// The kept pixels of a view: shown again only while the view draws the very same calls,
// and then exactly what drawing it directly shows; drawn afresh after any change.
#include "engine/module1.h"
#include "render/allelements.h"
#include "render/kept_picture.h"
#include "render/painter_graphics.h"
#include "render/view.h"

#include <QPainter>
#include <QTest>

#include <functional>

using namespace Module1;
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// F centring with planes, axes and centres along every axis: labels that move, commas,
// divided circles, corner symbols and arrows all at once.
const char* const kHeavy[] = {"L5", "m10", "g101", "g112", "m21", "g212", "m32", "g323",
                              "r1000", "s2101", "r3000", "i0000", "i0111"};

void enterHeavy()
{
    startup(800, 600);
    for (const char* c : kHeavy)
        apply_command(c);
    sym = 1;
    eqpos = 1;
}

std::function<void(Graphics&)> view(Integer v)
{
    return [v](Graphics& g) {
        clearwin(g);
        display(g, v, {}, false);
    };
}

QImage blank(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage direct(const QSize& size, const std::function<void(Graphics&)>& draw)
{
    QImage image = blank(size);
    QPainter painter(&image);
    PainterGraphics g(painter);
    draw(g);
    return image;
}

QImage throughKept(KeptPicture& kept, const QSize& size, const std::function<void(Graphics&)>& draw)
{
    QImage image = blank(size);
    QPainter painter(&image);
    kept.paint(painter, draw);
    return image;
}

}  // namespace

class TestKeptPicture : public QObject {
    Q_OBJECT

private slots:
    void init() { enterHeavy(); }
    void cleanup()
    {
        allelements = 0;
        derivedcolour = true;
        aa = 0;
        startup(800, 600);
    }

    void sameCallsShowTheKeptPixels_data()
    {
        QTest::addColumn<int>("view");
        QTest::newRow("ab") << 1;
        QTest::newRow("bc") << 2;
        QTest::newRow("ca") << 3;
    }

    // The kept pixels are those of drawing directly, the first time and every time after.
    void sameCallsShowTheKeptPixels()
    {
        QFETCH(int, view);
        const QSize size(static_cast<int>(canvaswidth), static_cast<int>(canvasheight));
        const QImage want = direct(size, ::view(view));
        KeptPicture kept;
        QCOMPARE(throughKept(kept, size, ::view(view)), want);
        QVERIFY(!kept.reused());
        for (int n = 0; n < 2; ++n) {
            QCOMPARE(throughKept(kept, size, ::view(view)), want);
            QVERIFY(kept.reused());
        }
    }

    void anyChangeDrawsAfresh_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<std::function<void()>>("change");
        QTest::newRow("element added") << 3 << std::function<void()>([] { apply_command("r2000"); });
        QTest::newRow("position moved") << 1 << std::function<void()>([] {
            pos(1, 1) = pos(1, 1) + 0.01f;
            np = 1;
            make_equiv();
        });
        QTest::newRow("symbols hidden") << 2 << std::function<void()>([] { sym = 0; });
        QTest::newRow("positions hidden") << 1 << std::function<void()>([] { eqpos = 0; });
        QTest::newRow("step text hidden") << 1 << std::function<void()>([] { istep = false; });
        // The step text's number alone: its box may well stay the same.
        QTest::newRow("step count only") << 1 << std::function<void()>([] { nsym = nsym + 1; });
        QTest::newRow("thicker lines") << 2 << std::function<void()>([] { linethickness = linethickness + 1; });
        QTest::newRow("larger text") << 3 << std::function<void()>([] { ifont = ifont + 1; });
        QTest::newRow("cell leans") << 3 << std::function<void()>([] { aa = 0.05f; });
        QTest::newRow("all elements shown") << 1 << std::function<void()>([] { allelements = 1; });
    }

    // After each change the view shows the new drawing, and keeps it from then on.
    void anyChangeDrawsAfresh()
    {
        QFETCH(int, view);
        QFETCH(std::function<void()>, change);
        const QSize size(static_cast<int>(canvaswidth), static_cast<int>(canvasheight));
        KeptPicture kept;
        const QImage before = throughKept(kept, size, ::view(view));
        change();
        const QImage want = direct(size, ::view(view));
        QVERIFY(want != before);
        QCOMPARE(throughKept(kept, size, ::view(view)), want);
        QVERIFY(!kept.reused());
        QCOMPARE(throughKept(kept, size, ::view(view)), want);
        QVERIFY(kept.reused());
    }

    // Derived elements change colour without a single coordinate changing.
    void colourAloneDrawsAfresh()
    {
        allelements = 1;
        const QSize size(static_cast<int>(canvaswidth), static_cast<int>(canvasheight));
        KeptPicture kept;
        const QImage coloured = throughKept(kept, size, ::view(1));
        derivedcolour = false;
        const QImage plain = throughKept(kept, size, ::view(1));
        QVERIFY(!kept.reused());
        QVERIFY(plain != coloured);
        QCOMPARE(plain, direct(size, ::view(1)));
    }

    // A larger device with the same drawing (the view keeps its corner) is drawn anew,
    // not stretched, and an undone change shows the first picture again.
    void deviceAndUndo()
    {
        const QSize size(static_cast<int>(canvaswidth), static_cast<int>(canvasheight));
        KeptPicture kept;
        const QImage first = throughKept(kept, size, ::view(2));
        const QSize larger = size + QSize(30, 20);
        QCOMPARE(throughKept(kept, larger, ::view(2)), direct(larger, ::view(2)));
        QVERIFY(!kept.reused());
        sym = 0;
        QCOMPARE(throughKept(kept, size, ::view(2)), direct(size, ::view(2)));
        sym = 1;
        QCOMPARE(throughKept(kept, size, ::view(2)), first);
    }
};

QTEST_MAIN(TestKeptPicture)
#include "test_kept_picture.moc"
