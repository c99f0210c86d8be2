// WindowPoint and WindowCenter: the point of an axis or inversion centre, and the
// lattice centering.
#pragma once

#include "ui/dialogs/elementwindow.h"

#include <array>

class WindowPoint : public Dialogs::ElementWindow {
    Q_OBJECT
public:
    explicit WindowPoint(QWidget* parent = nullptr);

    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    // GroupBox1..3 hold x, y and z; RadioButton1..9 are 0, 1/4, 1/2 of each in turn.
    QGroupBox* GroupBox(int n) const { return groupBoxes_[static_cast<std::size_t>(n - 1)]; }
    QRadioButton* RadioButton(int n) const { return radioButtons_[static_cast<std::size_t>(n - 1)]; }

    void Opening();
    void PushButton1_Pressed() override;

private:
    // Quarters 0..2 chosen in group box g (1..3).
    int quarters(int g) const;

    QLabel* label1_;
    QLabel* label2_;
    std::array<QGroupBox*, 3> groupBoxes_{};
    std::array<QRadioButton*, 9> radioButtons_{};
};

class WindowCenter : public Dialogs::ElementWindow {
    Q_OBJECT
public:
    explicit WindowCenter(QWidget* parent = nullptr);

    QLabel* Label1() const { return label1_; }
    QGroupBox* GroupBox1() const { return groupBox1_; }
    // RadioButton1..6: P, A, B, C, I, F.
    QRadioButton* RadioButton(int n) const { return radioButtons_[static_cast<std::size_t>(n - 1)]; }

    void Opening();
    void PushButton1_Pressed() override;

private:
    QLabel* label1_;
    QGroupBox* groupBox1_;
    std::array<QRadioButton*, 6> radioButtons_{};
};
