// The window's size on a laptop screen of 1366 x 768 (tests/offscreen-1366x768.json): a
// size chosen in Preferences or kept from the last run never puts the status line off the
// screen, and the size the user leaves is the size the next run starts with.
#include "startup_fixture.h"

#include "ui/auxiliary/settings.h"
#include "ui/auxiliary/windowpreferences.h"

#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>

namespace {

// After the fixture's own choice of screen, set before main() makes the application.
const bool kLaptopScreen = [] {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + ORBELLE_LAPTOP_SCREEN_CONFIG);
    return Fixture::kTestScreen;
}();

bool wholeOnScreen(const Window1& window)
{
    const QRect free = window.screen()->availableGeometry();
    const QRect status(window.statusBar()->mapToGlobal(QPoint(0, 0)), window.statusBar()->size());
    return free.contains(window.frameGeometry()) && free.contains(status) && window.StatusLine()->isVisible();
}

QString placeOf(const Window1& window)
{
    const QRect r = window.frameGeometry();
    return QStringLiteral("%1,%2 %3x%4 on %5x%6")
        .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
        .arg(window.screen()->availableGeometry().width()).arg(window.screen()->availableGeometry().height());
}

void quitThroughTheMenu(Window1* window)
{
    QCOMPARE(Fixture::exitCodeAfter([window] { QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier); }), 0);
}

}  // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        const QString path = dir_.filePath(QStringLiteral("%1.ini").arg(QTest::currentDataTag()));
        QFile::remove(path);
        Settings::useFile(path);
    }

    void cleanup()
    {
        delete Toolkit::existing<WindowPreferences>();
        Toolkit::setMainWindow(nullptr);
        Settings::useNoFile();
        Settings::values() = Settings::Values{};
    }

    void theScreenIsALaptops()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
    }

    // Each size Preferences offers: the window takes as much of it as fits, and the next
    // run starts at what it took.
    void preferredSizeFitsAndLasts_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < static_cast<int>(WindowPreferences::kWindowSizes.size()); ++row) {
            const WindowPreferences::WindowSize& size = WindowPreferences::kWindowSizes[static_cast<std::size_t>(row)];
            QTest::addRow("%dx%d", size.width, size.height) << row;
        }
    }

    void preferredSizeFitsAndLasts()
    {
        QFETCH(int, row);
        const WindowPreferences::WindowSize& wanted = WindowPreferences::kWindowSizes[static_cast<std::size_t>(row)];
        QSize left;
        {
            std::unique_ptr<Window1> window = Fixture::startAndPressOK();
            window->Windowpref()->trigger();
            QComboBox* popup = Toolkit::existing<WindowPreferences>()->PopupMenu1();
            popup->setCurrentIndex(row);
            emit popup->activated(row);
            QTRY_VERIFY2(wholeOnScreen(*window), qPrintable(placeOf(*window)));
            left = Toolkit::mainSize();
            QVERIFY(left.width() <= wanted.width && left.height() <= wanted.height);
            // A size that fits is given exactly.
            const QSize chrome = window->frameGeometry().size() - left;
            const QSize room = window->screen()->availableGeometry().size();
            if (wanted.width + chrome.width() <= room.width() && wanted.height + chrome.height() <= room.height())
                QCOMPARE(left, QSize(wanted.width, wanted.height));
            quitThroughTheMenu(window.get());
            Fixture::closeDown<WindowPreferences>(window);
        }
        Settings::values() = Settings::Values{};
        std::unique_ptr<Window1> window = Fixture::startAndPressOK();
        QCOMPARE(Settings::values().window, left);
        QTRY_COMPARE(Toolkit::mainSize(), left);
        QTRY_VERIFY2(wholeOnScreen(*window), qPrintable(placeOf(*window)));
    }
};

QTEST_MAIN(TestSmallScreen)
#include "test_small_screen.moc"
