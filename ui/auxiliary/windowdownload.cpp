// WindowDownload: the version check in the opening steps, waited for behind a small modal
// window, and the archive download with its progress bar.
#include "ui/auxiliary/windowdownload.h"

#include "engine/module1.h"
#include "output/safefile/safe_file.h"
#include "ui/auxiliary/fixedwindow.h"
#include "ui/auxiliary/update_platform.h"
#include "toolkit/toolkit.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVersionNumber>

#include <algorithm>
#include <limits>

namespace {

const QString kNoNetwork = QStringLiteral(
    "Web connection was unsuccessful.\nPlease check network or use a browser to access link.");
const QString kBadReply = QStringLiteral(
    "There is a problem with the update link.\nPlease use a browser to access link.");
const QString kDownloadFailed = QStringLiteral(
    "The download was unsuccessful.\nPlease use a browser to access link.");
const QString kCancelled = QStringLiteral(
    "The update check was cancelled.\nPlease use a browser to access link.");
const QString kNoArchive = QStringLiteral(
    "What the server sent is no zip archive, so it was not saved.\nPlease use a browser to access link.");

// A zip archive begins with a local file header and ends with the end-of-central-directory
// record: 22 bytes and a comment of at most 65535 (PKWARE APPNOTE 4.3.6, 4.3.16).
const QByteArray kZipStart("PK\x03\x04", 4);
const QByteArray kZipEnd("PK\x05\x06", 4);
constexpr qsizetype kZipEndRecord = 22;
constexpr qsizetype kZipLongestEnd = kZipEndRecord + 0xFFFF;

// Whether the bytes end with an end-of-central-directory record whose comment reaches
// exactly to the end, as a whole archive does and a cut one does not.
bool endsAsZip(const QByteArray& tail)
{
    for (qsizetype at = tail.size() - kZipEndRecord; at >= 0; --at) {
        if (!tail.mid(at, 4).startsWith(kZipEnd))
            continue;
        const auto comment = static_cast<qsizetype>(static_cast<unsigned char>(tail[at + 20])
                                                    | static_cast<unsigned char>(tail[at + 21]) << 8);
        if (at + kZipEndRecord + comment == tail.size())
            return true;
    }
    return false;
}

QString megabytes(qint64 bytes)
{
    constexpr qint64 kMiB = 1024 * 1024;
    return QString::number((bytes + kMiB - 1) / kMiB);
}

bool isSuccess(const QVariant& status)
{
    const int code = status.toInt();
    return status.isValid() && code >= 200 && code < 300;
}

// A version reply as the check sees it: none at all, one that is no version file, or
// the text of one.
struct VersionReply {
    enum Kind { Unreached, Unusable, Cancelled, Text } kind;
    QString text;
};

// The version number a text begins with, after white space; null when it begins with none.
// "3.30 December 31, 2021" is 3.30, which is older than 3.100.
QVersionNumber leadingVersion(const QString& text)
{
    return QVersionNumber::fromString(text.trimmed()).normalized();
}

// Shown while the check waits. Modal, so the main window refuses input meanwhile; a loop
// that only excluded input would hold the keys back and run them all afterwards.
class Checking : public QDialog {
public:
    explicit Checking(QWidget* parent) : QDialog(parent, FixedWindow::kFlags)
    {
        setObjectName(QStringLiteral("Checking"));
        setWindowTitle(QStringLiteral("Update"));
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Checking for a newer version…"), this));
        auto* busy = new QProgressBar(this);
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        layout->addWidget(busy);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("Cancel"));
        cancel->setAutoDefault(false);
        layout->addWidget(cancel, 0, Qt::AlignRight);
        setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
        // Cancel, Escape and the close box all end the check.
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
};

// The synchronous GET: waits for the whole reply, at most `timeout`.
VersionReply fetchVersion(QNetworkAccessManager* checker, const QUrl& url,
                          std::chrono::milliseconds timeout)
{
    // TLS certificates are verified (Qt's default, never switched off here).
    QNetworkReply* reply = checker->get(QNetworkRequest(url));
    QEventLoop loop;
    QTimer clock;
    clock.setSingleShot(true);
    bool tooLong = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&clock, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        if (received > WindowDownload::kLongestReply || total > WindowDownload::kLongestReply) {
            tooLong = true;
            loop.quit();
        }
    });
    clock.start(timeout);
    bool cancelled = false;
    Checking checking(Toolkit::mainWindow());
    QObject::connect(&checking, &QDialog::rejected, &loop, [&] {
        cancelled = true;
        reply->abort();
        loop.quit();
    });
    if (!reply->isFinished()) {
        checking.show();
        loop.exec();
    }
    QObject::disconnect(reply, nullptr, &loop, nullptr);
    QObject::disconnect(&checking, nullptr, &loop, nullptr);
    checking.hide();

    VersionReply result{VersionReply::Text, {}};
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (cancelled)
        result.kind = VersionReply::Cancelled;
    else if (tooLong)
        result.kind = VersionReply::Unusable;
    else if (!reply->isFinished())
        result.kind = VersionReply::Unreached;  // timed out
    else if (status.isValid() && !isSuccess(status))
        result.kind = VersionReply::Unusable;
    else if (reply->error() != QNetworkReply::NoError)
        result.kind = VersionReply::Unreached;
    else if (!status.isValid())
        result.kind = VersionReply::Unusable;
    else {
        const QByteArray body = reply->readAll();
        if (body.size() > WindowDownload::kLongestReply)
            result.kind = VersionReply::Unusable;
        else
            result.text = QString::fromUtf8(body);
    }
    if (!reply->isFinished())
        reply->abort();
    reply->deleteLater();
    return result;
}

}  // namespace

WindowDownload::WindowDownload(QWidget* parent)
    : FixedWindow::Dialog(parent, "WindowDownload", QStringLiteral("Update"), 370, 200)
{
    staticText3_ = FixedWindow::label(this, "StaticText3", {17, 13, 100, 20}, QStringLiteral("Orbelle"));
    FixedWindow::bold(staticText3_);
    label1_ = FixedWindow::label(this, "Label1", {280, 4, 88, 38}, QStringLiteral("The Orbelle\nauthors"));
    Toolkit::fitFont(label1_, 12);
    staticText1_ = FixedWindow::label(this, "StaticText1", {17, 43, 341, 75},
                                      QStringLiteral("You are running version"));
    staticText1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    staticText1_->setWordWrap(true);
    // Left of the buttons: where the first layout put it, they hid "…when finished". Its
    // lines keep to that width in a smaller font if they must, wrapping as a last resort.
    staticText2_ = FixedWindow::label(
        this, "StaticText2", {18, 119, 168, 36},
        QStringLiteral("Downloading to desktop...\nThis window will close when finished."));
    staticText2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    staticText2_->setWordWrap(true);
    Toolkit::fitFont(staticText2_, staticText2_->font().pointSizeF());
    staticText2_->setVisible(false);

    pushButton1_ = FixedWindow::button(this, "PushButton1", {192, 119, 80, 20}, QStringLiteral("Close"));
    pushButton2_ = FixedWindow::button(this, "PushButton2", {278, 119, 85, 20}, QStringLiteral("Download"));
    pushButton2_->setDefault(true);
    pushButton2_->setVisible(false);

    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setGeometry(18, 155, 335, 20);
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setVisible(false);

    // Read-only and blended into the window: there to be copied into a web browser.
    editField1_ = new QLineEdit(this);
    editField1_->setObjectName(QStringLiteral("EditField1"));
    editField1_->setGeometry(14, 173, 342, 22);
    editField1_->setFrame(false);
    editField1_->setReadOnly(true);
    editField1_->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette blended = editField1_->palette();
    blended.setColor(QPalette::Base, blended.color(QPalette::Window));
    editField1_->setPalette(blended);

    checker_ = new QNetworkAccessManager(this);
    checker_->setObjectName(QStringLiteral("Checker"));
    fileDownloader_ = new QNetworkAccessManager(this);
    fileDownloader_->setObjectName(QStringLiteral("FileDownloader"));

    connect(pushButton1_, &QPushButton::clicked, this, &WindowDownload::PushButton1_Pressed);
    connect(pushButton2_, &QPushButton::clicked, this, &WindowDownload::PushButton2_Pressed);
    pushButton1_->setToolTip(QStringLiteral("Close this window"));
    pushButton2_->setToolTip(QStringLiteral("Download the newest version to the desktop"));
    editField1_->setToolTip(QStringLiteral("The update page, to copy into a web browser"));
    progressBar1_->setToolTip(QStringLiteral("How much of the download has arrived"));

    Opening();
}

// Closing the window ends its download; the unfinished archive is thrown away.
WindowDownload::~WindowDownload()
{
    stopDownload();
}

void WindowDownload::Opening()
{
    pushButton1_->resize(pushButton1_->width(), 30);
    pushButton2_->resize(pushButton2_->width(), 30);
    editField1_->setText(QString::fromStdString(Module1::websource));
    editField1_->setCursorPosition(0);

    // 10 pixels right of the main window's left edge; vertically centred on it, where
    // a dialog would be put by default.
    if (QWidget* main = Toolkit::mainWindow()) {
        const QRect outer = main->frameGeometry();
        const int frameHeight = outer.height() - main->height();
        move(outer.x() + 10, std::max(outer.center().y() - (height() + frameHeight) / 2, 0));
    }

    const QString V = QString::fromStdString(Module1::version);
    if (!Update::platform().hasNetwork()) {
        showMessage(kNoNetwork);
        return;
    }
    const QUrl url(QString::fromStdString(Module1::websource) + QStringLiteral("orbelle_version.txt"));
    const VersionReply reply = fetchVersion(checker_, url, Update::platform().checkTimeout);
    if (reply.kind == VersionReply::Unreached) {
        showMessage(kNoNetwork);
        return;
    }
    if (reply.kind == VersionReply::Cancelled) {
        showMessage(kCancelled);
        return;
    }
    // "<" marks a web page, such as a server's error page, rather than a version file.
    // Only the number read from the reply is ever shown: the rest could be any text.
    const QVersionNumber online = leadingVersion(reply.text);
    if (reply.kind == VersionReply::Unusable || reply.text.contains(QLatin1Char('<')) || online.isNull()) {
        showMessage(kBadReply);
        return;
    }
    const QString R = online.toString();
    const int order = QVersionNumber::compare(online, leadingVersion(V));
    if (order > 0) {
        showMessage(QStringLiteral("The newest version is ") + R + QStringLiteral(".\nYou are running version ")
                    + V + QStringLiteral(".\n\nDownload latest version to desktop?"));
        pushButton1_->setText(QStringLiteral("Later"));
        pushButton2_->setVisible(true);
    } else if (order < 0) {
        showMessage(QStringLiteral("You are running version ") + V
                    + QStringLiteral("\nwhich is newer than online ") + R + QStringLiteral("."));
    } else {
        QString message = QStringLiteral("You are running version ") + V
                          + QStringLiteral(".\n\nThis 64 bit version of Orbelle is up to date.");
        if (Toolkit::isDarkMode())
            message += QStringLiteral("\nCurrently running in dark mode.");
        showMessage(message);
    }
}

void WindowDownload::showMessage(const QString& message)
{
    staticText1_->setText(message);
}

// HANDLERS

void WindowDownload::PushButton1_Pressed()
{
    close();
}

void WindowDownload::PushButton2_Pressed()
{
    if (isDownloading())
        return;
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setVisible(true);
    staticText2_->setVisible(true);

    const QString folder = Update::platform().desktopFolder();
    const QDir desktop(folder);
    destination_ = std::make_unique<SafeWrite::File>(
        desktop.filePath(QString::fromStdString(Module1::appname) + QStringLiteral(".zip")));
    if (folder.isEmpty() || !desktop.mkpath(QStringLiteral("."))) {
        downloadFailed();
        return;
    }
    if (!destination_->open()) {
        downloadFailed(saveFailure(destination_->path(), destination_->error()));
        return;
    }
    received_ = 0;
    head_.clear();
    tail_.clear();
    QNetworkRequest request(QUrl(QString::fromStdString(Module1::websource + Module1::appname + ".zip")));
    request.setTransferTimeout(static_cast<int>(Update::platform().downloadTimeout.count()));
    download_ = fileDownloader_->get(request);
    connect(download_, &QNetworkReply::metaDataChanged, this, &WindowDownload::checkRoom);
    connect(download_, &QNetworkReply::readyRead, this, &WindowDownload::receive);
    connect(download_, &QNetworkReply::downloadProgress, this,
            &WindowDownload::FileDownloader_ReceivingProgressed);
    connect(download_, &QNetworkReply::finished, this, &WindowDownload::downloadFinished);
}

void WindowDownload::FileDownloader_FileReceived(const QString& file)
{
    Update::platform().openFile(file);
    close();
}

// The maximum is set before the value, which a progress bar ignores when out of range;
// a server that names no size gets a busy bar.
void WindowDownload::FileDownloader_ReceivingProgressed(qint64 received, qint64 total)
{
    if (total <= 0) {
        progressBar1_->setRange(0, 0);
        return;
    }
    int shift = 0;
    while ((total >> shift) > std::numeric_limits<int>::max())
        ++shift;
    progressBar1_->setRange(0, static_cast<int>(total >> shift));
    progressBar1_->setValue(static_cast<int>(std::min(received, total) >> shift));
}

void WindowDownload::closeEvent(QCloseEvent* event)
{
    stopDownload();
    FixedWindow::Dialog::closeEvent(event);
}

// DOWNLOAD

// The announced size against the Desktop's free space, before any byte is written.
void WindowDownload::checkRoom()
{
    if (!download_ || !destination_)
        return;
    const QVariant announced = download_->header(QNetworkRequest::ContentLengthHeader);
    if (!announced.isValid())
        return;
    const qint64 size = announced.toLongLong();
    const qint64 largest = Update::platform().largestArchive;
    QString message;
    if (size > largest) {
        message = QStringLiteral("The server offers %1 MB, more than the %2 MB an Orbelle archive can be, "
                                 "so nothing was downloaded.\nPlease use a browser to access link.")
                      .arg(megabytes(size), megabytes(largest));
    } else {
        const qint64 free = Update::platform().freeSpace(QFileInfo(destination_->path()).absolutePath());
        if (free < 0 || size <= free)
            return;
        message = QStringLiteral("There is not enough room on the desktop for the download: "
                                 "it needs %1 MB and %2 MB are free.")
                      .arg(megabytes(size))
                      .arg(free / (1024 * 1024));
    }
    stopDownload();
    downloadFailed(message);
}

// Stops at the first write that fails, at the first bytes that begin no zip archive and
// past the largest archive.
void WindowDownload::receive()
{
    if (download_ && destination_)
        take(download_->readAll());
}

void WindowDownload::take(const QByteArray& bytes)
{
    received_ += bytes.size();
    if (head_.size() < kZipStart.size())
        head_ += bytes.left(kZipStart.size() - head_.size());
    tail_ += bytes;
    if (tail_.size() > kZipLongestEnd)
        tail_.remove(0, tail_.size() - kZipLongestEnd);
    QString message;
    if (!kZipStart.startsWith(head_))
        message = kNoArchive;
    else if (received_ > Update::platform().largestArchive)
        message = QStringLiteral("The download was stopped: it is larger than the %1 MB an Orbelle archive "
                                 "can be.\nPlease use a browser to access link.")
                      .arg(megabytes(Update::platform().largestArchive));
    else if (destination_->device()->write(bytes) != bytes.size())
        message = saveFailure(destination_->path(), destination_->error());
    if (!message.isEmpty()) {
        stopDownload();
        downloadFailed(message);
    }
}

QString WindowDownload::refusal(qint64 announced) const
{
    if (announced >= 0 && received_ != announced)
        return QStringLiteral("The download did not arrive whole: %1 of %2 bytes came.\n"
                              "Please use a browser to access link.")
            .arg(received_)
            .arg(announced);
    if (head_ != kZipStart || !endsAsZip(tail_))
        return kNoArchive;
    return {};
}

// Only a complete, successful reply replaces the file on the Desktop.
void WindowDownload::downloadFinished()
{
    QNetworkReply* reply = download_.data();
    download_.clear();
    reply->deleteLater();
    const bool whole = reply->error() == QNetworkReply::NoError
                       && isSuccess(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute));
    if (!whole) {
        downloadFailed();
        return;
    }
    take(reply->readAll());
    if (!destination_)
        return;  // refused on its last bytes
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    // Decoded content has another length than the one announced for the transfer.
    const bool encoded = reply->hasRawHeader("Content-Encoding")
                         && reply->rawHeader("Content-Encoding").trimmed().toLower() != "identity";
    const QString refused = refusal(announced.isValid() && !encoded ? announced.toLongLong() : -1);
    if (!refused.isEmpty()) {
        downloadFailed(refused);
        return;
    }
    if (!destination_->commit()) {
        downloadFailed(saveFailure(destination_->path(), destination_->error()));
        return;
    }
    const QString file = destination_->path();
    destination_.reset();
    FileDownloader_FileReceived(file);
}

QString WindowDownload::saveFailure(const QString& path, const QString& reason)
{
    return QStringLiteral("The download could not be saved: %1.\n%2").arg(reason, QDir::toNativeSeparators(path));
}

void WindowDownload::downloadFailed(const QString& message)
{
    destination_.reset();
    progressBar1_->setVisible(false);
    staticText2_->setVisible(false);
    showMessage(message.isEmpty() ? kDownloadFailed : message);
}

void WindowDownload::stopDownload()
{
    if (QNetworkReply* reply = download_.data()) {
        download_.clear();
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    destination_.reset();
}
