// The safe write: a relay between the writers and QSaveFile keeps the first failure.
#include "output/safefile/safe_file.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QBuffer>
#include <QImageWriter>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace SafeWrite {

namespace {
std::atomic<qint64> room{-1};

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
}  // namespace

void setRoomSeam(qint64 bytes)
{
    room = bytes;
}

// Unbuffered, so every write reaches the file at once and its failure is seen at once.
class File::Relay : public QIODevice {
public:
    Relay(File& owner, qint64 room) : owner_(owner), room_(room) {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        if (owner_.failed())
            return -1;
        if (room_ >= 0 && written_ + length > room_) {
            owner_.fail(systemText(ENOSPC));
            return -1;
        }
        const qint64 done = owner_.file_.write(data, length);
        if (done != length) {
            owner_.fail(owner_.writeFailure());
            return -1;
        }
        written_ += done;
        return done;
    }

private:
    File& owner_;
    qint64 room_;
    qint64 written_ = 0;
};

File::File(const QString& path) : file_(path) {}

File::~File()
{
    if (file_.isOpen())
        file_.cancelWriting();
}

namespace {

// Writing replaces what is at path with a new file: right for a file, wrong for anything
// else a name (or a symbolic link) may lead to. Why not, or an empty text.
QString notAFile(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};  // a new name
    switch (info.st_mode & S_IFMT) {
    case S_IFREG:
        return {};
    case S_IFDIR:
        return QStringLiteral("it is a folder, not a file");
    case S_IFIFO:
        return QStringLiteral("it is a named pipe, not a file");
    case S_IFSOCK:
        return QStringLiteral("it is a socket, not a file");
    default:
        return QStringLiteral("it is a device, not a file");
    }
}

}  // namespace

bool File::open()
{
    if (const QString reason = notAFile(file_.fileName()); !reason.isEmpty()) {
        fail(reason);
        return false;
    }
    if (!file_.open(QIODevice::WriteOnly)) {
        fail(file_.errorString());
        return false;
    }
    relay_ = std::make_unique<Relay>(*this, room.load());
    relay_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

QIODevice* File::device() const
{
    return relay_.get();
}

bool File::commit()
{
    if (!file_.isOpen()) {
        if (!failed())
            fail(QStringLiteral("the file is not open"));
        return false;
    }
    if (!failed() && (!file_.flush() || file_.error() != QFileDevice::NoError))
        fail(writeFailure());
    if (failed()) {
        file_.cancelWriting();
        file_.commit();  // closes, and removes the temporary file
        return false;
    }
    if (!file_.commit()) {
        fail(file_.errorString());
        return false;
    }
    return true;
}

void File::cancel()
{
    if (file_.isOpen()) {
        file_.cancelWriting();
        file_.commit();
    }
}

// Qt names no reason ("Unknown error") when the system took only part of a write. One
// more byte at the end of the temporary file, which is thrown away, makes the system say it.
QString File::writeFailure()
{
    const int fd = file_.handle();
    const char byte = 0;
    if (fd >= 0 && ::lseek(fd, 0, SEEK_END) >= 0 && ::write(fd, &byte, 1) < 0)
        return systemText(errno);
    return file_.errorString();
}

void File::fail(const QString& reason)
{
    if (error_.isEmpty())
        error_ = reason.isEmpty() ? QStringLiteral("the write failed") : reason;
}

QString writeImage(const QImage& image, const QString& path, const char* format)
{
    // Encoded in memory first: an encoder that meets a full disk itself prints its own
    // complaint besides the reason given here. The encoded picture is small beside the image.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        return writer.errorString();
    File file(path);
    if (!file.open())
        return file.error();
    file.device()->write(encoded);
    if (!file.commit())
        return file.error();
    return {};
}

QString failureText(const QString& path, const QString& reason)
{
    return QStringLiteral("Could not save %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace SafeWrite
