// Settings kept between runs: what is kept, that a run starts from them, and that a
// damaged settings file is read value by value, never fatally. Every file is a temporary
// one; the user's own settings are never read or written.
#include "small_disk.h"
#include "startup_fixture.h"

#include "output/output.h"
#include "output/safefile/safe_file.h"

#include "ui/auxiliary/settings.h"
#include "ui/auxiliary/windowpreferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace {

using Settings::Values;

// A page setup as Output::saveSettings writes it: A4 portrait to a PDF file.
const QString kPageSetup = QStringLiteral(
    R"({"file":"/tmp/out.pdf","landscape":false,"margins":[20,20,20,20],"pageHeight":842,)"
    R"("pageSize":"A4","pageWidth":595,"pdf":true,"printer":""})");

// Every value away from its default, each one a value the program can hold.
Values changed()
{
    Values v;
    v.linethickness = 4;
    v.ifont = -2;
    v.ipf = 0;
    v.istamp = false;
    v.istep = false;
    v.derivedcolour = false;
    v.symbolsAtStart = false;
    v.positionsAtStart = false;
    v.allElementsAtStart = true;
    v.window = QSize(700, 520);
    v.psettings = kPageSetup.toStdString();
    v.savefolder = "/home/student/plots";
    v.diagramFolder = QStringLiteral("/home/student/Ångström; \"diagrams\"");
    v.exportFolder = QStringLiteral("/home/student/for the sheet, 2nd");
    // Paths with what INI text quotes or splits: commas, quotes, a backslash, an
    // equals sign, a semicolon, a leading space, letters beyond ASCII.
    v.recentFiles = {QStringLiteral("/home/student/Pnma, again.orbelle"),
                     QStringLiteral("/home/student/\"quoted\" \\ back.orbelle"),
                     QStringLiteral("/home/student/a=b;c.orbelle"),
                     QStringLiteral("/home/student/ lead.orbelle"),
                     QStringLiteral("/home/student/Größe αβ.orbelle")};
    v.exportFormat = "svg";
    return v;
}

QString describe(const Values& v)
{
    return QStringLiteral("thickness %1 font %2 saving %3 stamp %4 step %5 derived %6 start %7%8%9 "
                          "window %10x%11 page %12 folder %13 diagrams %14 export %15 recent %16 format %17")
        .arg(v.linethickness).arg(v.ifont).arg(v.ipf).arg(v.istamp).arg(v.istep).arg(v.derivedcolour)
        .arg(v.symbolsAtStart).arg(v.positionsAtStart).arg(v.allElementsAtStart)
        .arg(v.window.width()).arg(v.window.height())
        .arg(QString::fromStdString(v.psettings).left(20), QString::fromStdString(v.savefolder), v.diagramFolder,
             v.exportFolder, v.recentFiles.join(QLatin1Char('|')), QString::fromStdString(v.exportFormat));
}

void write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(content), content.size());
}

// A file holding every key with a good value, but for the lines given.
QByteArray goodFileWith(const QByteArray& lines)
{
    return "[drawing]\nlinethickness=4\nfontoffset=-2\nsavingsize=0\ntimestamp=false\n"
           "stepindex=false\nderivedcolour=false\n"
           "[start]\nsymbols=false\npositions=false\nallelements=true\n"
           "[window]\nwidth=700\nheight=520\n"
           "[export]\nformat=svg\n"
           "[folders]\nsave=/home/student/plots\n"
           + lines;
}

}  // namespace

class TestSettings : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path_;

private slots:
    void initTestCase()
    {
        // Belt and braces: even a QSettings made with the user's scope lands in the test
        // folder, never in the user's configuration.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir_.isValid());
    }

    void init()
    {
        path_ = dir_.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction()));
        QFile::remove(path_);
        Settings::useFile(path_);
    }

    void cleanup()
    {
        SafeWrite::setRoomSeam(-1);
        Output::setReport(nullptr);
        Settings::useNoFile();
        Settings::values() = Values{};
        Toolkit::setMainWindow(nullptr);
    }

    // Without a file named, nothing is read or written: the tests' own start-ups and the
    // program's defaults never meet the user's settings.
    void noFileKeepsNothing()
    {
        Settings::useNoFile();
        Settings::values() = changed();
        QVERIFY(Settings::load().isEmpty());
        QCOMPARE(Settings::values(), Values{});
        Module1::linethickness = 5;
        Settings::save();
        QVERIFY(!QFile::exists(path_));
        QVERIFY(Settings::file().isEmpty());
        Module1::linethickness = 2;
    }

    void defaultsAreTheProgramsStartUpValues()
    {
        const Values v;
        QCOMPARE(v.linethickness, 2);
        QCOMPARE(v.ifont, 2);
        QCOMPARE(v.ipf, 4);
        QVERIFY(v.istamp && v.istep && v.derivedcolour);
        QVERIFY(v.symbolsAtStart);
        QVERIFY(v.positionsAtStart);  // a fresh diagram shows the positions
        QVERIFY(!v.allElementsAtStart);
        QCOMPARE(v.window, QSize(800, 600));
        QVERIFY(v.psettings.empty() && v.savefolder.empty());
    }

    void aMissingFileGivesTheDefaults()
    {
        Settings::values() = changed();
        QVERIFY(Settings::load().isEmpty());
        QCOMPARE(Settings::values(), Values{});
    }

    // What save writes, load reads back, every value.
    void roundTrip()
    {
        const Values kept = changed();
        Settings::values() = kept;
        Settings::applyToProgram();
        {
            // The window's size is taken from the window itself.
            std::unique_ptr<Window1> window = Fixture::startAndPressOK();
            Settings::values() = kept;
            Settings::applyToProgram();
            QVERIFY(Fixture::setArea(kept.window));
            Settings::save();
            window.reset();
        }
        Toolkit::setMainWindow(nullptr);
        Settings::values() = Values{};
        QCOMPARE(Settings::load(), QStringList());
        QVERIFY2(Settings::values() == kept, qPrintable(describe(Settings::values()) + " / " + describe(kept)));
        QSettings file(path_, QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("format")).toInt(), 1);
    }

    // Chosen in Preferences in one run, there at the start of the next; the views of the
    // next run show what was chosen for the start.
    void preferencesLastIntoTheNextRun()
    {
        {
            std::unique_ptr<Window1> window = Fixture::startAndPressOK();
            window->Windowpref()->trigger();
            WindowPreferences* prefs = Toolkit::existing<WindowPreferences>();
            QVERIFY(prefs != nullptr);
            QTest::mouseClick(prefs->RadioButton1(3), Qt::LeftButton);  // thickness 4
            QTest::mouseClick(prefs->RadioButton2(0), Qt::LeftButton);  // font -2
            QTest::mouseClick(prefs->RadioButton4(5), Qt::LeftButton);  // saving 5
            QTest::mouseClick(prefs->CheckBoxTimestamp(), Qt::LeftButton);
            QTest::mouseClick(prefs->CheckBoxStep(), Qt::LeftButton);
            QTest::mouseClick(prefs->CheckBoxStartPositions(), Qt::LeftButton);  // the old default
            QTest::mouseClick(prefs->CheckBoxStartAll(), Qt::LeftButton);
            // This run's views are not switched by the start settings.
            QCOMPARE(Module1::eqpos, 1);
            QCOMPARE(Module1::allelements, 0);
            Module1::psettings = kPageSetup.toStdString();
            Module1::savefolder = "/srv/plots";
            QVERIFY(Fixture::setArea({660, 500}));
            // Quitting keeps them (an empty diagram does not ask).
            QCOMPARE(Fixture::exitCodeAfter([] { Toolkit::quitAfterAsking(); }), 0);
            Fixture::closeDown<WindowPreferences>(window);
        }
        // A new run: start-up values first, then the kept ones.
        Module1::linethickness = 2;
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QCOMPARE(Module1::linethickness, 4);
        QCOMPARE(Module1::ifont, -2);
        QCOMPARE(Module1::ipf, 5);
        QVERIFY(!Module1::istamp);
        QVERIFY(!Module1::istep);
        QCOMPARE(Module1::eqpos, 0);
        QVERIFY(!window->Windowequ()->isChecked());
        QCOMPARE(Module1::sym, 1);
        QVERIFY(window->Windowsym()->isChecked());
        QCOMPARE(Module1::allelements, 1);
        QVERIFY(window->Windowall()->isChecked());
        QCOMPARE(QString::fromStdString(Module1::psettings), kPageSetup);
        QCOMPARE(Module1::savefolder, std::string("/srv/plots"));
        QTRY_COMPARE(Toolkit::mainSize(), QSize(660, 500));
        window->Windowpref()->trigger();
        WindowPreferences* prefs = Toolkit::existing<WindowPreferences>();
        QVERIFY(prefs->RadioButton1(3)->isChecked());
        QVERIFY(!prefs->CheckBoxStartPositions()->isChecked());
        QVERIFY(prefs->CheckBoxStartSymbols()->isChecked());
        QVERIFY(prefs->CheckBoxStartAll()->isChecked());
        Fixture::closeDown<WindowPreferences>(window);
    }

    // Every kind of damage, each starting cleanly: the damaged values take their
    // defaults and the good ones in the same file still count.
    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("refused");  // keys whose defaults stand

        QTest::newRow("garbage-bytes") << QByteArray("\x00\xff\xfe[[[=\n\x01\x02=\x80\x81\n]]]\x00", 18)
                                       << QStringList();
        QTest::newRow("random-text") << QByteArray("This is not a settings file.\nlinethickness: 4\n")
                                     << QStringList();
        QTest::newRow("wrong-types")
            << goodFileWith("[drawing]\nlinethickness=thick\ntimestamp=perhaps\n"
                            "[window]\nwidth=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QPoint\\0\\0\\0\\0\\0\\0\\0\\0)\n")
            << QStringList{"drawing/linethickness", "drawing/timestamp", "window/width"};
        QTest::newRow("a-list-where-a-number-goes")
            << goodFileWith("[drawing]\nsavingsize=1, 2, 3\n") << QStringList{"drawing/savingsize"};
        QTest::newRow("huge-values")
            << goodFileWith("[drawing]\nlinethickness=99999999999999999999999\nsavingsize=4000000000\n"
                            "[window]\nwidth=2147483648\nheight=1e9\n")
            << QStringList{"drawing/linethickness", "drawing/savingsize", "window/width", "window/height"};
        QTest::newRow("negative-sizes")
            << goodFileWith("[window]\nwidth=-800\nheight=-1\n[drawing]\nlinethickness=-3\n")
            << QStringList{"drawing/linethickness", "window/width", "window/height"};
        QTest::newRow("out-of-range")
            << goodFileWith("[drawing]\nlinethickness=6\nfontoffset=1\nsavingsize=6\n[window]\nwidth=63\n")
            << QStringList{"drawing/linethickness", "drawing/fontoffset", "drawing/savingsize", "window/width"};
        QTest::newRow("ten-megabyte-value")
            << goodFileWith("[print]\npagesetup=" + QByteArray(10 * 1024 * 1024, 'x') + "\n")
            << QStringList{"print/pagesetup"};
        QTest::newRow("ten-megabyte-folder")
            << goodFileWith("[folders]\nsave=/" + QByteArray(10 * 1024 * 1024, 'd') + "\n")
            << QStringList{"folders/save"};
        QTest::newRow("page-setup-not-ours")
            << goodFileWith("[print]\npagesetup=\"{\\\"pageWidth\\\": -5}\"\n") << QStringList{"print/pagesetup"};
        QTest::newRow("export-format-not-offered")
            << goodFileWith("[export]\nformat=tiff\n") << QStringList{"export/format"};
        QTest::newRow("relative-folder")
            << goodFileWith("[folders]\nsave=plots/here\n") << QStringList{"folders/save"};
        // A later (or earlier) version's file: its values are judged one by one.
        QTest::newRow("another-version")
            << goodFileWith("format=99\n[drawing]\nlinethickness=4\n[future]\nthing=1\n") << QStringList();
        QTest::newRow("sections-repeated-keys-empty")
            << goodFileWith("[drawing]\n[drawing]\n=\n==\n=1\n[]\n[\n") << QStringList();
    }

    void damagedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, refused);
        write(path_, content);
        const QStringList told = Settings::load();
        QCOMPARE(told, refused);
        // Reading kept the good values, and defaults for exactly the refused ones.
        const Values got = Settings::values();
        const bool allGood = content.startsWith("[drawing]");
        Values want = allGood ? changed() : Values{};
        if (allGood) {
            // goodFileWith holds no page setup, other folders or recent files.
            want.psettings.clear();
            want.diagramFolder.clear();
            want.exportFolder.clear();
            want.recentFiles.clear();
            const Values defaults;
            for (const QString& key : refused) {
                if (key == "drawing/linethickness") want.linethickness = defaults.linethickness;
                if (key == "drawing/fontoffset") want.ifont = defaults.ifont;
                if (key == "drawing/savingsize") want.ipf = defaults.ipf;
                if (key == "drawing/timestamp") want.istamp = defaults.istamp;
                if (key == "window/width") want.window.setWidth(defaults.window.width());
                if (key == "window/height") want.window.setHeight(defaults.window.height());
                if (key == "folders/save") want.savefolder = defaults.savefolder;
                if (key == "export/format") want.exportFormat = defaults.exportFormat;
            }
        }
        QVERIFY2(got == want, qPrintable(describe(got) + " / " + describe(want)));

        // The program starts with them, and the next save leaves a clean file.
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QCOMPARE(Module1::linethickness, want.linethickness);
        QVERIFY(window->isVisible());
        Settings::save();
        window.reset();
        Toolkit::setMainWindow(nullptr);
        QCOMPARE(Settings::load(), QStringList());
    }

    // A save that fails for want of room leaves the last run's file whole, and the user is
    // told once, on the program's real way out.
    void failedSaveKeepsTheLastFile_data()
    {
        QTest::addColumn<bool>("mounted");
        QTest::newRow("full-filesystem") << true;
        QTest::newRow("room-for-ten-bytes") << false;
    }

    void failedSaveKeepsTheLastFile()
    {
        QFETCH(bool, mounted);
        QTemporaryDir folder;
        SmallDisk disk(folder.path());
        if (mounted) {
            if (!disk.isMounted())
                QSKIP("mounting a small filesystem needs root; the other row injects the full disk");
            path_ = folder.filePath(QStringLiteral("orbelle.ini"));
            Settings::useFile(path_);
        }
        Settings::values() = changed();
        Settings::applyToProgram();
        QCOMPARE(Settings::save(), QString());
        const QByteArray last = fileBytes(path_);
        QVERIFY(last.contains("recent"));

        QStringList told;
        Output::setReport([&told](const QString& message) { told << message; });
        {
            std::unique_ptr<Window1> window = Fixture::startAndPressOK();
            Module1::linethickness = 1;
            QVERIFY(Fixture::setArea({720, 560}));
            if (mounted)
                QVERIFY(disk.fill());
            else
                SafeWrite::setRoomSeam(10);
            Window1* w = window.get();
            QCOMPARE(Fixture::exitCodeAfter([w] { QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier); }), 0);
            window.reset();
            Toolkit::setMainWindow(nullptr);
        }
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(path_) && told[0].contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(told[0]));
        QCOMPARE(fileBytes(path_), last);
        QStringList left = QDir(QFileInfo(path_).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        left.removeOne(QStringLiteral("filler"));
        QVERIFY2(left.size() == 1 || !mounted, qPrintable(left.join(QLatin1Char(' '))));

        Settings::values() = Values{};
        QCOMPARE(Settings::load(), QStringList());
        QVERIFY2(Settings::values() == changed(), qPrintable(describe(Settings::values())));
    }

    // The size the user leaves the window at is the size it comes back with, as far as the
    // screen allows.
    void windowComesBackAtItsSize_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<bool>("fits");
        QTest::newRow("1024x768") << QSize(1024, 768) << true;
        QTest::newRow("smaller-than-the-first") << QSize(700, 540) << true;
        QTest::newRow("odd-sides") << QSize(1233, 777) << true;
        QTest::newRow("beyond-the-screen") << QSize(1920, 1200) << false;
    }

    void windowComesBackAtItsSize()
    {
        QFETCH(QSize, area);
        QFETCH(bool, fits);
        QSize left;
        {
            std::unique_ptr<Window1> window = Fixture::startAndPressOK();
            if (fits)
                QVERIFY(Fixture::setArea(area));
            else {
                // As the Preferences' window sizes set it.
                Toolkit::setMainWidth(area.width());
                Toolkit::setMainHeight(area.height());
                Toolkit::fitMainWindow();
            }
            QTRY_VERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
            left = Toolkit::mainSize();
            Window1* w = window.get();
            QCOMPARE(Fixture::exitCodeAfter([w] { QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier); }), 0);
            window.reset();
            Toolkit::setMainWindow(nullptr);
        }
        if (fits)
            QCOMPARE(left, area);
        Settings::values() = Values{};
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QCOMPARE(Settings::values().window, left);
        QTRY_COMPARE(Toolkit::mainSize(), left);
        QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
        const QRect status(window->statusBar()->mapToGlobal(QPoint(0, 0)), window->statusBar()->size());
        QVERIFY(window->screen()->availableGeometry().contains(status));
    }

    // A folder, or a file too large to be ours, where the file should be.
    void notAFileAtAll()
    {
        QVERIFY(QDir().mkpath(path_));
        Settings::values() = changed();
        QVERIFY(!Settings::load().isEmpty());
        QCOMPARE(Settings::values(), Values{});
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QCOMPARE(Module1::linethickness, 2);
        window.reset();
        QVERIFY(QDir(path_).removeRecursively());
    }
};

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
