// WindowLocation: the general position typed as three numbers.
#include "dialog_driver.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <clocale>
#include <cmath>

using Module1::RecordingGraphics;

namespace {

struct Notices {
    Notices()
    {
        Dialogs::setNoticeSeam([this](const QString& message) { messages << message; });
    }
    ~Notices() { Dialogs::setNoticeSeam(nullptr); }
    QStringList messages;
};

WindowLocation* openLocation(Window1& window)
{
    Driver::settle();
    window.Windowloc()->trigger();
    Driver::awaitFront(&window);
    return Toolkit::existing<WindowLocation>();
}

void type(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

QStringList fields(WindowLocation* w)
{
    return {w->textfield1()->text(), w->textfield2()->text(), w->textfield3()->text()};
}

// A view's position circles, its divided circles' diameters and every other line.
struct Drawn {
    std::vector<RecordingGraphics::Call> circles, diameters, lines;
};

// A vertical line from the top to the bottom of a drawn circle is that circle's
// diameter: it belongs to the marker, not to a symbol.
bool isDiameterOf(const RecordingGraphics::Call& line, const RecordingGraphics::Call& circle)
{
    const auto& l = line.args;
    const auto& c = circle.args;
    auto same = [](double p, double q) { return std::abs(p - q) < 1e-6; };
    const double x = c[0] + c[2] / 2;
    return same(l[0], x) && same(l[2], x) && same(std::min(l[1], l[3]), c[1])
        && same(std::max(l[1], l[3]), c[1] + c[3]);
}

Drawn drawn(Module1::Integer view)
{
    RecordingGraphics g(400, 300);
    Module1::display(g, view);
    Drawn out;
    out.circles = g.calls(RecordingGraphics::Kind::Oval);
    for (const auto& line : g.calls(RecordingGraphics::Kind::Line)) {
        const bool diameter = std::any_of(out.circles.begin(), out.circles.end(),
                                          [&](const auto& circle) { return isDiameterOf(line, circle); });
        (diameter ? out.diameters : out.lines).push_back(line);
    }
    return out;
}

// Every call of moved is absent from before.
void allMoved(const std::vector<RecordingGraphics::Call>& before, const std::vector<RecordingGraphics::Call>& moved)
{
    QCOMPARE(moved.size(), before.size());
    for (const auto& call : moved)
        QVERIFY2(std::find(before.begin(), before.end(), call) == before.end(), qPrintable(Module1::describe(call)));
}

}  // namespace

class TestWindowLocation : public QObject {
    Q_OBJECT
private slots:
    void init() { window_ = Fixture::startAndPressOK(); }
    void cleanup() { window_.reset(); }

    void opensOnTheGeneralPosition_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<float>("z");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("start-up") << 0.1f << 0.1f << 0.1f << QStringList{"0.1", "0.1", "0.1"};
        // A point of the crystal: shown as it lies in the cell, whatever cell it was typed in.
        QTest::newRow("typed-earlier-reduced-into-the-cell") << 0.25f << -0.5f << 1.0f
                                                              << QStringList{"0.25", "0.5", "0"};
        // Stored unrounded, shown as stored.
        QTest::newRow("six-decimals") << 0.123456f << 0.0f << 0.75f << QStringList{"0.123456", "0", "0.75"};
    }

    void opensOnTheGeneralPosition()
    {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(float, z);
        QFETCH(QStringList, shown);
        QVERIFY(Module1::set_general(x, y, z));
        WindowLocation* w = openLocation(*window_);
        QVERIFY(w != nullptr && w->isVisible());
        QCOMPARE(fields(w), shown);
    }

    void okWithoutChangesLeavesTheDiagram()
    {
        QVERIFY(Module1::apply_command("m11").empty());
        const QStringList positions = EngineTesting::positions();
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        WindowLocation* w = openLocation(*window_);
        Driver::pressReturn(w);
        QVERIFY(!w->isVisible());
        QCOMPARE(EngineTesting::positions(), positions);
        QCOMPARE(repaints.count(), 1);
    }

    // "Default" only fills the fields; OK then moves the position.
    void defaultThenOK()
    {
        QVERIFY(Module1::set_general(0.3f, 0.2f, 0.4f));
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        WindowLocation* w = openLocation(*window_);
        QTest::mouseClick(w->PushButton2(), Qt::LeftButton);
        QCOMPARE(fields(w), (QStringList{".1", ".1", ".1"}));
        QCOMPARE(Module1::pos(1, 1), 0.3f);
        QCOMPARE(repaints.count(), 0);
        QVERIFY(w->isVisible());
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
        QCOMPARE(EngineTesting::positions(), QStringList{"0.1000 0.1000 0.1000 +1"});
        QCOMPARE(Module1::pos(1, 1), 0.1f);
        QCOMPARE(repaints.count(), 1);
    }

    void readsFractionsAndDecimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("value");  // as the general position keeps it: in the cell
        // The first version read "1/3" as 1 and "abc" as 0; fractions are what students type.
        QTest::newRow("third") << "1/3" << 1.0f / 3;
        QTest::newRow("negative-quarter") << "-1/4" << 0.75f;
        QTest::newRow("spaces-around-the-slash") << " 3 / 4 " << 0.75f;
        QTest::newRow("improper-fraction-reduced") << "5/4" << 0.25f;
        QTest::newRow("plus-fraction") << "+1/2" << 0.5f;
        QTest::newRow("leading-spaces-and-point") << "  .5" << 0.5f;
        QTest::newRow("negative") << "-0.25" << 0.75f;
        QTest::newRow("plus-sign") << "+0.75" << 0.75f;
        QTest::newRow("exponent") << "25e-2" << 0.25f;
        QTest::newRow("trailing-point") << "1." << 0.0f;
        QTest::newRow("whole-number") << "0" << 0.0f;
        QTest::newRow("too-small-reads-0") << "1e-400" << 0.0f;
        QTest::newRow("beyond-the-cell-reduced") << "1.5" << 0.5f;
    }

    // Typed into x; the general position takes the value, moved into the cell but unrounded.
    void readsFractionsAndDecimals()
    {
        QFETCH(QString, text);
        QFETCH(float, value);
        Notices notices;
        WindowLocation* w = openLocation(*window_);
        type(w->textfield1(), text);
        type(w->textfield2(), QStringLiteral("0.2"));
        Driver::pressReturn(w);
        QCOMPARE(notices.messages, QStringList());
        QVERIFY(!w->isVisible());
        QCOMPARE(Module1::pos(1, 1), value);
        QCOMPARE(Module1::pos(2, 1), 0.2f);
        QCOMPARE(Module1::pos(3, 1), 0.1f);
        QCOMPARE(Module1::pos(4, 1), 1.0f);
    }

    // The decimal point is "." whatever the user's language; a comma is refused with a
    // word about the point.
    void decimalPointIgnoresTheLocale()
    {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const char* numeric = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
        Notices notices;
        WindowLocation* w = openLocation(*window_);
        type(w->textfield1(), QStringLiteral("0.5"));
        type(w->textfield2(), QStringLiteral("0,5"));
        Driver::pressReturn(w);
        const QStringList refused = notices.messages;
        type(w->textfield2(), QStringLiteral("0.25"));
        Driver::pressReturn(w);
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(saved);
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused[0].contains(QStringLiteral("decimal point as \".\"")), qPrintable(refused[0]));
        QCOMPARE(Module1::pos(1, 1), 0.5f);
        QCOMPARE(Module1::pos(2, 1), 0.25f);
        if (numeric == nullptr)
            qInfo("no German C locale installed; checked with Qt's default locale only");
    }

    void refusesANumberItCannotUse_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("x-overflow") << 1 << "1e99" << "x";
        QTest::newRow("y-negative-overflow") << 2 << "-4e38" << "y";
        QTest::newRow("z-past-double") << 3 << "1e400" << "z";
        QTest::newRow("z-huge-exponent") << 3 << "1e99999999999999999999" << "z";
        QTest::newRow("x-many-digits") << 1 << QString(50, QLatin1Char('9')) << "x";
        // Texts that are no number are refused too, never read as 0 or as their start.
        QTest::newRow("x-letters") << 1 << "abc" << "x";
        QTest::newRow("y-trailing-text") << 2 << "0.3 cm" << "y";
        QTest::newRow("z-comma") << 3 << "0,5" << "z";
        QTest::newRow("x-divides-by-zero") << 1 << "1/0" << "x";
        QTest::newRow("y-decimal-fraction") << 2 << "0.5/2" << "y";
        QTest::newRow("z-point-alone") << 3 << "." << "z";
        QTest::newRow("x-sign-alone") << 1 << "-" << "x";
        QTest::newRow("y-exponent-without-digits") << 2 << "2e" << "y";
        QTest::newRow("z-infinity-word") << 3 << "inf" << "z";
        QTest::newRow("x-mixed-number") << 1 << "1 1/2" << "x";
    }

    // A short message names the field and quotes the text, nothing changes and the window
    // stays for a fix, with the refused text selected.
    void refusesANumberItCannotUse()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QVERIFY(Module1::apply_command("m10").empty());
        const QStringList positions = EngineTesting::positions();
        Notices notices;
        QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);
        WindowLocation* w = openLocation(*window_);
        QLineEdit* edits[3] = {w->textfield1(), w->textfield2(), w->textfield3()};
        type(w->textfield1(), QStringLiteral("0.3"));
        type(edits[field - 1], text);
        Driver::pressReturn(w);
        QCOMPARE(notices.messages.size(), 1);
        QVERIFY2(notices.messages[0].contains(QStringLiteral(" %1,").arg(name)), qPrintable(notices.messages[0]));
        QVERIFY2(notices.messages[0].contains(text), qPrintable(notices.messages[0]));
        QCOMPARE(EngineTesting::positions(), positions);
        QCOMPARE(repaints.count(), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(edits[field - 1]->selectedText(), text);

        type(edits[field - 1], QStringLiteral("0.4"));
        Driver::pressReturn(w);
        QCOMPARE(notices.messages.size(), 1);
        QVERIFY(!w->isVisible());
        QCOMPARE(Module1::pos(field, 1), 0.4f);
    }

    // An empty field is named too; the message does not quote an empty text.
    void refusesAnEmptyField()
    {
        Notices notices;
        WindowLocation* w = openLocation(*window_);
        type(w->textfield2(), QString());
        Driver::pressReturn(w);
        QCOMPARE(notices.messages,
                 QStringList{"The value for y is empty. Enter a fraction such as 1/3 or a decimal such as 0.25."});
        QCOMPARE(EngineTesting::positions(), QStringList{"0.1000 0.1000 0.1000 +1"});
        QVERIFY(w->isVisible());
    }

    // The general position keeps its six decimals; its identity image, rounded to four, is
    // the same point and is not listed again.
    void moreThanFourDecimals()
    {
        WindowLocation* w = openLocation(*window_);
        type(w->textfield1(), QStringLiteral("0.123456"));
        Driver::pressReturn(w);
        QCOMPARE(Module1::pos(1, 1), 0.123456f);
        QCOMPARE(Module1::np, 1);
        QCOMPARE(openLocation(*window_)->textfield1()->text(), QStringLiteral("0.123456"));
    }

    // With positions shown, every marker moves at once, a divided circle's diameter with
    // it; the symbols stay.
    void everyMarkerMovesTheSymbolsStay()
    {
        QCOMPARE(Module1::eqpos, 1);  // shown from the start
        for (const char* c : {"m10", "m20", "m30"})
            QVERIFY(Module1::apply_command(c).empty());
        QCOMPARE(Module1::np, 8);
        Drawn before[4];
        for (Module1::Integer view = 1; view <= 3; ++view) {
            before[view] = drawn(view);
            // The mirror parallel to the page puts copies of opposite hand on one spot.
            QVERIFY(!before[view].diameters.empty());
        }
        WindowLocation* w = openLocation(*window_);
        type(w->textfield1(), QStringLiteral("0.3"));
        type(w->textfield2(), QStringLiteral("0.2"));
        type(w->textfield3(), QStringLiteral("0.05"));
        Driver::pressReturn(w);
        QCOMPARE(EngineTesting::commands(), (QStringList{"m10", "m20", "m30"}));
        QCOMPARE(Module1::nsym, 4);
        for (Module1::Integer view = 1; view <= 3; ++view) {
            const Drawn after = drawn(view);
            QCOMPARE(after.lines, before[view].lines);
            allMoved(before[view].circles, after.circles);
            allMoved(before[view].diameters, after.diameters);
        }
    }

    // Shown again while open, it keeps what was typed.
    void shownAgainKeepsTheTypedText()
    {
        WindowLocation* w = openLocation(*window_);
        type(w->textfield1(), QStringLiteral("0.7"));
        QCOMPARE(openLocation(*window_), w);
        QCOMPARE(w->textfield1()->text(), QStringLiteral("0.7"));
        QVERIFY(w->close());
        QCOMPARE(Module1::pos(1, 1), 0.1f);
    }

private:
    std::unique_ptr<Window1> window_;
};

QTEST_MAIN(TestWindowLocation)
#include "test_location.moc"
