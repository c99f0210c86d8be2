// Saving plots: picture sizes, dialogs in turn, cancelling, failures, restored state.
#include "output/output.h"
#include "output/safefile/safe_file.h"
#include "output_fixture.h"
#include "poppler.h"
#include "small_disk.h"

#include "render/painter_graphics.h"
#include "render/view.h"

#include <QApplication>
#include <QFileDialog>
#include <QJsonArray>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace Module1;

namespace {

struct Drawn {
    int view;
    Integer width, height, xbord, ybord;
    double pf;
    float fontSize;
    QString stamp;
    std::optional<QRectF> stampBox;
};

// The dialogs propose "Pnma-ab.png"; the tests keep each view in "ab.png".
QString byView(const QString& proposed)
{
    return proposed.section(QLatin1Char('-'), -1);
}

// F centering, a plane of each kind normal to each axis, both kinds of axis along each
// axis and two centres: lines, dotted and dashed marks, circles, arrows and many labels.
// All of them lie in Fmmm, so the cell takes each (none needs a translation F lacks).
const char* const kHeavy[] = {"L5", "m10", "g111", "g112", "g103", "m20", "g211", "g212",
                              "g203", "m30", "g311", "g312", "g303", "r1000", "s1001",
                              "r2000", "s2100", "r3000", "s3010", "i0000", "i0110"};

// Whether some part of an item of this kind (or, for text, its box) has a seam between
// bands of `rows` rows strictly inside it.
bool seamCrosses(const QJsonArray& items, const QString& kind, int rows)
{
    auto crossed = [rows](const QJsonArray& box) {
        const double top = box[1].toDouble(), bottom = box[3].toDouble();
        return std::floor(top / rows) != std::floor((bottom - 1) / rows) && bottom - top > 1;
    };
    for (const QJsonValue& v : items) {
        const QJsonObject item = v.toObject();
        if (item.value("kind").toString() != kind)
            continue;
        if (kind == "text" && crossed(item.value("bbox").toArray()))
            return true;
        for (const QJsonValue& part : item.value("parts").toArray())
            if (crossed(part.toArray()))
                return true;
    }
    return false;
}

}  // namespace

class TestSavePlot : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sizes_data();
    void sizes();
    void dialogsInTurn_data();
    void dialogsInTurn();
    void failedWriteReportedOthersStillWritten();
    void fullDiskKeepsThePreviousPictures_data();
    void fullDiskKeepsThePreviousPictures();
    void pictureTooLargeForMemoryRefused_data();
    void pictureTooLargeForMemoryRefused();
    void stampOnAndOff();
    void stampInsideThePicture_data();
    void stampInsideThePicture();
    void pictureContent();
    void namesProposedFromTheGroup_data();
    void namesProposedFromTheGroup();
    void realDialogNamesItsViewAndStartsInTheLastFolder();
    void bandedPicturesEqualWholeOnes_data();
    void bandedPicturesEqualWholeOnes();

private:
    QList<Drawn> drawn_;
    QStringList asked_;
    QStringList reports_;
};

void TestSavePlot::init()
{
    drawn_.clear();
    asked_.clear();
    reports_.clear();
    Output::setDrawnHook([this](int view, Graphics& g, const QString& stamp) {
        drawn_ << Drawn{view, canvaswidth, canvasheight, xbord, ybord, pf, g.FontSize(), stamp,
                        istamp ? stampBox(g, view, stamp) : std::nullopt};
    });
    Output::setReport([this](const QString& message) { reports_ << message; });
}

void TestSavePlot::cleanup()
{
    Output::setDrawnHook(nullptr);
    Output::setReport(nullptr);
    Output::setSaveDialog(nullptr);
    Output::setAvailableMemory(nullptr);
    SafeWrite::setRoomSeam(-1);
}

void TestSavePlot::sizes_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<Integer>("ipfChoice");
    QTest::addColumn<Integer>("fontOffset");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("margins");
    QTest::addColumn<float>("fontSize");
    // 800 x 600 at 4: 3200 x 2400, margins 320 and 240, font 2400 / 20 + 4 x 2.
    QTest::newRow("800x600-at-4") << 800 << 600 << Integer(4) << Integer(2) << QSize(3200, 2400)
                                  << QSize(320, 240) << 128.0f;
    // "1/2": the factor is one half, so is the font offset's weight.
    QTest::newRow("800x600-at-half") << 800 << 600 << Integer(0) << Integer(2) << QSize(400, 300)
                                     << QSize(40, 30) << 16.0f;
    // A window higher than wide gives pictures half as high.
    QTest::newRow("600x800-at-1") << 600 << 800 << Integer(1) << Integer(-2) << QSize(600, 400)
                                  << QSize(60, 40) << 18.0f;
    // Square pictures are not halved: only a width below the height is.
    QTest::newRow("tiny-window") << 64 << 64 << Integer(0) << Integer(6) << QSize(32, 32)
                                 << QSize(3, 3) << 5.0f;
}

void TestSavePlot::sizes()
{
    QFETCH(int, windowWidth);
    QFETCH(int, windowHeight);
    QFETCH(Integer, ipfChoice);
    QFETCH(Integer, fontOffset);
    QFETCH(QSize, picture);
    QFETCH(QSize, margins);
    QFETCH(float, fontSize);
    StandInWindow window(windowWidth, windowHeight);
    ipf = ipfChoice;
    ifont = fontOffset;
    QTemporaryDir dir;
    Output::setSaveDialog([&](const QString&, const QString& name) { return dir.filePath(byView(name)); });
    const Integer cw = canvaswidth, ch = canvasheight, xb = xbord, yb = ybord;
    QSignalSpy repaints(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested);

    saveplot();

    QCOMPARE(drawn_.size(), 3);
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(drawn_[n].view, n + 1);
        QCOMPARE(QSize(int(drawn_[n].width), int(drawn_[n].height)), picture);
        QCOMPARE(QSize(int(drawn_[n].xbord), int(drawn_[n].ybord)), margins);
        QCOMPARE(drawn_[n].fontSize, fontSize);  // the stamp's halving is undone
        QCOMPARE(drawn_[n].pf, ipfChoice == 0 ? 0.5 : double(ipfChoice));
    }
    for (const char* name : {"ab.png", "bc.png", "ca.png"})
        QCOMPARE(QImage(dir.filePath(name)).size(), picture);
    QCOMPARE(canvaswidth, cw);
    QCOMPARE(canvasheight, ch);
    QCOMPARE(xbord, xb);
    QCOMPARE(ybord, yb);
    QCOMPARE(pf, 1.0);
    QVERIFY(repaints.count() >= 1);
    QVERIFY(reports_.isEmpty());
}

void TestSavePlot::dialogsInTurn_data()
{
    QTest::addColumn<QString>("cancelled");  // which of ab, bc, ca the user cancels
    for (const char* row : {"", "ab", "bc", "ca", "ab,bc", "ab,ca", "bc,ca", "ab,bc,ca"})
        QTest::newRow(*row ? row : "none") << QString(row);
}

void TestSavePlot::dialogsInTurn()
{
    QFETCH(QString, cancelled);
    StandInWindow window(800, 600);
    ipf = 1;
    QTemporaryDir dir;
    QList<int> drawnWhenAsked;
    Output::setSaveDialog([&](const QString& type, const QString& name) {
        asked_ << type + " " + name;
        drawnWhenAsked << int(drawn_.size());
        return cancelled.contains(byView(name).left(2)) ? QString() : dir.filePath(byView(name));
    });
    saveplot();
    // All three pictures are drawn before the first dialog.
    QCOMPARE(drawnWhenAsked, (QList<int>{3, 3, 3}));
    // The third view is "ca" as in the Display menu (it once offered "ac.png").
    QCOMPARE(asked_.size(), 3);
    for (int n = 0; n < 3; ++n)
        QVERIFY2(asked_[n].startsWith("image/png ") && asked_[n].endsWith(QStringList{"-ab.png", "-bc.png", "-ca.png"}[n]),
                 qPrintable(asked_[n]));
    for (const QString name : {"ab", "bc", "ca"})
        QCOMPARE(QFile::exists(dir.filePath(name + ".png")), !cancelled.contains(name));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3 - (cancelled.isEmpty() ? 0 : int(cancelled.count(',')) + 1));
    QCOMPARE(pf, 1.0);
    QCOMPARE(canvaswidth, 400);
}

void TestSavePlot::failedWriteReportedOthersStillWritten()
{
    StandInWindow window(800, 600);
    ipf = 1;
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath("no-such-folder/bc.png");
    QFile existing(dir.filePath("ab.png"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    Output::setSaveDialog([&](const QString&, const QString& name) {
        return byView(name) == "bc.png" ? missingFolder : dir.filePath(byView(name));
    });
    saveplot();
    QCOMPARE(reports_.size(), 1);
    QVERIFY2(reports_[0].contains("bc.png"), qPrintable(reports_[0]));
    QVERIFY(!QFile::exists(missingFolder));
    QCOMPARE(QImage(dir.filePath("ab.png")).size(), QSize(800, 600));  // replaced whole
    QCOMPARE(QImage(dir.filePath("ca.png")).size(), QSize(800, 600));
    // No temporary file is left beside the targets.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"ab.png", "ca.png"}));
    QCOMPARE(pf, 1.0);
    QCOMPARE(canvaswidth, 400);
}

void TestSavePlot::fullDiskKeepsThePreviousPictures_data()
{
    QTest::addColumn<bool>("mounted");
    QTest::newRow("full-tmpfs") << true;
    QTest::newRow("injected-full-device") << false;
}

// A full disk at the last flush, or at any write before it: the failure is reported with
// the system's reason and each previous picture survives byte for byte.
void TestSavePlot::fullDiskKeepsThePreviousPictures()
{
    QFETCH(bool, mounted);
    StandInWindow window(800, 600);
    ipf = 0;  // 400 x 300: each PNG fits the file's buffer, so only the last flush fails
    QTemporaryDir dir;
    const SmallDisk disk(dir.path());
    if (mounted && !disk.isMounted())
        QSKIP("no tmpfs can be mounted here (not root); the injected row covers the failure");
    const QStringList names{"ab.png", "bc.png", "ca.png"};
    Output::setSaveDialog([&](const QString&, const QString& name) { return dir.filePath(byView(name)); });
    saveplot();
    QCOMPARE(reports_, QStringList());
    QList<QByteArray> before;
    for (const QString& name : names) {
        before << fileBytes(dir.filePath(name));
        QVERIFY(QImage::fromData(before.last()).size() == QSize(400, 300));
    }

    QVERIFY(apply_command("m11").empty());  // new pictures differ from the old
    if (mounted)
        QVERIFY(disk.fill());
    else
        SafeWrite::setRoomSeam(100);
    saveplot();

    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    QCOMPARE(reports_.size(), 3);
    for (int n = 0; n < 3; ++n) {
        QVERIFY2(reports_[n].contains(dir.filePath(names[n])) && reports_[n].endsWith(reason),
                 qPrintable(reports_[n]));
        QCOMPARE(fileBytes(dir.filePath(names[n])), before[n]);
    }
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeOne("filler");
    QCOMPARE(left, (QStringList{"ab.png", "bc.png", "ca.png"}));
    QCOMPARE(pf, 1.0);
}

void TestSavePlot::pictureTooLargeForMemoryRefused_data()
{
    QTest::addColumn<Integer>("ipfChoice");
    QTest::addColumn<qint64>("freeMegabytes");
    QTest::addColumn<bool>("refused");
    // 800 x 600 at 5 is 4000 x 3000, drawn and written in bands of 349 rows of 12000
    // bytes (4.2 MB) with 4 MB for each view's calls and encoder: 3 x 8.4 MB = 25 MB for
    // the three pictures at once. The whole pictures (252 MB) no longer need to fit.
    QTest::newRow("size-5-in-400-MB-drawn") << Integer(5) << qint64(400) << false;
    QTest::newRow("size-5-in-40-MB-refused") << Integer(5) << qint64(40) << true;
    // At 1, 800 x 600 is one band of 1.4 MB: 3 x 5.4 MB = 16.3 MB, under half of 40 MB.
    QTest::newRow("size-1-in-40-MB-drawn") << Integer(1) << qint64(40) << false;
}

void TestSavePlot::pictureTooLargeForMemoryRefused()
{
    QFETCH(Integer, ipfChoice);
    QFETCH(qint64, freeMegabytes);
    QFETCH(bool, refused);
    StandInWindow window(800, 600);
    ipf = ipfChoice;
    Output::setAvailableMemory([=] { return freeMegabytes * 1000 * 1000; });
    Output::setSaveDialog([&](const QString&, const QString& name) {
        asked_ << name;
        return QString();
    });
    saveplot();
    QCOMPARE(drawn_.isEmpty(), refused);
    QCOMPARE(asked_.isEmpty(), refused);
    QCOMPARE(reports_.size(), refused ? 1 : 0);
    if (refused) {
        QVERIFY2(reports_[0].contains(QString("%1 × %2").arg(800 * ipf).arg(600 * ipf)), qPrintable(reports_[0]));
        QVERIFY2(reports_[0].contains("smaller saving size"), qPrintable(reports_[0]));
    }
    QCOMPARE(pf, 1.0);
    QCOMPARE(canvaswidth, 400);
}

void TestSavePlot::stampOnAndOff()
{
    StandInWindow window(800, 600);
    ipf = 1;
    QTemporaryDir dir;
    Output::setSaveDialog([&](const QString&, const QString& name) { return dir.filePath(byView(name)); });
    // The stamp lies in the bottom margin, centred; nothing else is drawn there.
    auto inkInBottomMiddle = [&](const QString& file) {
        const QImage image = QImage(dir.filePath(file)).convertToFormat(QImage::Format_RGB32);
        const int cellBottom = 600 - 60;
        for (int y = cellBottom + 5; y < image.height(); ++y)
            for (int x = 200; x < 600; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    istamp = true;
    saveplot();
    QVERIFY(!drawn_[0].stamp.isEmpty());
    QVERIFY(!drawn_[0].stamp.startsWith(':'));
    QVERIFY(inkInBottomMiddle("ab.png"));
    istamp = false;
    saveplot();
    QVERIFY(!inkInBottomMiddle("ab.png"));
    QVERIFY(!inkInBottomMiddle("ca.png"));
}

// The stamp, measured as the picture's own context measures it, lies wholly inside the
// picture: its descenders too, which used to be cut off by the bottom edge.
void TestSavePlot::stampInsideThePicture_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<Integer>("ipfChoice");
    QTest::addColumn<Integer>("fontOffset");
    QTest::newRow("800x600-at-1") << QSize(800, 600) << Integer(1) << Integer(2);
    QTest::newRow("800x600-at-half") << QSize(800, 600) << Integer(0) << Integer(2);
    QTest::newRow("800x600-at-half-largest-font") << QSize(800, 600) << Integer(0) << Integer(6);
    QTest::newRow("600x800-at-1-halved-height") << QSize(600, 800) << Integer(1) << Integer(2);
    QTest::newRow("1024x700-at-3") << QSize(1024, 700) << Integer(3) << Integer(-2);
    QTest::newRow("300x200-at-half") << QSize(300, 200) << Integer(0) << Integer(2);
}

void TestSavePlot::stampInsideThePicture()
{
    QFETCH(QSize, window);
    QFETCH(Integer, ipfChoice);
    QFETCH(Integer, fontOffset);
    StandInWindow stand(window.width(), window.height());
    ipf = ipfChoice;
    ifont = fontOffset;
    istamp = true;
    QVERIFY(apply_command("g213").empty());
    QTemporaryDir dir;
    Output::setSaveDialog([&](const QString&, const QString& name) { return dir.filePath(byView(name)); });
    saveplot();
    QCOMPARE(drawn_.size(), 3);
    const char* const files[] = {"ab.png", "bc.png", "ca.png"};
    for (int n = 0; n < 3; ++n) {
        const Drawn& d = drawn_[n];
        QVERIFY(d.stampBox.has_value());
        const QRectF picture(0, 0, double(d.width), double(d.height));
        QVERIFY2(picture.contains(*d.stampBox), qPrintable(boxText(*d.stampBox)));
        // The box measured is where the saved picture has the stamp's ink: more of it
        // than a line crossing the box would leave.
        const QImage image = QImage(dir.filePath(files[n])).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), picture.size().toSize());
        const QRect pixels = d.stampBox->toAlignedRect() & image.rect();
        int inked = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                inked += image.pixel(x, y) != qRgb(255, 255, 255);
        QVERIFY2(inked > pixels.width(), files[n]);
    }
}

void TestSavePlot::pictureContent()
{
    StandInWindow window(800, 600);
    ipf = 2;
    istamp = false;
    QVERIFY(apply_command("m11").empty());
    QTemporaryDir dir;
    Output::setSaveDialog([&](const QString&, const QString& name) { return dir.filePath(byView(name)); });
    saveplot();
    const QImage ab = QImage(dir.filePath("ab.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(ab.size(), QSize(1600, 1200));
    for (QPoint corner : {QPoint(0, 0), QPoint(1599, 0), QPoint(0, 1199), QPoint(1599, 1199)})
        QCOMPARE(ab.pixel(corner), qRgb(255, 255, 255));
    // The cell outline is blue along its top edge, at the margin of 10 %.
    QCOMPARE(ab.pixel(800, 120), qRgb(0, 0, 255));
    QCOMPARE(ab.pixel(160, 600), qRgb(0, 0, 255));
    // A mirror normal to a at 1/4 is a solid ink line across the ab view at a = 1/4.
    const int row = 120 + (1200 - 240) / 4;
    QCOMPARE(ab.pixel(800, row), qRgb(1, 1, 1));
}

void TestSavePlot::namesProposedFromTheGroup_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("commands");
    QTest::addColumn<QString>("stem");
    QTest::newRow("nothing-entered") << "" << "" << "P1";
    QTest::newRow("one-mirror") << "" << "m10" << "Pm";
    QTest::newRow("Pnma") << "Pnma" << "" << "Pnma";
    // Another setting keeps the standard symbol; a slash cannot be in a file name.
    QTest::newRow("Pbnm") << "P b n m" << "" << "Pnma";
    QTest::newRow("P21/c") << "P21/c" << "" << "P2_1-c";
    QTest::newRow("Cmce") << "Cmce" << "" << "Cmce";
}

void TestSavePlot::namesProposedFromTheGroup()
{
    QFETCH(QString, group);
    QFETCH(QString, commands);
    QFETCH(QString, stem);
    StandInWindow window(800, 600);
    ipf = 0;
    if (!group.isEmpty())
        loadGroup(group.toUtf8().constData());
    for (const QString& command : commands.split(' ', Qt::SkipEmptyParts))
        QVERIFY(apply_command(command.toStdString()).empty());
    Output::setSaveDialog([&](const QString&, const QString& name) {
        asked_ << name;
        return QString();
    });
    saveplot();
    QCOMPARE(asked_, (QStringList{stem + "-ab.png", stem + "-bc.png", stem + "-ca.png"}));
}

// The real dialogs, answered as they open: each says which view it saves, the first
// starts where the last save went, the next ones where the first picture went.
void TestSavePlot::realDialogNamesItsViewAndStartsInTheLastFolder()
{
    StandInWindow window(800, 600);
    ipf = 0;
    loadGroup("Pnma");
    QTemporaryDir earlier, chosen;
    savefolder = earlier.path().toStdString();
    QStringList titles, folders, proposed;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        titles << dialog->windowTitle();
        folders << QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
        proposed << QFileInfo(dialog->selectedFiles().value(0)).fileName();
        if (titles.size() == 1) {
            dialog->selectFile(chosen.filePath("mine.png"));
            static_cast<QDialog*>(dialog)->accept();
        } else {
            dialog->reject();
        }
    });
    answer.start(10);
    saveplot();
    answer.stop();
    QCOMPARE(titles, (QStringList{"Save the ab view", "Save the bc view", "Save the ca view"}));
    const QString first = QFileInfo(earlier.path()).canonicalFilePath();
    const QString then = QFileInfo(chosen.path()).canonicalFilePath();
    QCOMPARE(folders, (QStringList{first, then, then}));
    QCOMPARE(proposed, (QStringList{"Pnma-ab.png", "Pnma-bc.png", "Pnma-ca.png"}));
    QCOMPARE(QImage(chosen.filePath("mine.png")).size(), QSize(400, 300));
    QCOMPARE(QFileInfo(QString::fromStdString(savefolder)).canonicalFilePath(), then);
}

void TestSavePlot::bandedPicturesEqualWholeOnes_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<Integer>("ipfChoice");
    QTest::addColumn<int>("rows");
    // Thin bands: a seam every few rows crosses every line, circle and text.
    QTest::newRow("800x600-at-1-bands-of-7") << QSize(800, 600) << Integer(1) << 7;
    QTest::newRow("800x600-at-half-bands-of-1") << QSize(800, 600) << Integer(0) << 1;
    QTest::newRow("600x800-at-2-bands-of-37") << QSize(600, 800) << Integer(2) << 37;
    // The size the bands would have on their own: one band here, several at larger sizes.
    QTest::newRow("1024x700-at-3-own-bands") << QSize(1024, 700) << Integer(3) << 0;
}

// Each saved file holds exactly the pixels of drawing its whole picture at once.
void TestSavePlot::bandedPicturesEqualWholeOnes()
{
    QFETCH(QSize, window);
    QFETCH(Integer, ipfChoice);
    QFETCH(int, rows);
    StandInWindow stand(window.width(), window.height());
    ipf = ipfChoice;
    istamp = true;
    for (const char* command : kHeavy)
        QVERIFY(apply_command(command).empty());
    sym = 1;
    eqpos = 1;
    std::array<QImage, 3> whole;
    std::array<QJsonArray, 3> items;
    Output::setDrawnHook([&](int view, Graphics& g, const QString& stamp) {
        QImage picture(int(canvaswidth), int(canvasheight), QImage::Format_RGB888);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        PainterGraphics whole_g(painter);
        whole_g.setFontSize(g.FontSize());
        items[std::size_t(view - 1)] = display(whole_g, view, stamp).value("items").toArray();
        whole[std::size_t(view - 1)] = picture;
    });
    Output::setBandRows(rows);
    QTemporaryDir dir;
    Output::setSaveDialog([&](const QString&, const QString& name) { return dir.filePath(byView(name)); });
    saveplot();
    Output::setBandRows(0);
    QCOMPARE(reports_, QStringList());
    const char* const files[] = {"ab.png", "bc.png", "ca.png"};
    for (std::size_t n = 0; n < 3; ++n) {
        if (rows > 0) {
            for (const char* kind : {"plane", "position", "text"})
                QVERIFY2(seamCrosses(items[n], kind, rows), kind);
        }
        const QImage saved = QImage(dir.filePath(files[n])).convertToFormat(QImage::Format_RGB888);
        QCOMPARE(saved.size(), whole[n].size());
        if (saved == whole[n])
            continue;
        for (int y = 0; y < saved.height(); ++y)
            for (int x = 0; x < saved.width(); ++x)
                if (saved.pixel(x, y) != whole[n].pixel(x, y))
                    QFAIL(qPrintable(QString("%1 differs first at (%2, %3): %4 saved, %5 drawn whole")
                                         .arg(files[n]).arg(x).arg(y)
                                         .arg(saved.pixel(x, y), 6, 16).arg(whole[n].pixel(x, y), 6, 16)));
    }
}

QTEST_MAIN(TestSavePlot)
#include "test_saveplot.moc"
