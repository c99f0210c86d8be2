// Fresh start-ups and window sizes for the main-window and introduction tests.
#pragma once

#include "engine/module1.h"
#include "render/allelements.h"
#include "ui/auxiliary/windowintro.h"
#include "ui/window1.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace Fixture {

// Run by hand with QT_QPA_PLATFORM=offscreen, a test gets the screen ctest gives it
// (tests/offscreen.json); set before main() makes the application.
inline const bool kTestScreen = [] {
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + ORBELLE_OFFSCREEN_CONFIG);
    return true;
}();

// The program as the user finds it after pressing "OK" in the introduction window.
inline std::unique_ptr<Window1> startAndPressOK()
{
    // Start-up leaves the renderer's setting alone; a test starts as the program does.
    Module1::derivedcolour = true;
    std::unique_ptr<Window1> window = Orbelle::start();
    if (WindowIntro* intro = Toolkit::existing<WindowIntro>())
        intro->PushButton1()->click();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("main window did not become active");
    return window;
}

// Ends what startAndPressOK began: the shared window W the test opened, then the main window.
template<class W>
void closeDown(std::unique_ptr<Window1>& window)
{
    delete Toolkit::existing<W>();
    window.reset();
    Toolkit::setMainWindow(nullptr);
}

// Sizes the canvas area and waits until the window's own resize handling has run.
inline bool setArea(const QSize& size)
{
    Toolkit::setMainWidth(size.width());
    Toolkit::setMainHeight(size.height());
    return QTest::qWaitFor([&] { return Toolkit::mainSize() == size; }, 3000);
}

// Runs the real event loop with action queued, and returns its exit code; a loop that
// does not end within five seconds returns 99.
inline int exitCodeAfter(const std::function<void()>& action)
{
    QTimer::singleShot(0, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    return QApplication::exec();
}

// Enters finished elements as the dialogs do, with the repaint the last one asks for.
inline void enter(const QStringList& commands)
{
    for (const QString& c : commands)
        QVERIFY2(Module1::apply_command(c.toStdString()).empty(), qPrintable(c));
    Toolkit::requestRepaint();  // as the last dialog of a chain does
}

}  // namespace Fixture
