// What the update window needs from the system: the network test, the time-outs of its
// two requests, the largest archive, the Desktop folder and its free space, and opening a file. Qt's own are
// the default; tests replace single members and call reset() afterwards.
#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace Update {

struct Platform {
    std::function<bool()> hasNetwork;
    std::function<QString()> desktopFolder;
    // Bytes free for a new file in the folder; -1 when unknown.
    std::function<qint64(const QString& folder)> freeSpace;
    // Opens the file with the desktop's default application for it.
    std::function<void(const QString& path)> openFile;
    // The whole version request may take this long.
    std::chrono::milliseconds checkTimeout{30000};
    // The download gives up when no data has come for this long.
    std::chrono::milliseconds downloadTimeout{60000};
    // The largest archive taken: Orbelle's is a few megabytes, and anything past this is
    // not it, whatever the server says.
    qint64 largestArchive = 64 * 1024 * 1024;
};

Platform& platform();
void reset();

// The defaults.
bool systemHasNetwork();
QString systemDesktopFolder();
qint64 systemFreeSpace(const QString& folder);
void openWithDefaultApplication(const QString& path);

}  // namespace Update
