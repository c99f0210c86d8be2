// WindowLocation: the general position, typed as three fractional coordinates.
#pragma once

#include "ui/dialogs/dialogwindow.h"

#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

namespace Dialogs {

// Reads the leading decimal number of a text, with "." as the decimal point whatever the
// locale: "1/4" reads 1, a text without a number 0. Empty when the number does not fit
// a Single ("1e99").
std::optional<Module1::Single> leadingNumber(const QString& text);

// Replaces the message box that tells the user about a value it cannot use (tests read
// the message); nullptr restores the real one.
void setNoticeSeam(std::function<void(const QString&)> seam);

}  // namespace Dialogs

class WindowLocation : public Dialogs::DialogWindow {
    Q_OBJECT
public:
    explicit WindowLocation(QWidget* parent = nullptr);

    QLabel* Label1() const { return label1_; }
    QLabel* Label3() const { return label3_; }
    QLineEdit* textfield1() const { return textfield1_; }
    QLineEdit* textfield2() const { return textfield2_; }
    QLineEdit* textfield3() const { return textfield3_; }
    QPushButton* PushButton1() const { return pushButton1_; }
    QPushButton* PushButton2() const { return pushButton2_; }

    void Opening();
    void PushButton1_Pressed();
    void PushButton2_Pressed();

private:
    QLabel* label1_;
    QLabel* label3_;
    QLineEdit* textfield1_;
    QLineEdit* textfield2_;
    QLineEdit* textfield3_;
    QPushButton* pushButton1_;
    QPushButton* pushButton2_;
};
