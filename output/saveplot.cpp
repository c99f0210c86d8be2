// Saving the ab, bc and ca views as PNG pictures, a multiple of the window's size.
#include "output/detail.h"
#include "output/export.h"
#include "output/output.h"
#include "output/safe_file.h"
#include "output/surface.h"

#include "render/painter_graphics.h"
#include "render/view.h"
#include "ui/toolkit.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPainter>
#include <QProgressDialog>
#include <QThread>

#include <array>
#include <vector>
#include <memory>

namespace Output {

QString writePng(const QImage& picture, const QString& path)
{
    return SafeWrite::writeImage(picture, path, "png");
}

namespace {

bool busy = false;

// Three 24-bit pictures, and beside each the 32-bit copy a PNG writer may make of it.
qint64 pictureMemory(qint64 width, qint64 height)
{
    const qint64 line = (std::max<qint64>(width, 1) * 3 + 3) / 4 * 4;
    const qint64 rows = std::max<qint64>(height, 1);
    return 3 * (line * rows + std::max<qint64>(width, 1) * rows * 4);
}

// Each chosen file is written on a worker thread while the next dialog is shown, so the
// window keeps repainting and the writes overlap; a progress dialog shows only when the
// remaining writes take more than a moment.
class Writes {
public:
    void start(const QImage& picture, const QString& path)
    {
        auto job = std::make_unique<Job>();
        job->path = path;
        Job* raw = job.get();
        job->thread.reset(QThread::create([raw, &picture] { raw->error = writePng(picture, raw->path); }));
        job->thread->start();
        jobs_.push_back(std::move(job));
    }

    // Waits for every write; returns the failures in the order the files were chosen.
    QStringList finish()
    {
        QProgressDialog progress(QStringLiteral("Writing the pictures…"), QString(), 0, 0,
                                 Toolkit::mainWindow());
        progress.setWindowTitle(QStringLiteral("Orbelle"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(400);
        progress.setValue(0);
        QStringList failures;
        for (auto& job : jobs_) {
            if (!job->thread->isFinished()) {
                QEventLoop loop;
                QObject::connect(job->thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
                if (!job->thread->isFinished())
                    loop.exec(QEventLoop::ExcludeUserInputEvents);
            }
            job->thread->wait();
            if (!job->error.isEmpty())
                failures << SafeWrite::failureText(job->path, job->error);
        }
        jobs_.clear();
        return failures;
    }

    // No thread may outlive the pictures it reads.
    ~Writes()
    {
        for (auto& job : jobs_)
            job->thread->wait();
    }

private:
    struct Job {
        QString path;
        QString error;
        std::unique_ptr<QThread> thread;
    };
    std::vector<std::unique_ptr<Job>> jobs_;
};

}  // namespace
}  // namespace Output

namespace Module1 {

void saveplot()
{
    using namespace Output::detail;
    using Output::pictureMemory;
    if (Output::busy)
        return;
    Output::busy = true;
    const QDateTime now = QDateTime::currentDateTime();
    const Surface remembered = Surface::current();
    const QSize window = Toolkit::mainSize();

    pf = ipf == 0 ? 0.5 : static_cast<double>(ipf);
    canvaswidth = static_cast<Integer>(window.width() * pf);
    canvasheight = static_cast<Integer>(window.height() * pf);
    if (canvaswidth < canvasheight)
        canvasheight = canvasheight / 2;
    set_borders();
    const QString stamp = stampText(now);

    // 24-bit pictures: the ink 010101 survives exactly, and three pictures of the
    // largest size stay under half a gigabyte.
    std::array<QImage, 3> pictures;
    QString failure = memoryRefusal(pictureMemory(canvaswidth, canvasheight), canvaswidth, canvasheight,
                                    QStringLiteral("Choose a smaller saving size in Preferences, or make "
                                                   "the window smaller."));
    for (int n = 0; n < 3 && failure.isEmpty(); ++n) {
        QImage& picture = pictures[static_cast<std::size_t>(n)];
        picture = QImage(static_cast<int>(std::max<Integer>(canvaswidth, 1)),
                         static_cast<int>(std::max<Integer>(canvasheight, 1)),
                         QImage::Format_RGB888);
        if (picture.isNull()) {
            failure = QStringLiteral("There is not enough memory for pictures of %1 × %2 pixels.")
                          .arg(canvaswidth).arg(canvasheight);
            break;
        }
        picture.fill(Qt::white);
        QPainter painter(&picture);
        PainterGraphics g(painter);
        g.setFontSize(outputFontSize());
        display(g, n + 1, istamp ? stamp : QString(), false);
        drawn(n + 1, g, stamp);
    }
    // The screen's description is back before any dialog, so a repaint behind the
    // dialogs draws the views as they are.
    remembered.restore();
    Toolkit::requestRepaint();

    if (!failure.isEmpty()) {
        tell(failure);
    } else {
        static const char* const views[3] = {"ab", "bc", "ca"};
        const QString stem = Export::fileStem();
        Output::Writes writes;
        for (int n = 0; n < 3; ++n) {
            const QString view = QString::fromLatin1(views[n]);
            const QString path = askSaveFile(QStringLiteral("image/png"),
                                             QStringLiteral("%1-%2.png").arg(stem, view), view);
            if (path.isEmpty())
                continue;
            savefolder = QFileInfo(path).absolutePath().toStdString();
            writes.start(pictures[static_cast<std::size_t>(n)], path);
        }
        for (const QString& failure : writes.finish())
            tell(failure);
    }
    Toolkit::requestRepaint();
    Output::busy = false;
}

}  // namespace Module1
