// Pixel mapping, the cleared view, the step text and the patterned lines.
#include "call_checks.h"
#include "render/view.h"

#include <QTest>

using namespace Module1;
using checks::Kind;
using Marks = QList<double>;

class TestMappingFrame : public QObject {
    Q_OBJECT

private slots:
    void init() { startup(800, 600); }  // 400 x 300 surface, margins 40 and 30

    void mapping_data();
    void mapping();
    void clearwinFontSize_data();
    void clearwinFontSize();
    void page_data();
    void page();
    void graphLine_data();
    void graphLine();
};

void TestMappingFrame::mapping_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("f");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    // Margins are 10 % of each side, truncated; the cell spans the rest.
    QTest::newRow("origin") << 400 << 300 << 0.0f << 40.0 << 30.0;
    QTest::newRow("far corner") << 400 << 300 << 1.0f << 360.0 << 270.0;
    QTest::newRow("quarter") << 400 << 300 << 0.25f << 120.0 << 90.0;
    QTest::newRow("corner symbol reach 1.115") << 400 << 300 << 1.115f << 396.8 << 297.6;
    QTest::newRow("copy half a cell out") << 400 << 300 << -0.5f << -120.0 << -90.0;
    QTest::newRow("saved picture 3200x2400") << 3200 << 2400 << 0.5f << 1600.0 << 1200.0;
    // 401 x 301: margins 40 and 30, cell 321 x 241
    QTest::newRow("odd size") << 401 << 301 << 0.5f << 200.5 << 150.5;
}

void TestMappingFrame::mapping()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, f);
    QFETCH(double, x);
    QFETCH(double, y);
    canvaswidth = width;
    canvasheight = height;
    xbord = static_cast<Integer>(0.1 * width);
    ybord = static_cast<Integer>(0.1 * height);
    QVERIFY(std::abs(xw(f) - x) < 1e-3);
    QVERIFY(std::abs(yh(f) - y) < 1e-3);
}

void TestMappingFrame::clearwinFontSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("xmargin");
    QTest::addColumn<int>("ymargin");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("offset");
    QTest::addColumn<float>("fontSize");

    // 0.4 x the smaller margin, rounded, plus scale x offset.
    QTest::newRow("start-up window") << 400 << 300 << 40 << 30 << 1.0 << 2 << 14.0f;
    QTest::newRow("12.8 rounds up") << 400 << 320 << 40 << 32 << 1.0 << 2 << 15.0f;
    QTest::newRow("14.4 rounds down") << 400 << 360 << 40 << 36 << 1.0 << 2 << 16.0f;
    QTest::newRow("half scale") << 400 << 300 << 40 << 30 << 0.5 << 2 << 13.0f;
    QTest::newRow("smallest offset") << 400 << 300 << 40 << 30 << 1.0 << -2 << 10.0f;
    QTest::newRow("printer page") << 3000 << 2400 << 300 << 240 << 4.0 << 2 << 104.0f;
}

void TestMappingFrame::clearwinFontSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, xmargin);
    QFETCH(int, ymargin);
    QFETCH(double, scale);
    QFETCH(int, offset);
    QFETCH(float, fontSize);
    canvaswidth = width;
    canvasheight = height;
    xbord = xmargin;
    ybord = ymargin;
    pf = scale;
    ifont = offset;

    RecordingGraphics g(width, height);
    clearwin(g);
    QCOMPARE(g.FontSize(), fontSize);
    QCOMPARE(g.DrawingColor(), kInk);
    const auto& calls = g.calls();
    QCOMPARE(calls.size(), std::size_t(3));
    CHECK_CALL(calls[0], Kind::FilledRectangle, 0, 0, double(width), double(height));
    QCOMPARE(calls[0].color, kWhite);
    CHECK_CALL(calls[1], Kind::FilledRectangle, 0, 0, xmargin / 2.0, ymargin / 2.0);
    QCOMPARE(calls[1].color, kWhite);
    // The step text follows at the new size, its baseline one line down.
    CHECK_CALL(calls[2], Kind::Text, 1, double(fontSize));
    QCOMPARE(calls[2].text, QStringLiteral("1  P"));
    QCOMPARE(calls[2].color, kInk);
}

void TestMappingFrame::page_data()
{
    QTest::addColumn<bool>("step");
    QTest::addColumn<int>("operations");
    QTest::addColumn<QString>("centering");
    QTest::addColumn<int>("xmargin");
    QTest::addColumn<int>("ymargin");
    QTest::addColumn<QString>("text");

    QTest::newRow("eight operations, C-centred") << true << 8 << "C" << 40 << 30 << "8  C";
    QTest::newRow("odd margins halve to fractions") << true << 1 << "P" << 45 << 33 << "1  P";
    QTest::newRow("step text switched off") << false << 4 << "I" << 40 << 30 << "";
}

void TestMappingFrame::page()
{
    QFETCH(bool, step);
    QFETCH(int, operations);
    QFETCH(QString, centering);
    QFETCH(int, xmargin);
    QFETCH(int, ymargin);
    QFETCH(QString, text);
    istep = step;
    nsym = operations;
    prev = centering.toStdString();
    xbord = xmargin;
    ybord = ymargin;

    RecordingGraphics g(400, 300);
    g.setFontSize(20);
    g.setDrawingColor(kOutline);
    Module1::page(g);
    const auto& calls = g.calls();
    QCOMPARE(calls.size(), std::size_t(text.isEmpty() ? 1 : 2));
    CHECK_CALL(calls[0], Kind::FilledRectangle, 0, 0, xmargin / 2.0, ymargin / 2.0);
    QCOMPARE(calls[0].color, kWhite);
    QCOMPARE(g.DrawingColor(), kInk);
    if (text.isEmpty())
        return;
    CHECK_CALL(calls[1], Kind::Text, 1, 20);  // baseline = one line of the font
    QCOMPARE(calls[1].text, text);
    QCOMPARE(calls[1].color, kInk);
}

void TestMappingFrame::graphLine_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<double>("scale");
    QTest::addColumn<Marks>("ends");  // x1, y1, x2, y2
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("markPen");
    QTest::addColumn<Marks>("first");
    QTest::addColumn<Marks>("second");
    QTest::addColumn<Marks>("last");
    QTest::addColumn<double>("penAfter");

    // Surface 400 x 300: the pattern runs while x < 380 and y < 285. The pen is 7 before
    // each call, so "unchanged" shows as 7.
    const Marks across{20, 100, 380, 100};
    QTest::newRow("solid") << 0 << 2 << 1.0 << across << 1 << 7.0 << across << Marks{}
                           << across << 2.0;
    QTest::newRow("solid drawn right to left too")
        << 0 << 2 << 1.0 << Marks{380, 100, 20, 100} << 1 << 7.0 << Marks{380, 100, 20, 100}
        << Marks{} << Marks{380, 100, 20, 100} << 2.0;
    // s = 2: pen 3, dots 3 long every 9; starts 20, 29, ... 371.
    QTest::newRow("dotted, thickness 2") << 1 << 2 << 1.0 << across << 40 << 3.0
                                         << Marks{20, 100, 23, 100} << Marks{29, 100, 32, 100}
                                         << Marks{371, 100, 374, 100} << 2.0;
    // s = 1: 1.5 truncates to 1, gap 3.
    QTest::newRow("dotted, thickness 1") << 1 << 1 << 1.0 << across << 90 << 1.5
                                         << Marks{20, 100, 21, 100} << Marks{24, 100, 25, 100}
                                         << Marks{376, 100, 377, 100} << 1.0;
    // s = 3: 4.5 truncates to 4, gap 9.
    QTest::newRow("dotted, thickness 3") << 1 << 3 << 1.0 << across << 28 << 4.5
                                         << Marks{20, 100, 24, 100} << Marks{33, 100, 37, 100}
                                         << Marks{371, 100, 375, 100} << 3.0;
    // s = 1.5 (half scale, thickness 3): 2.25 truncates to 2, gap 4.5.
    QTest::newRow("dotted, half scale") << 1 << 3 << 0.5 << across << 56 << 2.25
                                        << Marks{20, 100, 22, 100} << Marks{26.5, 100, 28.5, 100}
                                        << Marks{377.5, 100, 379.5, 100} << 1.5;
    // Dashes 12 every 20; the last starts at 360.
    QTest::newRow("dashed") << 2 << 2 << 1.0 << across << 18 << 7.0 << Marks{20, 100, 32, 100}
                            << Marks{40, 100, 52, 100} << Marks{360, 100, 372, 100} << 2.0;
    // Period 30: dash 12, dot 3 at 18, next dash at 27; last dash at 371, its dot at 389.
    QTest::newRow("dash-dot") << 3 << 2 << 1.0 << across << 28 << 7.0 << Marks{20, 100, 32, 100}
                              << Marks{38, 100, 41, 100} << Marks{389, 100, 392, 100} << 2.0;
    // Downwards from 15: starts 15, 35, ... 275, overrunning 285 by less than a dash.
    QTest::newRow("dashed downwards") << 2 << 2 << 1.0 << Marks{50, 15, 50, 285} << 14 << 7.0
                                      << Marks{50, 15, 50, 27} << Marks{50, 35, 50, 47}
                                      << Marks{50, 275, 50, 287} << 2.0;
    // 45 degrees: dash 12 is 8.485 each way, step 14.142; y stops it after 19 dashes.
    QTest::newRow("diagonal") << 2 << 2 << 1.0 << Marks{20, 20, 120, 120} << 19 << 7.0
                              << Marks{20, 20, 28.4853, 28.4853}
                              << Marks{34.1421, 34.1421, 42.6274, 42.6274}
                              << Marks{274.5584, 274.5584, 283.0437, 283.0437} << 2.0;
    QTest::newRow("bottom cell line is above the limit")
        << 2 << 2 << 1.0 << Marks{20, 270, 380, 270} << 18 << 7.0 << Marks{20, 270, 32, 270}
        << Marks{40, 270, 52, 270} << Marks{360, 270, 372, 270} << 2.0;
    QTest::newRow("line at the limit draws nothing")
        << 2 << 2 << 1.0 << Marks{20, 285, 380, 285} << 0 << 7.0 << Marks{} << Marks{} << Marks{}
        << 2.0;
    QTest::newRow("just above the limit") << 2 << 2 << 1.0 << Marks{20, 284.5, 380, 284.5} << 18
                                          << 7.0 << Marks{20, 284.5, 32, 284.5}
                                          << Marks{40, 284.5, 52, 284.5}
                                          << Marks{360, 284.5, 372, 284.5} << 2.0;
    // Inputs the callers never make: nothing drawn, nothing changed, and the call ends.
    QTest::newRow("pattern leftwards") << 2 << 2 << 1.0 << Marks{380, 100, 20, 100} << 0 << 7.0
                                       << Marks{} << Marks{} << Marks{} << 7.0;
    QTest::newRow("pattern upwards") << 1 << 2 << 1.0 << Marks{50, 285, 50, 15} << 0 << 7.0
                                     << Marks{} << Marks{} << Marks{} << 7.0;
    QTest::newRow("style 4") << 4 << 2 << 1.0 << across << 0 << 7.0 << Marks{} << Marks{}
                             << Marks{} << 7.0;
    QTest::newRow("style -1") << -1 << 2 << 1.0 << across << 0 << 7.0 << Marks{} << Marks{}
                              << Marks{} << 7.0;
    QTest::newRow("zero thickness never advances") << 2 << 0 << 1.0 << across << 0 << 7.0
                                                   << Marks{} << Marks{} << Marks{} << 7.0;
    QTest::newRow("zero scale never advances") << 3 << 2 << 0.0 << across << 0 << 7.0 << Marks{}
                                               << Marks{} << Marks{} << 7.0;
}

void TestMappingFrame::graphLine()
{
    QFETCH(int, style);
    QFETCH(int, thickness);
    QFETCH(double, scale);
    QFETCH(Marks, ends);
    QFETCH(int, count);
    QFETCH(double, markPen);
    QFETCH(Marks, first);
    QFETCH(Marks, second);
    QFETCH(Marks, last);
    QFETCH(double, penAfter);
    linethickness = thickness;
    pf = scale;

    RecordingGraphics g(400, 300);
    g.setPenSize(7);
    Module1::graphLine(g, style, static_cast<Single>(ends[0]), static_cast<Single>(ends[1]),
                       static_cast<Single>(ends[2]), static_cast<Single>(ends[3]));
    const auto& marks = g.calls();
    QCOMPARE(marks.size(), std::size_t(count));
    for (const auto& m : marks) {
        QCOMPARE(m.kind, Kind::Line);
        QCOMPARE(m.pen, markPen);
    }
    if (count > 0) {
        CHECK_CALL_ARGS(marks.front(), Kind::Line, first);
        CHECK_CALL_ARGS(marks.back(), Kind::Line, last);
    }
    if (count > 1)
        CHECK_CALL_ARGS(marks[1], Kind::Line, second);
    QCOMPARE(g.PenSize(), penAfter);
}

QTEST_GUILESS_MAIN(TestMappingFrame)
#include "test_mapping_frame.moc"
