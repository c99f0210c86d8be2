// WindowDownload: asks the update server for the newest version and downloads it.
#pragma once

#include "ui/auxiliary/fixedwindow.h"

#include <QByteArray>
#include <QPointer>

#include <memory>

class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;

namespace SafeWrite {
class File;
}

class WindowDownload : public FixedWindow::Dialog {
    Q_OBJECT
public:
    explicit WindowDownload(QWidget* parent = nullptr);
    ~WindowDownload() override;

    // The most of a version reply that is read; anything longer is no version file.
    static constexpr qint64 kLongestReply = 1024;

    QLabel* StaticText3() const { return staticText3_; }
    QLabel* Label1() const { return label1_; }
    QLabel* StaticText1() const { return staticText1_; }
    QPushButton* PushButton1() const { return pushButton1_; }
    QPushButton* PushButton2() const { return pushButton2_; }
    QLabel* StaticText2() const { return staticText2_; }
    QProgressBar* ProgressBar1() const { return progressBar1_; }
    QLineEdit* EditField1() const { return editField1_; }
    QNetworkAccessManager* Checker() const { return checker_; }
    QNetworkAccessManager* FileDownloader() const { return fileDownloader_; }
    bool isDownloading() const { return !download_.isNull(); }

    void PushButton1_Pressed();
    void PushButton2_Pressed();
    void FileDownloader_FileReceived(const QString& file);
    void FileDownloader_ReceivingProgressed(qint64 received, qint64 total);
    void Opening();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showMessage(const QString& message);
    void checkRoom();
    void receive();
    void take(const QByteArray& bytes);
    void downloadFinished();
    // An empty message: the download's own words for a failed transfer.
    void downloadFailed(const QString& message = {});
    static QString saveFailure(const QString& path, const QString& reason);
    // Why what arrived is not the archive to put on the Desktop, or an empty text.
    QString refusal(qint64 announced) const;
    void stopDownload();

    QLabel* staticText3_;
    QLabel* label1_;
    QLabel* staticText1_;
    QLabel* staticText2_;
    QPushButton* pushButton1_;
    QPushButton* pushButton2_;
    QProgressBar* progressBar1_;
    QLineEdit* editField1_;
    QNetworkAccessManager* checker_;
    QNetworkAccessManager* fileDownloader_;
    QPointer<QNetworkReply> download_;
    // The archive grows in a temporary file beside its place on the Desktop and takes
    // that place only when it has arrived whole.
    std::unique_ptr<SafeWrite::File> destination_;
    // What has arrived: its length, its first bytes and its last (where a zip archive
    // ends with the record of its contents).
    qint64 received_ = 0;
    QByteArray head_, tail_;
};
