// Program entry: the application, the start-up sequence, then the event loop.
#include "output/output.h"
#include "ui/auxiliary/about.h"
#include "ui/auxiliary/settings.h"
#include "ui/window1.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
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
    // "orbelle FILE": a diagram or a CIF, as Open… would open it. The name is decoded as
    // orbelle-render decodes it (QApplication has taken its own options out of argv):
    // bytes that do not come back from their text would name another file, or none.
    if (argc > 1) {
        const QByteArray bytes(argv[1]);
        const QString path = QFile::decodeName(bytes);
        if (QFile::encodeName(path) == bytes)
            window->openFile(path);
        else
            Output::tell(QStringLiteral("Could not open “%1”: its name is not valid text in this "
                                        "system's encoding, so no file can be opened by it.")
                             .arg(QFileInfo(path).fileName()));
    }
    // The settings were saved on the way out (Orbelle::start): a second save here, of a
    // closed window, would write another size and could overwrite the first.
    return QApplication::exec();
}
