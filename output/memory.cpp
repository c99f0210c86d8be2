// Whether a picture fits in the memory the machine has free, asked before drawing it.
#include "output/detail.h"
#include "output/output.h"

#include <QFile>

namespace Output {

namespace {
AvailableMemory availableSeam;
}  // namespace

void setAvailableMemory(AvailableMemory seam)
{
    availableSeam = std::move(seam);
}

// MemAvailable of /proc/meminfo: what can be had without swapping. -1 where the system
// does not say.
qint64 systemAvailableMemory()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    while (!meminfo.atEnd()) {
        const QByteArray line = meminfo.readLine();
        if (!line.startsWith("MemAvailable:"))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool ok = false;
        const qint64 kib = fields.value(1).toLongLong(&ok);
        return ok ? kib * 1024 : -1;
    }
    return -1;
}

namespace detail {

QString memoryRefusal(qint64 needed, qint64 width, qint64 height, const QString& instead)
{
    const qint64 available = availableSeam ? availableSeam() : systemAvailableMemory();
    // Half of it: the rest of the program and the system go on needing theirs.
    if (available < 0 || needed <= available / 2)
        return {};
    constexpr qint64 kMiB = 1024 * 1024;
    return QStringLiteral("Pictures of %1 × %2 pixels need about %3 MB of memory, more than this "
                          "computer can spare now (%4 MB free).\n%5")
        .arg(width)
        .arg(height)
        .arg((needed + kMiB - 1) / kMiB)
        .arg(available / kMiB)
        .arg(instead);
}

}  // namespace detail
}  // namespace Output
