// The teaching aids driven through the real main window: the reflection-condition panel
// from the Display menu, following every element added, undone and redone; the zone
// pictures on the recording context; and the explanation of a pointed-at element.
#include "../ui/startup_fixture.h"

#include "groups/absences.h"
#include "groups/provenance.h"
#include "render/allelements.h"
#include "render/recording_graphics.h"
#include "render/view.h"
#include "render/zones.h"
#include "ui/window1_aids.h"

#include <QAction>
#include <QHelpEvent>
#include <QJsonArray>
#include <QLabel>
#include <QToolTip>

#include <gemmi/symmetry.hpp>

#include <map>

namespace {

using Fixture::enter;

void pressReflections(Window1& window)
{
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
}

// The middle of the first inked part of the item the view draws for this command.
QPointF symbolOf(Module1::Integer view, const QString& command)
{
    Module1::RecordingGraphics g(double(Module1::canvaswidth), double(Module1::canvasheight));
    for (const QJsonValue& item : Module1::display(g, view).value(QStringLiteral("items")).toArray()) {
        const QJsonObject o = item.toObject();
        if (o.value(QStringLiteral("command")).toString() != command)
            continue;
        const QJsonArray box = o.value(QStringLiteral("parts")).toArray().first().toArray();
        return {(box[0].toDouble() + box[2].toDouble()) / 2, (box[1].toDouble() + box[3].toDouble()) / 2};
    }
    return {-1, -1};
}

// The middle of the drawn part of the command's item nearest the point at fractions
// (across, down) of the view: the copy of the symbol drawn there.
QPointF copyOf(Module1::Integer view, const QString& command, const QPointF& fractions)
{
    const QPointF target(Module1::xw(Module1::Single(fractions.x())), Module1::yh(Module1::Single(fractions.y())));
    Module1::RecordingGraphics g(double(Module1::canvaswidth), double(Module1::canvasheight));
    QPointF best(-1, -1);
    for (const QJsonValue& item : Module1::display(g, view).value(QStringLiteral("items")).toArray()) {
        const QJsonObject o = item.toObject();
        if (o.value(QStringLiteral("command")).toString() != command)
            continue;
        for (const QJsonValue& part : o.value(QStringLiteral("parts")).toArray()) {
            const QJsonArray box = part.toArray();
            const QPointF middle((box[0].toDouble() + box[2].toDouble()) / 2, (box[1].toDouble() + box[3].toDouble()) / 2);
            if (QLineF(middle, target).length() < QLineF(best, target).length())
                best = middle;
        }
    }
    return best;
}

}  // namespace

class TestAidsWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        Toolkit::setChoiceSeam(nullptr);
        QToolTip::hideText();
    }

    void zonesGrowWithThePanel_data()
    {
        QTest::addColumn<QSize>("small");
        QTest::addColumn<QSize>("large");
        QTest::newRow("wider") << QSize(460, 560) << QSize(900, 560);
        QTest::newRow("taller") << QSize(460, 560) << QSize(460, 1000);
        QTest::newRow("both") << QSize(460, 560) << QSize(1000, 1000);
    }

    // The zone pictures take what room the panel has: a larger panel gives larger
    // pictures, each whole and apart from the others.
    void zonesGrowWithThePanel()
    {
        QFETCH(QSize, small);
        QFETCH(QSize, large);
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        enter({"g111", "g213"});
        auto* panel = window->findChild<ReflectionPanel*>(QStringLiteral("ReflectionPanel"));
        pressReflections(*window);
        QTRY_VERIFY(panel->isVisible());
        panel->setFloating(true);
        QWidget* zones = panel->findChild<QWidget*>(QStringLiteral("Zones"));
        QVERIFY(zones != nullptr);
        QStringList problems;
        // The inked extent of the pictures, as the panel shows them.
        const auto inked = [&](const QSize& size) {
            panel->resize(size);
            if (!QTest::qWaitFor([&] { return panel->size() == size; }, 3000))
                qWarning("the panel kept %dx%d", panel->width(), panel->height());
            QCoreApplication::processEvents();
            // Whole, apart, and no thumbnails: at least 120 pixels a side in a panel of
            // this size (they kept about 90).
            for (Module1::Integer a = 1; a <= 3; ++a) {
                const QRectF place = Module1::zone_place(a, zones->width(), zones->height());
                if (place.width() < 120 || !QRectF(zones->rect()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(place))
                    problems << QStringLiteral("zone %1 at %2,%3 side %4").arg(a).arg(place.x()).arg(place.y()).arg(place.width());
                for (Module1::Integer b = a + 1; b <= 3; ++b)
                    if (place.intersects(Module1::zone_place(b, zones->width(), zones->height()).adjusted(0.5, 0.5, -0.5, -0.5)))
                        problems << QStringLiteral("zones %1 and %2 overlap").arg(a).arg(b);
            }
            const QImage shot = zones->grab().toImage();
            QRect box;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if ((shot.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        const QRect before = inked(small);
        const QRect after = inked(large);
        QVERIFY2(after.width() * after.height() > 1.5 * before.width() * before.height(),
                 qPrintable(QStringLiteral("%1x%2 then %3x%4").arg(before.width()).arg(before.height())
                                .arg(after.width()).arg(after.height())));
        QVERIFY2(after.width() > before.width() || after.height() > before.height(), "no side grew");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    // Pnma as P b n m (No. 62): a b glide normal to a gives 0kl: k=2n, the n glide normal
    // to b h0l: h+l=2n; Undo takes the latter away, Redo brings it back.
    void panelFollowsEveryChange()
    {
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        auto* panel = window->findChild<ReflectionPanel*>(QStringLiteral("ReflectionPanel"));
        QVERIFY(panel != nullptr);
        QVERIFY(!panel->isVisible());
        QVERIFY(!window->Windowrefl()->isChecked());

        pressReflections(*window);
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(window->Windowrefl()->isChecked());
        QLabel* text = panel->Conditions();
        QVERIFY(text->text().contains(QStringLiteral("every reflection is allowed")));

        enter({"g111"});
        QVERIFY(text->text().contains(QStringLiteral("0kl:&nbsp;</td><td>k=2n")));
        QVERIFY(text->text().contains(QStringLiteral("b glide ⊥ a at x = 1/4")));
        enter({"g213"});
        QVERIFY(text->text().contains(QStringLiteral("h0l:&nbsp;</td><td>h+l=2n")));
        QVERIFY(text->text().contains(QStringLiteral("n glide ⊥ b at y = 1/4")));

        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);  // Undo
        QVERIFY(!text->text().contains(QStringLiteral("h+l=2n")));
        QVERIFY(text->text().contains(QStringLiteral("k=2n")));
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // Redo
        QVERIFY(text->text().contains(QStringLiteral("h+l=2n")));

        pressReflections(*window);
        QTRY_VERIFY(!panel->isVisible());
        QVERIFY(!window->Windowrefl()->isChecked());
    }

    // The zone hk0 of Pnma: a glide normal to c (hk0: h=2n) and the 2₁ along b (0k0:
    // k=2n). Of the 13 x 13 reflections, the six odd columns (78) are rings, and the six
    // odd ones of the column h = 0 (Tables: 0k0: k=2n).
    void zoneRingsTheAbsentRows_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<int>("zone");
        QTest::addColumn<int>("rings");
        QTest::addColumn<int>("fullColumns");
        QTest::newRow("P1") << QStringList{} << 3 << 0 << 0;
        QTest::newRow("Pnma-hk0") << QStringList{"g113", "m21", "g311"} << 3 << 84 << 6;
        // 0kl: k+l=2n rings a chequerboard: no column is empty, 84 of 169 are rings.
        QTest::newRow("Pnma-0kl") << QStringList{"g113", "m21", "g311"} << 1 << 84 << 0;
        // The mirror sets no condition; only the rows h00 and 00l lose their odd members
        // to the 2₁ axes along a and c (Tables: h00: h=2n, 00l: l=2n).
        QTest::newRow("Pnma-h0l") << QStringList{"g113", "m21", "g311"} << 2 << 12 << 0;
    }

    void zoneRingsTheAbsentRows()
    {
        QFETCH(QStringList, commands);
        QFETCH(int, zone);
        QFETCH(int, rings);
        QFETCH(int, fullColumns);
        Module1::startup(800, 600);
        enter(commands);
        Module1::RecordingGraphics g(300, 300);
        QCOMPARE(int(Module1::draw_zone(g, zone, 6, 0, 0, 300)), rings);
        const auto drawn = g.calls(Module1::RecordingGraphics::Kind::Oval);
        QCOMPARE(int(drawn.size()), rings);
        QCOMPARE(int(g.calls(Module1::RecordingGraphics::Kind::FilledOval).size()), 169 - rings);
        std::map<long, int> perColumn;
        for (const auto& call : drawn)
            ++perColumn[std::lround(call.args[0] * 100)];
        int full = 0;
        for (const auto& [x, count] : perColumn)
            full += count == 13;
        QCOMPARE(full, fullColumns);
        // Every ring stands inside the picture.
        for (const auto& call : drawn)
            QVERIFY(call.args[0] >= 0 && call.args[0] + call.args[2] <= 300 && call.args[1] >= 0
                    && call.args[1] + call.args[3] <= 300);
    }

    // Pointing at the 2₁ axis along c that Pnma's n glide and mirror make, in the ab
    // view: the tooltip names it, its operation and the two entered planes.
    void pointingExplainsAnElement_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("derived-screw") << "s3100"
            << "2₁ axis along c at x = 1/4, y = 0\n-x+1/2, -y, z+1/2\n"
               "= (mirror ⊥ b at y = 1/4) · (n glide ⊥ a at x = 1/4)";
        QTest::newRow("entered-glide") << "g113" << "n glide ⊥ a at x = 1/4\n-x+1/2, y+1/2, z+1/2\nentered";
    }

    void pointingExplainsAnElement()
    {
        QFETCH(QString, command);
        QFETCH(QString, explanation);
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        enter({"g113", "m21", "g311"});
        Toolkit::Canvas* ab = window->Canvas1();
        const QPointF at = symbolOf(1, command);
        // Only "all symmetry elements" explains.
        QCOMPARE(Aids::explanationAt(1, at), QString());
        QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Module1::allelements, Module1::Integer(1));
        const QPointF found = symbolOf(1, command);
        QVERIFY(found.x() >= 0);
        QCOMPARE(Aids::explanationAt(1, found), explanation);

        QHelpEvent hover(QEvent::ToolTip, found.toPoint(), ab->mapToGlobal(found.toPoint()));
        QCoreApplication::sendEvent(ab, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), explanation);

        // A click on the symbol shows the same; one on empty paper, nothing.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QTest::mouseClick(ab, Qt::LeftButton, {}, found.toPoint());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), explanation);
        QCOMPARE(Aids::explanationAt(1, {2, double(Module1::canvasheight) - 2}), QString());
    }

    // Pnma as above, ab view (b across, a down): each drawn copy of a family has its own
    // note. Places are the symbols' own in the Tables' diagram of No. 62.
    void pointingNamesTheCopy_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QPointF>("at");  // fractions across (y) and down (x)
        QTest::addColumn<QString>("explanation");
        QTest::newRow("screw-at-its-own-place") << "s3100" << QPointF(0, 0.25)
            << "2₁ axis along c at x = 1/4, y = 0\n-x+1/2, -y, z+1/2\n"
               "= (mirror ⊥ b at y = 1/4) · (n glide ⊥ a at x = 1/4)";
        QTest::newRow("screw-at-x-3/4") << "s3100" << QPointF(0, 0.75)
            << "2₁ axis along c at x = 3/4, y = 0\n-x+3/2, -y, z+1/2\n"
               "= t(1, 0, 0) · (mirror ⊥ b at y = 1/4) · (n glide ⊥ a at x = 1/4)";
        // The product alone gives the centre at (1/2, 0, 0).
        QTest::newRow("centre-at-1/2-1/2-0") << "i0000" << QPointF(0.5, 0.5)
            << "inversion centre at (1/2, 1/2, 0)\n-x+1, -y+1, -z\n"
               "= t(0, 1, 0) · (a glide ⊥ c at z = 1/4) · (mirror ⊥ b at y = 1/4) · (n glide ⊥ a at x = 1/4)";
        // The entered mirror one cell along b: not entered itself.
        QTest::newRow("mirror-at-y-3/4") << "m21" << QPointF(0.75, 0.5)
            << "mirror ⊥ b at y = 3/4\nx, -y+3/2, z\n= t(0, 1, 0) · (mirror ⊥ b at y = 1/4)";
        QTest::newRow("entered-mirror") << "m21" << QPointF(0.25, 0.5)
            << "mirror ⊥ b at y = 1/4\nx, -y+1/2, z\nentered";
    }

    void pointingNamesTheCopy()
    {
        QFETCH(QString, command);
        QFETCH(QPointF, at);
        QFETCH(QString, explanation);
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        enter({"g113", "m21", "g311"});
        QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Module1::allelements, Module1::Integer(1));
        Toolkit::Canvas* ab = window->Canvas1();
        const QPointF found = copyOf(1, command, at);
        // A copy is drawn there: within a pixel across for a plane, at the very point for an
        // axis or a centre.
        QVERIFY2(std::abs(found.x() - Module1::xw(Module1::Single(at.x()))) <= 1.5, qPrintable(command));
        if (command[0] != QLatin1Char('m'))
            QVERIFY2(std::abs(found.y() - Module1::yh(Module1::Single(at.y()))) <= 1.5, qPrintable(command));

        QHelpEvent hover(QEvent::ToolTip, found.toPoint(), ab->mapToGlobal(found.toPoint()));
        QCoreApplication::sendEvent(ab, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        const QString note = QToolTip::text();
        QCOMPARE(note, explanation);

        // Read by gemmi, the note's operation leaves the pointed-at place where it is (along
        // what it turns over), and is the family's operation up to a lattice translation.
        const gemmi::Op op = gemmi::parse_triplet(note.section('\n', 1, 1).remove(' ').toStdString());
        const double place[3] = {at.y(), at.x(), 0};  // x down, y across, z 0 in this view
        for (int k = 0; k < 3; ++k)
            if (op.rot[k][k] < 0 && (k < 2 || command[0] == QLatin1Char('i')))
                QCOMPARE(-place[k] + double(op.tran[k]) / gemmi::Op::DEN, place[k]);
        bool inFamily = false;
        for (const Groups::Element& e : Groups::symmetry_elements())
            if (e.command == command.toStdString())
                inFamily = gemmi::parse_triplet(Groups::triplet(e.op)).wrap() == gemmi::Op(op).wrap();
        QVERIFY2(inFamily, qPrintable(note));
    }
};

QTEST_MAIN(TestAidsWindow)
#include "test_aids_window.moc"
