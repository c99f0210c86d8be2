// Saving the ab, bc and ca views as PNG pictures, a multiple of the window's size.
#include "output/detail.h"
#include "output/export/export.h"
#include "output/output.h"
#include "output/png_stream.h"
#include "output/safefile/safe_file.h"
#include "output/surface.h"

#include "render/painter_graphics.h"
#include "render/scene.h"
#include "render/view.h"
#include "toolkit/toolkit.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPainter>
#include <QProgressDialog>
#include <QThread>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstring>
#include <array>
#include <memory>
#include <vector>

namespace Output {

QString writePng(const QImage& picture, const QString& path)
{
    return SafeWrite::writeImage(picture, path, "png");
}

namespace {

bool busy = false;
int bandRowsSeam = 0;

// A band of about 4 MB: small beside the picture, large enough that the calls crossing
// it are drawn only a few dozen times.
constexpr qint64 kBandBytes = 4 * 1024 * 1024;
// The arranged calls of a view, libpng's and zlib's buffers: generously, per picture.
constexpr qint64 kPerPicture = 4 * 1024 * 1024;

qint64 lineBytes(qint64 width)
{
    return (std::max<qint64>(width, 1) * 3 + 3) / 4 * 4;  // QImage's 24-bit rows
}

int bandRows(qint64 width, qint64 height)
{
    const qint64 rows = bandRowsSeam > 0 ? bandRowsSeam : kBandBytes / lineBytes(width);
    return static_cast<int>(std::clamp<qint64>(rows, 1, std::max<qint64>(height, 1)));
}

// Three pictures may be written at once, each holding one band and its encoder.
qint64 pictureMemory(qint64 width, qint64 height)
{
    return 3 * (bandRows(width, height) * lineBytes(width) + 2 * (lineBytes(width) + 1) + kPerPicture);
}

// The address space of a whole 24-bit picture, of which only the band being drawn is ever
// backed by memory: drawing at the picture's own coordinates, clipped to the band, gives
// exactly the pixels of drawing the whole picture (a translated painter does not: shapes
// above the band reach negative coordinates, which the rasterizer rounds differently).
class SparsePicture {
public:
    SparsePicture(int width, int height)
        : line_(lineBytes(width)), bytes_(static_cast<std::size_t>(line_) * static_cast<std::size_t>(height))
    {
#ifdef Q_OS_UNIX
        void* p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED)
            return;
        data_ = static_cast<uchar*>(p);
        image_ = QImage(data_, width, height, static_cast<qsizetype>(line_), QImage::Format_RGB888);
#else
        // Elsewhere the picture is held whole: the same pixels, without the memory saving.
        image_ = QImage(width, height, QImage::Format_RGB888);
        data_ = image_.isNull() ? nullptr : image_.bits();
        line_ = image_.bytesPerLine();
#endif
    }
    ~SparsePicture()
    {
        image_ = QImage();
#ifdef Q_OS_UNIX
        if (data_ != nullptr)
            munmap(data_, bytes_);
#endif
    }
    SparsePicture(const SparsePicture&) = delete;
    SparsePicture& operator=(const SparsePicture&) = delete;

    QImage& image() { return image_; }
    uchar* row(int y) const { return data_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(line_); }
    // Gives the memory of rows [top, top + rows) back, whole pages only.
    void release([[maybe_unused]] int top, [[maybe_unused]] int rows) const
    {
#ifdef Q_OS_UNIX
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto first = (reinterpret_cast<std::uintptr_t>(row(top)) + page - 1) / page * page;
        const auto last = reinterpret_cast<std::uintptr_t>(row(top + rows)) / page * page;
        if (last > first)
            madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#endif
    }

private:
    qint64 line_;
    std::size_t bytes_;
    uchar* data_ = nullptr;
    QImage image_;
};

// Draws the arranged view band by band, each band given only the calls that reach it,
// and streams its rows into the PNG; the whole picture is never in memory.
QString writeBanded(const Module1::Scene& scene, int width, int height, const QString& path)
{
    SafeWrite::File file(path);
    if (!file.open())
        return file.error();
    SparsePicture picture(width, height);
    if (picture.image().isNull()) {
        file.cancel();
        return QStringLiteral("not enough memory for a picture of %1 × %2 pixels").arg(width).arg(height);
    }
    const int rows = bandRows(width, height);
    PngStream png(*file.device(), width, height, picture.image().dotsPerMeterX());
    bool written = true;
    for (int top = 0; top < height && written; top += rows) {
        const int n = std::min(rows, height - top);
        std::memset(picture.row(top), 0xFF, static_cast<std::size_t>(picture.row(top + n) - picture.row(top)));
        {
            QPainter painter(&picture.image());
            painter.setClipRect(QRect(0, top, width, n));
            Module1::PainterGraphics g(painter);
            scene.drawOn(g, QRectF(0, top, width, n));
        }
        written = png.write(picture.row(top), picture.image().bytesPerLine(), n);
        picture.release(top, n);
    }
    if (!written || !png.finish()) {
        // The device's own reason comes first: the encoder only knows that a write failed.
        const QString reason = file.failed() ? file.error()
            : !png.error().isEmpty()         ? png.error()
                                             : file.device()->errorString();
        file.cancel();
        return reason;
    }
    if (!file.commit())
        return file.error();
    return {};
}

// Each chosen file is drawn and written on a worker thread while the next dialog is shown,
// so the window keeps repainting and the writes share the cores; a progress dialog shows
// only when the remaining writes take more than a moment.
class Writes {
public:
    void start(const Module1::Scene& scene, int width, int height, const QString& path)
    {
        auto job = std::make_unique<Job>();
        job->path = path;
        Job* raw = job.get();
        job->thread.reset(QThread::create([raw, &scene, width, height] {
            raw->error = writeBanded(scene, width, height, raw->path);
        }));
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

    // No thread may outlive the views it draws.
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

void setBandRows(int rows)
{
    bandRowsSeam = std::max(rows, 0);
}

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
    const int width = static_cast<int>(std::max<Integer>(canvaswidth, 1));
    const int height = static_cast<int>(std::max<Integer>(canvasheight, 1));

    // The three views are arranged before the first dialog, so the files show one moment
    // and one stamp; each is drawn in bands as its file is written. Text is measured on a
    // 24-bit picture as the bands draw it.
    std::array<std::unique_ptr<Scene>, 3> views;
    QImage measure(1, 1, QImage::Format_RGB888);
    QPainter measurePainter(&measure);
    const QString failure = memoryRefusal(pictureMemory(width, height), canvaswidth, canvasheight,
                                          QStringLiteral("Choose a smaller saving size in Preferences, or make "
                                                         "the window smaller."));
    for (int n = 0; n < 3 && failure.isEmpty(); ++n) {
        PainterGraphics g(measurePainter);
        g.setFontSize(outputFontSize());
        views[static_cast<std::size_t>(n)] = compose(g, n + 1, istamp ? stamp : QString(), false);
        drawn(n + 1, g, stamp);
    }
    // The screen's description is back before any dialog, so a repaint behind the
    // dialogs draws the views as they are.
    remembered.restore();
    Toolkit::requestRepaint();

    if (!failure.isEmpty()) {
        tell(failure);
    } else {
        const QString stem = Export::fileStem();
        Output::Writes writes;
        for (int n = 0; n < 3; ++n) {
            const QString view = Export::name(n + 1);
            const QString path = askSaveFile(QStringLiteral("image/png"),
                                             QStringLiteral("%1-%2.png").arg(stem, view), view);
            if (path.isEmpty())
                continue;
            savefolder = QFileInfo(path).absolutePath().toStdString();
            writes.start(*views[static_cast<std::size_t>(n)], width, height, path);
        }
        for (const QString& failure : writes.finish())
            tell(failure);
    }
    Toolkit::requestRepaint();
    Output::busy = false;
}

}  // namespace Module1
