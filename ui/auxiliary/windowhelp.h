// WindowHelp: the help page shipped with the program, "Orbelle Help" (F1).
#pragma once

#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

class WindowHelp : public QWidget {
    Q_OBJECT
public:
    // The page, from the program's resources: no network is ever asked.
    static const QUrl kPage;

    explicit WindowHelp(QWidget* parent = nullptr);

    QTextBrowser* TextBrowser1() const { return textBrowser1_; }
    QPushButton* PushButton1() const { return pushButton1_; }

protected:
    // Escape closes, as in the other small windows.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void follow(const QUrl& link);

    QTextBrowser* textBrowser1_;
    QPushButton* pushButton1_;
};
