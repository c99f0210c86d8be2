// WindowPreferences: live drawing settings and the main window's size.
#pragma once

#include "ui/auxiliary/fixedwindow.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class WindowPreferences : public FixedWindow::Dialog {
    Q_OBJECT
public:
    explicit WindowPreferences(QWidget* parent = nullptr);

    // Main-window sizes of the pop-up's rows, in row order.
    struct WindowSize {
        const char* text;
        int width;
        int height;
    };
    // Ratios in lowest terms: the first version called 1200 x 800 "16:10", which is 3:2, and wrote
    // 4:3 as "16:12" and 2:1 as "16:8".
    static constexpr std::array<WindowSize, 8> kWindowSizes{{
        {"640 \u00D7 480 (4:3)", 640, 480},
        {"800 \u00D7 600 (4:3)", 800, 600},
        {"1024 \u00D7 768 (4:3)", 1024, 768},
        {"1200 \u00D7 800 (3:2)", 1200, 800},
        {"1440 \u00D7 900 (8:5)", 1440, 900},
        {"1280 \u00D7 720 (16:9)", 1280, 720},
        {"1920 \u00D7 1080 (16:9)", 1920, 1080},
        {"1200 \u00D7 600 (2:1)", 1200, 600},
    }};

    QGroupBox* GroupBox1() const { return groupBox1_; }
    QGroupBox* GroupBox2() const { return groupBox2_; }
    QGroupBox* GroupBox4() const { return groupBox4_; }
    // Members of the three radio sets, from index 0.
    QRadioButton* RadioButton1(int index) const;
    QRadioButton* RadioButton2(int index) const;
    QRadioButton* RadioButton4(int index) const;
    QLabel* StaticText3() const { return staticText3_; }
    QLabel* StaticText4() const { return staticText4_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label8() const { return label8_; }
    QLabel* StaticText8() const { return staticText8_; }
    QComboBox* PopupMenu1() const { return popupMenu1_; }
    QCheckBox* CheckBoxTimestamp() const { return checkBoxTimestamp_; }
    QCheckBox* CheckBoxStep() const { return checkBoxStep_; }
    QCheckBox* CheckBoxDerived() const { return checkBoxDerived_; }
    // What a new run shows at start (kept with the settings; not live).
    QGroupBox* GroupBox5() const { return groupBox5_; }
    QCheckBox* CheckBoxStartSymbols() const { return checkBoxStartSymbols_; }
    QCheckBox* CheckBoxStartPositions() const { return checkBoxStartPositions_; }
    QCheckBox* CheckBoxStartAll() const { return checkBoxStartAll_; }
    QPushButton* PushButton1() const { return pushButton1_; }

    void PushButton1_Pressed();
    void RadioButton1_ValueChanged(int index);
    void RadioButton2_ValueChanged(int index);
    void CheckBoxTimestamp_ValueChanged();
    void PopupMenu1_SelectionChanged();
    void RadioButton4_ValueChanged(int index);
    void CheckBoxStep_ValueChanged();
    void CheckBoxDerived_ValueChanged();
    void CheckBoxStart_ValueChanged();
    void Opening();

private:
    void addTips();
    void placeBesideMainWindow();
    void selectWindowSizeRow();

    QGroupBox* groupBox1_;
    QGroupBox* groupBox2_;
    QGroupBox* groupBox4_;
    std::array<QRadioButton*, 5> radioButton1_{};
    std::array<QRadioButton*, 5> radioButton2_{};
    std::array<QRadioButton*, 6> radioButton4_{};
    QButtonGroup* set1_;
    QButtonGroup* set2_;
    QButtonGroup* set4_;
    QLabel* staticText3_;
    QLabel* staticText4_;
    QLabel* label2_;
    QLabel* label8_;
    QLabel* staticText8_;
    QComboBox* popupMenu1_;
    QCheckBox* checkBoxTimestamp_;
    QCheckBox* checkBoxStep_;
    QCheckBox* checkBoxDerived_;
    QGroupBox* groupBox5_;
    QCheckBox* checkBoxStartSymbols_;
    QCheckBox* checkBoxStartPositions_;
    QCheckBox* checkBoxStartAll_;
    QPushButton* pushButton1_;
};
