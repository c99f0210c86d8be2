// WindowLocation: the general position, typed as three fractional coordinates.
#pragma once

#include "ui/dialogs/dialogwindow.h"

#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

namespace Dialogs {

// A coordinate as typed: a decimal number with "." as the point whatever the locale
// ("0.25", ".5", "-1e-2") or a fraction of whole numbers ("1/3", "-1/4"), with spaces
// around it. The first version read the leading number only, so "1/3" gave 1 and "abc" 0; a
// student typing a fraction got a wrong position without a word.
struct Coordinate {
    std::optional<Module1::Single> value;  // empty when the text is refused
    QString problem;                       // why, as the end of a sentence: "is empty"
};
Coordinate readCoordinate(const QString& text);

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
