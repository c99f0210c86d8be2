// WindowIntro: the greeting at start-up, and the About box later.
#pragma once

#include "ui/auxiliary/fixedwindow.h"
#include "toolkit/toolkit.h"

class QLabel;
class QPushButton;

namespace Module1 {
class Graphics;
}

class WindowIntro : public FixedWindow::Dialog {
    Q_OBJECT
public:
    explicit WindowIntro(QWidget* parent = nullptr);

    Toolkit::Canvas* Canvas1() const { return canvas1_; }
    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label3() const { return label3_; }
    QLabel* Label7() const { return label7_; }
    QPushButton* PushButton1() const { return pushButton1_; }
    QPushButton* PushButton2() const { return pushButton2_; }

    void Canvas1_Paint(Module1::Graphics& g);
    void PushButton2_Pressed();
    void PushButton1_Pressed();
    void Activated();
    void Opening();
    void Deactivated();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Toolkit::Canvas* canvas1_;
    QLabel* label1_;
    QLabel* label2_;
    QLabel* label3_;
    QLabel* label7_;
    QPushButton* pushButton1_;
    QPushButton* pushButton2_;
};
