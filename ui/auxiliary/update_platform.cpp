// Qt's network test, Desktop folder and file opening for the update window.
#include "ui/auxiliary/update_platform.h"

#include <QDesktopServices>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

namespace Update {

namespace {
Platform defaults()
{
    Platform p;
    p.hasNetwork = systemHasNetwork;
    p.desktopFolder = systemDesktopFolder;
    p.freeSpace = systemFreeSpace;
    p.openFile = openWithDefaultApplication;
    return p;
}
}  // namespace

Platform& platform()
{
    static Platform current = defaults();
    return current;
}

void reset()
{
    platform() = defaults();
}

// The system's own network information when a backend knows; otherwise any interface
// other than loopback that is up, running and has an address.
bool systemHasNetwork()
{
    if (QNetworkInformation::loadDefaultBackend()) {
        const auto reachability = QNetworkInformation::instance()->reachability();
        if (reachability != QNetworkInformation::Reachability::Unknown)
            return reachability != QNetworkInformation::Reachability::Disconnected;
    }
    const auto needed = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if ((flags & needed) == needed && !(flags & QNetworkInterface::IsLoopBack)
            && !interface.addressEntries().isEmpty())
            return true;
    }
    return false;
}

QString systemDesktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

qint64 systemFreeSpace(const QString& folder)
{
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

void openWithDefaultApplication(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace Update
