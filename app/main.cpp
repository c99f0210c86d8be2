// Program entry: the application, the start-up sequence, then the event loop.
#include "ui/auxiliary/about.h"
#include "ui/auxiliary/settings.h"
#include "ui/window1.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char* argv[])
{
    // Qt 6 is always ready for high-density displays; let fractional scales through
    // rather than rounding them.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orbelle"));
    QApplication::setApplicationVersion(QStringLiteral("3.30"));
    QGuiApplication::setDesktopFileName(QStringLiteral("orbelle"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(Module1::orbelle())));

    // Only the program itself keeps settings in the user's file; tests name their own.
    Settings::useUserFile();
    std::unique_ptr<Window1> window = Orbelle::start();
    // "orbelle FILE": a diagram or a CIF, as Open… would open it (QApplication has taken
    // its own options out of argv).
    if (argc > 1)
        window->openArgument(QByteArray(argv[1]));
    // The settings were saved on the way out (Orbelle::start): a second save here, of a
    // closed window, would write another size and could overwrite the first.
    return QApplication::exec();
}
