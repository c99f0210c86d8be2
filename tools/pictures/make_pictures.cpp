// Draws the program picture and the key picture with Orbelle's own glyph and marker
// routines. Usage: orbelle-pictures <folder>; writes orbelle.png and orbelle_key.png
// there (resources/ holds the committed output).
#include "engine/module1.h"
#include "output/safefile/safe_file.h"
#include "render/key.h"
#include "render/painter_graphics.h"
#include "render/view.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <functional>

using namespace Module1;

namespace {

QImage keyPicture()
{
    QImage key(kKeyWidth, kKeyHeight, QImage::Format_RGB32);
    key.fill(Qt::white);
    QPainter painter(&key);
    startup(800, 600);
    draw_key(painter);
    return key;
}

// A small diagram as the program's own picture: two pairs of mirrors and the four
// positions they make, drawn by display() itself.
QImage programPicture()
{
    constexpr int kSize = 128;
    QImage picture(kSize, kSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    startup(800, 600);
    istep = false;
    eqpos = 1;
    for (const char* command : {"m10", "m20"})
        apply_command(command);
    canvaswidth = kSize;
    canvasheight = kSize;
    xbord = 24;
    ybord = 24;
    PainterGraphics g(painter);
    clearwin(g);
    display(g, 1);
    return picture;
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QFile::decodeName(argv[1]));
    const QImage key = keyPicture();
    if (const QString e = SafeWrite::writeImage(key, folder.filePath(QStringLiteral("orbelle_key.png")));
        !e.isEmpty()) {
        std::fprintf(stderr, "cannot write orbelle_key.png in %s: %s\n", argv[1], qPrintable(e));
        return 1;
    }
    const QImage program = programPicture();
    if (const QString e = SafeWrite::writeImage(program, folder.filePath(QStringLiteral("orbelle.png")));
        !e.isEmpty()) {
        std::fprintf(stderr, "cannot write orbelle.png in %s: %s\n", argv[1], qPrintable(e));
        return 1;
    }
    return 0;
}
