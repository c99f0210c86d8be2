// Writing a file so that a failure anywhere, the last flush included, is reported with
// its real reason and leaves the previous file untouched.
#pragma once

#include <QIODevice>
#include <QSaveFile>
#include <QString>

#include <memory>

class QImage;

namespace SafeWrite {

// Writers write to device(); nothing reaches path until commit() has succeeded. A file
// destroyed without commit() is thrown away.
class File {
public:
    explicit File(const QString& path);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Refuses (with the reason) anything but a regular file or a new name at path, a
    // symbolic link followed: a device, a pipe or a folder is never replaced.
    bool open();
    QIODevice* device() const;
    // Flushes and checks before the move into place: QSaveFile::commit() alone reports
    // success when only its last flush failed.
    bool commit();
    void cancel();

    bool failed() const { return !error_.isEmpty(); }
    // Why it failed, in the system's words ("No space left on device").
    QString error() const { return error_; }
    QString path() const { return file_.fileName(); }

private:
    class Relay;
    void fail(const QString& reason);
    QString writeFailure();

    QSaveFile file_;
    std::unique_ptr<Relay> relay_;
    QString error_;
};

// Writes the image in the format; an empty text, or why it failed.
QString writeImage(const QImage& image, const QString& path, const char* format = "png");

// "Could not save /path/ab.png: No space left on device"
QString failureText(const QString& path, const QString& reason);

// SEAM: every file written from now on takes at most `bytes` bytes and then fails as a
// full disk does, for tests that cannot mount a small filesystem. -1 lifts the limit.
void setRoomSeam(qint64 bytes);

}  // namespace SafeWrite
