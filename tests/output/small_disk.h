// A full disk for the write tests: a small tmpfs mounted over a folder when the test may
// mount one (as root), filled to the last byte; otherwise the tests inject a failing
// device through SafeWrite::setRoomSeam.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class SmallDisk {
public:
    // Mounts a tmpfs of `bytes` over the (empty) folder, when allowed.
    explicit SmallDisk(const QString& folder, qint64 bytes = 64 * 1024) : folder_(folder)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return mounted_; }

    // Takes every byte still free with one file, so the next write fails for want of space.
    bool fill() const
    {
        const QByteArray path = QFile::encodeName(QDir(folder_).filePath(QStringLiteral("filler")));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        for (qsizetype size = block.size(); size > 0; size /= 2)
            while (::write(fd, block.constData(), static_cast<size_t>(size)) == size) {
            }
        ::close(fd);
        return true;
    }

private:
    QString folder_;
    bool mounted_ = false;
};

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}
