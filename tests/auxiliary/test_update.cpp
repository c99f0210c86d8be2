// The update window against a local server: the check's messages, its failures and
// time-out, the layout, and the download with progress, failure and closing.
#include "fixed_window_checks.h"
#include "http_test_server.h"
#include "small_disk.h"
#include "startup_fixture.h"

#include "output/safefile/safe_file.h"
#include "ui/auxiliary/windowpreferences.h"
#include "ui/dialogs/planedialogs.h"

#include "ui/auxiliary/update_platform.h"
#include "ui/auxiliary/windowdownload.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

// The server answers by these names: the version file that every check asks for and the archive a
// download fetches. The archive's name is also the file name expected on the temporary desktop.
const QByteArray kVersionFile = "orbelle_version.txt";
const QByteArray kArchive = "orbelle(linux).zip";
const QString kArchiveName = QStringLiteral("orbelle(linux).zip");

// The five messages, written out from the design's table for V = "3.30 December 31, 2021".
const QString kUpToDate = QStringLiteral(
    "You are running version 3.30 December 31, 2021.\n\nThis 64 bit version of Orbelle is up to date.");
const QString kNoNetwork = QStringLiteral(
    "Web connection was unsuccessful.\nPlease check network or use a browser to access link.");
const QString kBadReply = QStringLiteral(
    "There is a problem with the update link.\nPlease use a browser to access link.");
// kNewerTail follows the shown version number and kOlderHead comes before it, so the data rows
// build each whole message around just the number the reply begins with.
const QString kNewerTail = QStringLiteral(
    ".\nYou are running version 3.30 December 31, 2021.\n\nDownload latest version to desktop?");
const QString kOlderHead = QStringLiteral(
    "You are running version 3.30 December 31, 2021\nwhich is newer than online ");

// Bytes that differ from one position to the next, so a reordered or cut file shows.
QByteArray junk(int size)
{
    // Byte i is (7i + i/251) mod 256, so bytes 0, 1 and 37 are 0, 7 and 3 (259 - 256). The 7i part
    // repeats every 256 bytes, but i/251 grows by one or two across any 256 bytes, so no two
    // positions 256 apart hold the same byte.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

quint32 crc32(const QByteArray& bytes)
{
    // The reflected CRC-32 that zip headers record, worked one bit at a time: start from all ones,
    // fold in each byte, and invert at the end.
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in only when a 1 bit is shifted out, with no branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray littleEndian(quint32 value, int bytes)
{
    // Lowest byte first, as zip stores its numbers. Value 300 with two bytes gives 44 then 1,
    // since 300 = 256 + 44. Bits above the requested width are dropped.
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A zip archive of exactly size bytes (at least 100): one stored entry "a" holding junk,
// its central directory and end record, as PKWARE's APPNOTE lays them out.
QByteArray archiveBytes(int size)
{
    // The fixed parts add up to exactly 100 bytes: 31 for the local header with its one-letter
    // name, 47 for the central directory entry and 22 for the end record. So the data takes the
    // rest, and archiveBytes(100) holds an empty entry.
    const QByteArray data = junk(size - 100);
    const QByteArray name = "a";
    // The entry is stored, not compressed, so its compressed and uncompressed sizes are the same
    // number. Both headers repeat this CRC and the two sizes.
    const QByteArray sizes = littleEndian(crc32(data), 4) + littleEndian(data.size(), 4) + littleEndian(data.size(), 4);
    // The eight zero bytes after the two-byte version are the flags, method 0 (stored), time and
    // date. The extra field length is zero.
    const QByteArray local = QByteArray("PK\x03\x04", 4) + littleEndian(10, 2) + QByteArray(8, '\0') + sizes
                             + littleEndian(name.size(), 2) + littleEndian(0, 2) + name;
    // The central entry carries two version fields, then the same eight zero bytes and sizes. Its
    // twelve zero bytes are the extra and comment lengths, disk number, and internal and external
    // attributes. The closing zero is the local header's offset, because that header opens the
    // file.
    const QByteArray central = QByteArray("PK\x01\x02", 4) + littleEndian(20, 2) + littleEndian(10, 2)
                               + QByteArray(8, '\0') + sizes + littleEndian(name.size(), 2) + QByteArray(12, '\0')
                               + littleEndian(0, 4) + name;
    // The end record names one entry on this disk and one in all, the central directory's length,
    // and its offset, which is where the data ends. The comment length is zero.
    const QByteArray end = QByteArray("PK\x05\x06", 4) + QByteArray(4, '\0') + littleEndian(1, 2)
                           + littleEndian(1, 2) + littleEndian(central.size(), 4)
                           + littleEndian(local.size() + data.size(), 4) + littleEndian(0, 2);
    return local + data + central + end;
}

HttpTestServer::Answer answer(const QByteArray& body, int status = 200)
{
    // Only body and status are set; every other field keeps its default. Rows change namesSize,
    // holdAfter and the like on the returned copy.
    HttpTestServer::Answer a;
    a.body = body;
    a.status = status;
    return a;
}

}  // namespace

// Each test gets a fresh local server and an empty temporary folder standing in for the desktop.
// The update code's network test, desktop folder and file opening come from Update::platform(),
// which init replaces and cleanup resets.
class TestUpdate : public QObject {
    Q_OBJECT

    std::unique_ptr<HttpTestServer> server;
    // Held by unique_ptr so that init can make a new, empty folder for every test and cleanup can
    // delete it with its contents.
    std::unique_ptr<QTemporaryDir> desktop;
    // Paths the update code asked to open, recorded by the hook set in init instead of opening
    // anything.
    QStringList opened;

    QString archivePath() const { return QDir(desktop->path()).filePath(kArchiveName); }
    QStringList desktopFiles() const
    {
        // Hidden files are listed too, so a partly written or temporary file left beside the
        // archive shows up in the comparisons.
        return QDir(desktop->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The window, opened on a server that offers a newer version and this archive.
    WindowDownload* openOffering(const HttpTestServer::Answer& archive)
    {
        // 3.31 is newer than the 3.30 set in init, so the window offers the download.
        server->answer(kVersionFile, answer("3.31 March 1, 2022"));
        server->answer(kArchive, archive);
        WindowDownload* window = Toolkit::showShared<WindowDownload>();
        // QVERIFY cannot be used here, because on failure it returns with no value and this
        // function returns a pointer. A missing Download button is only warned about, and the
        // caller's next checks fail instead.
        if (!window->PushButton2()->isVisible())
            qWarning("no download offered");
        return window;
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        // A missing file reads as "(missing)" rather than as empty, so it can never match an
        // expected content by chance.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

private slots:
    void initTestCase()
    {
        // Requests to the local server must not go through a proxy taken from the environment.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }

    void init()
    {
        // A new server for every test, so each test's requests, hang-ups and answers start from
        // nothing.
        server = std::make_unique<HttpTestServer>();
        QVERIFY(server->isListening());
        desktop = std::make_unique<QTemporaryDir>();
        QVERIFY(desktop->isValid());
        opened.clear();
        // The running version the expected messages are written for; websource points the check at
        // the local server.
        Module1::version = "3.30 December 31, 2021";
        Module1::websource = server->base().toStdString();
        Update::Platform& p = Update::platform();
        // The network is reported as present, the desktop is the temporary folder, and opening a
        // file only records its path.
        p.hasNetwork = [] { return true; };
        p.desktopFolder = [this] { return desktop->path(); };
        p.openFile = [this](const QString& path) { opened.append(path); };
        // Short enough that a hanging check fails the test instead of stalling it.
        p.checkTimeout = 5s;
    }

    void cleanup()
    {
        // Deleting the shared window makes the next test's showShared open a new one that asks the
        // new server, rather than raise this one. setRoomSeam(-1) stops a room limit set by one
        // row from reaching later tests.
        delete Toolkit::existing<WindowDownload>();
        Toolkit::setMainWindow(nullptr);
        Update::reset();
        SafeWrite::setRoomSeam(-1);
        server.reset();
        desktop.reset();
    }

    void messageFollowsTheReply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("offered");

        // Only the number the reply begins with is read, compared and shown.
        const auto newer = [](const char* shown) { return "The newest version is " + QString::fromLatin1(shown) + kNewerTail; };
        const auto older = [](const char* shown) { return kOlderHead + QString::fromLatin1(shown) + "."; };
        // The first two rows differ only in the letter case of the date. Only the number is
        // compared, so both are up to date.
        QTest::newRow("same-version") << 200 << QByteArray("3.30 December 31, 2021") << kUpToDate << false;
        QTest::newRow("other-letter-case") << 200 << QByteArray("3.30 DECEMBER 31, 2021") << kUpToDate << false;
        // Trimmed: a line end after the same version is still the same version.
        QTest::newRow("trailing-line-end") << 200 << QByteArray("3.30 December 31, 2021\n") << kUpToDate << false;
        QTest::newRow("white-space-around") << 200 << QByteArray("\r\n  3.31 March 1, 2022\r\n")
                                            << newer("3.31") << true;
        // 3.30.0 counts as 3.30: a trailing zero segment changes nothing in the comparison.
        QTest::newRow("trailing-zero-segment") << 200 << QByteArray("3.30.0") << kUpToDate << false;
        // Numeric order: 3.100 follows 3.30, which follows 3.4; as text it would be the reverse.
        QTest::newRow("3.100-after-3.30") << 200 << QByteArray("3.100 January 1, 2030") << newer("3.100") << true;
        QTest::newRow("3.4-before-3.30") << 200 << QByteArray("3.4 March 1, 2022") << older("3.4") << false;
        QTest::newRow("3.29-before-3.30") << 200 << QByteArray("3.29 June 1, 2021") << older("3.29") << false;
        // A bare major number: 4 comes after 3.30 and is shown just as it came.
        QTest::newRow("4-after-3.30") << 200 << QByteArray("4") << newer("4") << true;
        QTest::newRow("utf8-text") << 200 << QByteArray("3.31 D\xC3\xA9""cembre 2022") << newer("3.31") << true;
        // The length 14 keeps the NUL and the text after it in the body. The number before the NUL
        // is 3.30, so the reply matches the running version.
        QTest::newRow("nul-byte") << 200 << QByteArray("3.30\0 December", 14) << kUpToDate << false;
        // Text that would mislead on the window is never shown.
        QTest::newRow("right-to-left-after-number")
            << 200 << QByteArray("3.31 \xE2\x80\xAE" "exe.zip") << newer("3.31") << true;
        // Line feeds after the number do not spoil the reply, and the text after them is not
        // shown.
        QTest::newRow("thousand-line-feeds")
            << 200 << QByteArray("3.31") + QByteArray(1000, '\n') + "x" << newer("3.31") << true;
        // 4 + 1020 = 1024 bytes is still read. The 1-KiB-and-1 row, 4 + 1021 = 1025 bytes, is
        // refused, so 1024 bytes is the largest reply taken.
        QTest::newRow("exactly-1-KiB") << 200 << QByteArray("3.31") + QByteArray(1020, ' ') << newer("3.31") << true;
        // A reply that begins with no version number.
        QTest::newRow("empty-reply") << 200 << QByteArray() << kBadReply << false;
        QTest::newRow("words-first") << 200 << QByteArray("Version 3.31") << kBadReply << false;
        QTest::newRow("right-to-left-first") << 200 << QByteArray("\xE2\x80\xAE" "9.99 piz.exe") << kBadReply << false;
        QTest::newRow("invalid-utf8") << 200 << QByteArray("\xFF\xFE" "3.31") << kBadReply << false;
        // 99999999999 is above 2147483647, the largest int, so the number cannot be held and the
        // reply is refused.
        QTest::newRow("number-past-int") << 200 << QByteArray("99999999999.1") << kBadReply << false;
        QTest::newRow("page-starting-with-lt") << 200 << QByteArray("<html><body>moved</body></html>")
                                               << kBadReply << false;
        // A '<' anywhere refuses the reply, even after a good, newer number.
        QTest::newRow("lt-further-on") << 200 << QByteArray("3.31 <b>new</b>") << kBadReply << false;
        // Bodies that would pass as newer versions, refused for their status alone.
        QTest::newRow("not-found-404") << 404 << QByteArray("3.40") << kBadReply << false;
        QTest::newRow("server-error-500") << 500 << QByteArray("3.40") << kBadReply << false;
        QTest::newRow("1-KiB-and-1") << 200 << QByteArray("3.31") + QByteArray(1021, ' ') << kBadReply << false;
        QTest::newRow("2-KiB") << 200 << QByteArray(2048, '9') << kBadReply << false;
    }

    void messageFollowsTheReply()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(bool, offered);
        // The server's answer is set before the window opens, because opening the window runs the
        // check.
        server->answer(kVersionFile, answer(body, status));
        WindowDownload* window = Toolkit::showShared<WindowDownload>();
        QCOMPARE(window->StaticText1()->text(), message);
        QCOMPARE(window->PushButton2()->isVisible(), offered);
        QCOMPARE(window->PushButton1()->text(), offered ? QStringLiteral("Later") : QStringLiteral("Close"));
        // Exactly one request is made, for the version file, whatever the reply: the check alone
        // never fetches the archive.
        QCOMPARE(server->requests, QList<QByteArray>{"/classes/programs/orbelle_version.txt"});
    }

    void sizeUnnamedLongReplyIsBad()
    {
        HttpTestServer::Answer a = answer(QByteArray(2048, '9'));
        // With no size named in the reply, the same 2048 bytes are still refused. So the limit
        // holds on what is received, not only on an announced size.
        a.namesSize = false;
        server->answer(kVersionFile, a);
        QCOMPARE(Toolkit::showShared<WindowDownload>()->StaticText1()->text(), kBadReply);
    }

    void darkModeAddsALine_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("message");
        QTest::newRow("light") << false << kUpToDate;
        QTest::newRow("dark") << true << kUpToDate + "\nCurrently running in dark mode.";
    }

    void darkModeAddsALine()
    {
        QFETCH(bool, dark);
        QFETCH(QString, message);
        // The palette is changed around the window's opening and put back before the comparison. A
        // failing QCOMPARE returns at once and would otherwise leave the dark palette for every
        // later test.
        const QPalette original = QApplication::palette();
        QPalette palette = original;
        // Only the window colour and text colour change; the dark row has light text on a dark
        // background.
        palette.setColor(QPalette::Window, dark ? QColor(0x202020) : QColor(0xEEEEEE));
        palette.setColor(QPalette::WindowText, dark ? QColor(0xEEEEEE) : QColor(0x202020));
        QApplication::setPalette(palette);
        server->answer(kVersionFile, answer("3.30 December 31, 2021"));
        const QString shown = Toolkit::showShared<WindowDownload>()->StaticText1()->text();
        QApplication::setPalette(original);
        QCOMPARE(shown, message);
    }

    void noNetworkAsksNothing()
    {
        // The network test says no, so the check ends before any request and the server's list
        // stays empty.
        Update::platform().hasNetwork = [] { return false; };
        server->answer(kVersionFile, answer("3.31"));
        WindowDownload* window = Toolkit::showShared<WindowDownload>();
        QCOMPARE(window->StaticText1()->text(), kNoNetwork);
        QVERIFY(!window->PushButton2()->isVisible());
        QVERIFY(server->requests.isEmpty());
    }

    // A request that fails after the network test gets the window's words for an
    // unreachable server.
    void unreachableServerIsNoNetwork_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("never-answers") << "silent";
        QTest::newRow("connection-refused") << "refused";
    }

    void unreachableServerIsNoNetwork()
    {
        QFETCH(QString, how);
        // In the silent row the server takes the request and never answers, so the server records
        // one request. The timeout is cut to 300 ms so the row ends quickly.
        if (how == QLatin1String("silent")) {
            HttpTestServer::Answer silent;
            silent.answers = false;
            server->answer(kVersionFile, silent);
            Update::platform().checkTimeout = 300ms;
        } else {
            // The other row moves websource to the port of a second QTcpServer, so the test server
            // sees no request at all.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            Module1::websource = QStringLiteral("http://127.0.0.1:%1/classes/programs/")
                                     .arg(closed.serverPort()).toStdString();
        }
        WindowDownload* window = Toolkit::showShared<WindowDownload>();
        QCOMPARE(window->StaticText1()->text(), kNoNetwork);
        QVERIFY(!window->PushButton2()->isVisible());
        QCOMPARE(server->requests.size(), how == QLatin1String("silent") ? 1 : 0);
    }

    // A server that accepts and never answers: the busy window shows, the main window
    // refuses keys meanwhile (they do nothing afterwards either), and Cancel ends the
    // check at once.
    void checkWaitsBehindACancellableWindow()
    {
        // The main window has to exist so that its shortcuts can be tried while the check waits.
        std::unique_ptr<Window1> main = Fixture::startAndPressOK();
        Module1::websource = server->base().toStdString();
        HttpTestServer::Answer silent;
        silent.answers = false;
        server->answer(kVersionFile, silent);
        Update::platform().checkTimeout = 20s;  // only Cancel ends the check sooner
        // Module1::nc is read here and compared after the keys; an unchanged count shows the keys
        // ran no command.
        const Module1::Integer commandCount = Module1::nc;

        bool busyShown = false;
        // The check is already over when trigger returns, so everything done during the check
        // comes from this timer, whose ticks run inside the wait. It polls every 10 ms until the
        // busy window is visible and the server has the request.
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, this, [&] {
            QDialog* checking = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("Checking") && w->isVisible())
                    checking = qobject_cast<QDialog*>(w);
            if (!checking || server->requests.isEmpty())
                return;
            watch.stop();
            auto* indicator = checking->findChild<QProgressBar*>();
            // A QProgressBar whose maximum is 0 draws Qt's busy indicator, with no amount shown.
            busyShown = indicator && indicator->maximum() == 0;
            // Ctrl+M would open the axis dialog, Ctrl+Y Preferences.
            QTest::keyClick(main->windowHandle(), Qt::Key_M, Qt::ControlModifier);
            QTest::keyClick(main->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
            // Cancel is clicked only after the two keys, so the keys arrive while the check is
            // still running.
            QTest::mouseClick(checking->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
        });
        watch.start();
        main->FileCheck()->trigger();
        watch.stop();

        QVERIFY(busyShown);
        QPointer<WindowDownload> window = Toolkit::existing<WindowDownload>();
        QVERIFY(window);
        QCOMPARE(window->StaticText1()->text(),
                 QStringLiteral("The update check was cancelled.\nPlease use a browser to access link."));
        QVERIFY(!window->PushButton2()->isVisible());
        QTRY_COMPARE(server->hangUps, 1);  // the request was aborted, not left to time out
        // Events queued by the two key presses are run first, so their effect would show in the
        // checks that neither window exists.
        QCoreApplication::processEvents();
        QCOMPARE(Toolkit::existing<WindowLine>(), nullptr);
        QCOMPARE(Toolkit::existing<WindowPreferences>(), nullptr);
        QCOMPARE(Module1::nc, commandCount);

        // The same keys do reach the main window once the check is over.
        window->close();
        // The QPointer turns null only once the window is deleted, so closing must delete it.
        QTRY_VERIFY(window.isNull());
        // The update window had the focus, and keys go to the active window, so the main window is
        // activated again first.
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        QTest::keyClick(main->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
        QTRY_VERIFY(Toolkit::existing<WindowPreferences>() != nullptr);
        Fixture::closeDown<WindowPreferences>(main);
    }

    void windowIsLaidOutAsOpened()
    {
        server->answer(kVersionFile, answer("3.30 December 31, 2021"));
        WindowDownload* window = Toolkit::showShared<WindowDownload>();
        checkFixedWindow(window, QStringLiteral("Update"), QSize(370, 200));

        QCOMPARE(window->StaticText3()->geometry(), QRect(17, 13, 100, 20));
        QCOMPARE(window->StaticText3()->text(), QStringLiteral("Orbelle"));
        QVERIFY(window->StaticText3()->font().bold());
        QCOMPARE(window->Label1()->geometry(), QRect(280, 4, 88, 38));
        // Label1 holds exactly two lines: one line break.
        QCOMPARE(window->Label1()->text().count(QLatin1Char('\n')), 1);
        QCOMPARE(window->StaticText1()->geometry(), QRect(17, 43, 341, 75));
        QCOMPARE(window->PushButton1()->geometry(), QRect(192, 119, 80, 30));
        QCOMPARE(window->PushButton2()->geometry(), QRect(278, 119, 85, 30));
        QCOMPARE(window->PushButton2()->text(), QStringLiteral("Download"));
        QVERIFY(window->PushButton2()->isDefault());
        QCOMPARE(window->StaticText2()->geometry(), QRect(18, 119, 168, 36));
        QCOMPARE(window->StaticText2()->text(),
                 QStringLiteral("Downloading to desktop...\nThis window will close when finished."));
        // Its words show whole: clear of the buttons and the bar, every line inside it.
        const QRect words = window->StaticText2()->geometry();
        for (const QWidget* other : {static_cast<QWidget*>(window->PushButton1()),
                                     static_cast<QWidget*>(window->PushButton2()),
                                     static_cast<QWidget*>(window->ProgressBar1())})
            QVERIFY2(!words.intersects(other->geometry()), qPrintable(other->objectName()));
        // The box the text needs when it is wrapped within the label's own contents width.
        const QRect needed = QFontMetrics(window->StaticText2()->font())
                                 .boundingRect(QRect(QPoint(0, 0), window->StaticText2()->contentsRect().size()),
                                               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                               window->StaticText2()->text());
        // expandedTo returns the same size only if needed is no larger in either direction, so
        // this passes just when every wrapped line fits inside the label.
        QVERIFY2(window->StaticText2()->contentsRect().size().expandedTo(needed.size())
                     == window->StaticText2()->contentsRect().size(),
                 qPrintable(QStringLiteral("%1x%2").arg(needed.width()).arg(needed.height())));
        // The download text and the bar stay hidden until a download starts.
        QVERIFY(!window->StaticText2()->isVisible());
        QCOMPARE(window->ProgressBar1()->geometry(), QRect(18, 155, 335, 20));
        QVERIFY(!window->ProgressBar1()->isVisible());
        QCOMPARE(window->ProgressBar1()->value(), 0);
        QCOMPARE(window->ProgressBar1()->maximum(), 100);
        QCOMPARE(window->EditField1()->geometry(), QRect(14, 173, 342, 22));
        // The edit field shows the address the check used: the local server's base.
        QCOMPARE(window->EditField1()->text(), server->base());
        QVERIFY(!window->EditField1()->hasFrame());
        // The buttons lie over the download text and must stay clickable.
        const QPoint onButton = window->PushButton1()->geometry().center();
        // childAt gives the topmost child at a point, so this holds only if the button lies above
        // anything else at its centre.
        QCOMPARE(window->childAt(onButton), window->PushButton1());
    }

    void placedBesideTheMainWindowsLeftEdge()
    {
        QWidget main;
        // The main window's left edge is at x 130, and the update window opens at 140, 10 pixels
        // to its right.
        main.setGeometry(130, 100, 800, 600);
        Toolkit::setMainWindow(&main);
        server->answer(kVersionFile, answer("3.30 December 31, 2021"));
        QCOMPARE(Toolkit::showShared<WindowDownload>()->x(), 140);
    }

    void checkForUpdatesWhileOpenRaisesTheSameWindow()
    {
        std::unique_ptr<Window1> main = Fixture::startAndPressOK();
        Module1::websource = server->base().toStdString();
        server->answer(kVersionFile, answer("3.30 December 31, 2021"));
        // The first command opens the window and runs the check. The main window is then made
        // active again, so the second command has to raise the update window back.
        main->FileCheck()->trigger();
        QPointer<WindowDownload> window = Toolkit::existing<WindowDownload>();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));

        main->FileCheck()->trigger();
        // The same object comes back, raised and active, and the server still has only the one
        // version request.
        QCOMPARE(Toolkit::existing<WindowDownload>(), window.data());
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(server->requestsFor(kVersionFile), 1);

        // Once closed, the next command checks afresh.
        window->PushButton1()->click();
        // Later closes and deletes the window. The next command then builds a new one that asks
        // the server again.
        QTRY_VERIFY(window.isNull());
        main->FileCheck()->trigger();
        QVERIFY(Toolkit::existing<WindowDownload>() != nullptr);
        QCOMPARE(server->requestsFor(kVersionFile), 2);
    }

    void laterClosesWithoutDownloading()
    {
        // The smallest archive is enough, since Later must fetch nothing.
        QPointer<WindowDownload> window = openOffering(answer(archiveBytes(100)));
        QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
        QTRY_VERIFY(window.isNull());
        QCOMPARE(server->requestsFor(kArchive), 0);
        QVERIFY(desktopFiles().isEmpty());
    }

    void downloadArrivesAndOpens()
    {
        // An older archive already sits at the archive's name, so the test shows it is replaced
        // rather than kept beside the new one.
        const QByteArray archive = archiveBytes(300000);
        writeFile(archivePath(), "an older archive");
        QPointer<WindowDownload> window = openOffering(answer(archive));
        // The bar's values are spied on so that the last one can still be checked after the window
        // has closed and gone.
        QSignalSpy progress(window->ProgressBar1(), &QProgressBar::valueChanged);
        QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
        QVERIFY(window->ProgressBar1()->isVisible());
        QVERIFY(window->StaticText2()->isVisible());

        // Success closes the window by itself; the longer wait covers the 300000 bytes.
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 10000);
        QCOMPARE(readFile(archivePath()), archive);
        // Only the archive is left: nothing written along the way remains next to it.
        QCOMPARE(desktopFiles(), QStringList{kArchiveName});
        QCOMPARE(opened, QStringList{archivePath()});
        QVERIFY(!progress.isEmpty());
        // The bar ends at the full 300000 bytes, since that total fits an int and needs no
        // scaling.
        QCOMPARE(progress.last().at(0).toInt(), archive.size());
    }

    // The maximum must be in place before the value, or the bar drops the value.
    void progressBarFollowsTheBytes_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("maximum");
        QTest::newRow("quarter-of-4000") << qint64(1000) << qint64(4000) << 1000 << 4000;
        QTest::newRow("all-of-300000") << qint64(300000) << qint64(300000) << 300000 << 300000;
        // A total of -1 is a server that named no size: the bar turns busy, 0 of 0, and shows no
        // value.
        QTest::newRow("size-unnamed-busy") << qint64(1000) << qint64(-1) << 0 << 0;
        // 10^10 bytes do not fit an int: both halved three times (1.25 * 10^9 does).
        QTest::newRow("ten-gigabytes") << qint64(5000000000) << qint64(10000000000) << 625000000 << 1250000000;
    }

    void progressBarFollowsTheBytes()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(int, value);
        QFETCH(int, maximum);
        WindowDownload* window = openOffering(answer(archiveBytes(100)));
        // The slot is called directly with the row's numbers and no bytes are sent, so each case
        // is exact and quick.
        window->FileDownloader_ReceivingProgressed(received, total);
        QCOMPARE(window->ProgressBar1()->maximum(), maximum);
        QCOMPARE(window->ProgressBar1()->value(), value);
    }

    // Half the archive, then a pause: the bar shows it, a second "Download" starts
    // nothing, and the rest completes the file.
    void progressWhileTheArchiveArrives()
    {
        const QByteArray archive = archiveBytes(4000);
        HttpTestServer::Answer a = answer(archive);
        // The server sends the first 1000 bytes, then holds the rest until sendMore or release.
        a.holdAfter = 1000;
        QPointer<WindowDownload> window = openOffering(a);
        QTest::keyClick(window, Qt::Key_Return);  // "Download" is the default button
        // Qt reports progress at most every 150 ms while data comes: keep it coming.
        QTRY_VERIFY((server->sendMore(1), window->ProgressBar1()->value() >= 1000));
        // The maximum is the archive's 4000 bytes, while the value stays below it because the rest
        // is still held.
        QCOMPARE(window->ProgressBar1()->maximum(), 4000);
        QVERIFY(window->ProgressBar1()->value() < 4000);
        // Cancel stays usable while the bytes arrive.
        QVERIFY(window->isDownloading());
        QVERIFY(window->PushButton1()->isEnabled());

        // A second Download during the download opens no second reply and makes no second request.
        window->PushButton2()->click();
        QCOMPARE(window->FileDownloader()->findChildren<QNetworkReply*>().size(), 1);
        QCOMPARE(server->requestsFor(kArchive), 1);
        QVERIFY(opened.isEmpty());
        // Nothing is at the archive's name before all the bytes are in, and nothing has been
        // opened.
        QVERIFY(!QFile::exists(archivePath()));

        // release sends the held rest. The window then closes, and the whole archive is in place
        // and opened once.
        server->release();
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 10000);
        QCOMPARE(readFile(archivePath()), archive);
        QCOMPARE(opened, QStringList{archivePath()});
    }

    // A server that names no size gets a busy bar; closing the window ends the download
    // and leaves nothing on the Desktop.
    void closingDuringTheDownloadLeavesNoFile()
    {
        HttpTestServer::Answer a = answer(archiveBytes(4000));
        // No size is named and the server holds after 1000 bytes, so the bar turns busy, with
        // minimum and maximum both 0, while the download waits.
        a.namesSize = false;
        a.holdAfter = 1000;
        QPointer<WindowDownload> window = openOffering(a);
        window->PushButton2()->click();
        QTRY_VERIFY((server->sendMore(1), window->ProgressBar1()->maximum() == 0));
        QCOMPARE(window->ProgressBar1()->minimum(), 0);
        // Hang-ups so far are counted first, so the later check sees exactly the one caused by
        // closing.
        const int hangUpsBefore = server->hangUps;

        window->PushButton1()->click();
        QTRY_VERIFY(window.isNull());
        QVERIFY(desktopFiles().isEmpty());
        QTRY_COMPARE(server->hangUps, hangUpsBefore + 1);
        QVERIFY(opened.isEmpty());
    }

    void failedDownloadKeepsTheWindowAndTheOldFile_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("cutShort");
        QTest::addColumn<qsizetype>("holdAfter");
        QTest::newRow("not-found-404") << 404 << false << qsizetype(-1);
        QTest::newRow("server-error-500") << 500 << false << qsizetype(-1);
        QTest::newRow("cut-short") << 200 << true << qsizetype(-1);
        // The server stops after 500 bytes and never sends the rest, so the 300 ms download
        // timeout set in the test is what ends it.
        QTest::newRow("stalls-past-time-out") << 200 << false << qsizetype(500);
    }

    void failedDownloadKeepsTheWindowAndTheOldFile()
    {
        QFETCH(int, status);
        QFETCH(bool, cutShort);
        QFETCH(qsizetype, holdAfter);
        // A short timeout, so the stalled row fails in well under a second.
        Update::platform().downloadTimeout = 300ms;
        writeFile(archivePath(), "an older archive");
        HttpTestServer::Answer a = answer(archiveBytes(3000), status);
        a.cutShort = cutShort;
        a.holdAfter = holdAfter;
        WindowDownload* window = openOffering(a);
        window->PushButton2()->click();
        // A failure leaves the window open, with the message shown, the bar and download text
        // hidden, and the older archive untouched.
        QTRY_VERIFY_WITH_TIMEOUT(!window->isDownloading(), 10000);
        QCOMPARE(window->StaticText1()->text(),
                 QStringLiteral("The download was unsuccessful.\nPlease use a browser to access link."));
        QVERIFY(window->isVisible());
        QVERIFY(!window->ProgressBar1()->isVisible());
        QVERIFY(!window->StaticText2()->isVisible());
        QCOMPARE(readFile(archivePath()), QByteArray("an older archive"));
        // Only the old archive remains; nothing partial is left.
        QCOMPARE(desktopFiles(), QStringList{kArchiveName});
        QVERIFY(opened.isEmpty());
    }

    void fullDesktopKeepsTheOldArchive_data()
    {
        QTest::addColumn<bool>("mounted");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("namesSize");
        QTest::addColumn<bool>("refusedBeforehand");
        // 5 KB sit in the file's buffer until the last flush, where a full disk shows.
        QTest::newRow("tmpfs-last-flush") << true << 5000 << false << false;
        // 300000 unannounced bytes: the full disk shows at a write midway.
        QTest::newRow("tmpfs-midway") << true << 300000 << false << false;
        // The announced 300000 bytes do not fit the free space, so the download is refused before
        // any write.
        QTest::newRow("tmpfs-announced-too-large") << true << 300000 << true << true;
        QTest::newRow("injected-midway") << false << 300000 << false << false;
        QTest::newRow("injected-announced-too-large") << false << 300000 << true << true;
    }

    // A Desktop without room: the download stops at the first failed write (or does not
    // start when the announced size does not fit), the old archive stays whole, nothing
    // is opened and the window says why.
    void fullDesktopKeepsTheOldArchive()
    {
        QFETCH(bool, mounted);
        QFETCH(int, size);
        QFETCH(bool, namesSize);
        QFETCH(bool, refusedBeforehand);
        // The small disk is made on the temporary desktop; whether it mounted decides whether the
        // tmpfs rows can run.
        const SmallDisk disk(desktop->path());
        if (mounted && !disk.isMounted())
            QSKIP("no tmpfs can be mounted here (not root); the injected rows cover the failure");
        // The old archive is written before the disk is filled, so it exists whole and must
        // survive.
        const QByteArray old = archiveBytes(2000);
        writeFile(archivePath(), old);
        if (mounted) {
            QVERIFY(disk.fill());
        } else {
            // The injected rows allow 1000 bytes of writing and report the same 1000 bytes free,
            // so the announced-size test and the writes agree without a mount.
            SafeWrite::setRoomSeam(1000);
            Update::platform().freeSpace = [](const QString&) { return qint64(1000); };
        }
        HttpTestServer::Answer a = answer(archiveBytes(size));
        a.namesSize = namesSize;
        WindowDownload* window = openOffering(a);
        window->PushButton2()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->isDownloading(), 10000);

        const QString text = window->StaticText1()->text();
        // A refusal beforehand has a message of its own. Otherwise the message holds the system's
        // text for ENOSPC and the archive's path.
        if (refusedBeforehand)
            QVERIFY2(text.startsWith("There is not enough room on the desktop"), qPrintable(text));
        else
            QVERIFY2(text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))) && text.contains(archivePath()),
                     qPrintable(text));
        QCOMPARE(readFile(archivePath()), old);
        QStringList left = desktopFiles();
        // The file named filler, left over from filling the disk, is dropped from the listing,
        // leaving just the old archive.
        left.removeOne("filler");
        QCOMPARE(left, QStringList{kArchiveName});
        QVERIFY(opened.isEmpty());
        QVERIFY(window->isVisible());
        QVERIFY(!window->ProgressBar1()->isVisible());
    }

    // Only a zip archive of the announced length, no larger than the cap, replaces the old
    // one and is handed to the desktop; anything else leaves the old archive whole.
    void onlyAWholeZipArchiveIsKept_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("namesSize");
        QTest::addColumn<qsizetype>("announces");
        QTest::addColumn<QString>("told");  // how the message begins; empty: it arrived
        // How the message begins for anything that is not a whole zip archive.
        const QString noZip = QStringLiteral("What the server sent is no zip archive");
        const QByteArray big = archiveBytes(300000);
        // A body that starts like a local header, followed by 1100000 junk bytes with no size
        // named. That is past the 1048576-byte cap set in the test, so the download is stopped
        // while it arrives.
        QTest::newRow("no-length-junk-beyond-the-cap")
            << (QByteArray("PK\x03\x04", 4) + junk(1100000)) << false << qsizetype(-1)
            << "The download was stopped: it is larger than the 1 MB";
        // Four 300000-byte archives back to back make 1200000 bytes, also past the cap when no
        // size is named.
        QTest::newRow("no-length-zip-beyond-the-cap") << (big + big + big + big) << false << qsizetype(-1)
                                                       << "The download was stopped: it is larger than the 1 MB";
        // When the size is announced, the same 1200000 bytes are refused before the download
        // starts, and the message shows them as 2 MB.
        QTest::newRow("announced-beyond-the-cap") << (big + big + big + big) << true << qsizetype(-1)
                                                  << "The server offers 2 MB, more than the 1 MB";
        // The reply announces 200000 bytes for a 300000-byte archive, and what arrives is refused.
        QTest::newRow("announces-fewer-bytes") << big << true << qsizetype(200000) << noZip;
        // The first 150000 bytes lack the central directory and the end record.
        QTest::newRow("no-length-cut-archive") << big.left(150000) << false << qsizetype(-1) << noZip;
        QTest::newRow("not-a-zip") << junk(300000) << true << qsizetype(-1) << noZip;
        QTest::newRow("web-page") << QByteArray("<html><body>Not found</body></html>") << true << qsizetype(-1)
                                  << noZip;
        // Only the 22-byte end record, with no entry or directory before it.
        QTest::newRow("end-record-only") << archiveBytes(100).right(22) << true << qsizetype(-1) << noZip;
        // A whole archive is kept with its length, without it, and at the smallest size of 100
        // bytes.
        QTest::newRow("zip") << big << true << qsizetype(-1) << QString();
        QTest::newRow("zip-without-length") << big << false << qsizetype(-1) << QString();
        QTest::newRow("smallest-zip") << archiveBytes(100) << true << qsizetype(-1) << QString();
    }

    void onlyAWholeZipArchiveIsKept()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, namesSize);
        QFETCH(qsizetype, announces);
        QFETCH(QString, told);
        // The cap for this test is 1024 × 1024 = 1048576 bytes.
        Update::platform().largestArchive = 1024 * 1024;
        writeFile(archivePath(), "an older archive");
        HttpTestServer::Answer a = answer(body);
        a.namesSize = namesSize;
        a.announces = announces;
        QPointer<WindowDownload> window = openOffering(a);
        window->PushButton2()->click();
        // An empty expected message means success: the window closes by itself and the new archive
        // is opened.
        if (told.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 10000);
            QCOMPARE(readFile(archivePath()), body);
            QCOMPARE(opened, QStringList{archivePath()});
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!window->isDownloading(), 10000);
            const QString text = window->StaticText1()->text();
            QVERIFY2(text.startsWith(told), qPrintable(text));
            QVERIFY(window->isVisible());
            QVERIFY(!window->ProgressBar1()->isVisible());
            QCOMPARE(readFile(archivePath()), QByteArray("an older archive"));
            QVERIFY(opened.isEmpty());
        }
        // Either way, the desktop ends up holding exactly one file, the archive.
        QCOMPARE(desktopFiles(), QStringList{kArchiveName});
    }

    // An archive's name on the Desktop that leads to a named pipe (here through a link) is
    // left alone, and the window says why.
    void aPipeOnTheDesktopIsNotReplaced()
    {
        const QString pipe = QDir(desktop->path()).filePath("pipe");
        // A named pipe is made, and the archive's name is made a symbolic link to it.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0644) == 0);
        QVERIFY(QFile::link(pipe, archivePath()));
        WindowDownload* window = openOffering(answer(archiveBytes(1000)));
        window->PushButton2()->click();
        // The download is refused at once: nothing is running right after the click, and no
        // archive request is made.
        QVERIFY(!window->isDownloading());
        const QString text = window->StaticText1()->text();
        QVERIFY2(text.contains(QStringLiteral("it is a named pipe, not a file")), qPrintable(text));
        QCOMPARE(server->requestsFor(kArchive), 0);
        // The link still points at the pipe, and stat, which follows the link, still finds a FIFO.
        QCOMPARE(QFileInfo(archivePath()).symLinkTarget(), pipe);
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(pipe).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
        QVERIFY(opened.isEmpty());
    }

    void unwritableDesktopFailsAtOnce()
    {
        // The desktop is given as a folder below a regular file, so it cannot be created.
        Update::platform().desktopFolder = [this] { return QDir(desktop->path()).filePath("file/below"); };
        writeFile(QDir(desktop->path()).filePath("file"), "a file, not a folder");
        WindowDownload* window = openOffering(answer(archiveBytes(100)));
        window->PushButton2()->click();
        QVERIFY(!window->isDownloading());
        QCOMPARE(window->StaticText1()->text(),
                 QStringLiteral("The download was unsuccessful.\nPlease use a browser to access link."));
        QVERIFY(!window->ProgressBar1()->isVisible());
        // The failure comes before the archive is ever asked for.
        QCOMPARE(server->requestsFor(kArchive), 0);
    }
};

// QTEST_MAIN makes the application and runs each private slot in turn, each one between init and
// cleanup. The moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestUpdate)
#include "test_update.moc"
