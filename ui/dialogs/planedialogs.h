// WindowLine, WindowPlane and WindowGlide: the axis, plane position and glide direction
// of an element.
#pragma once

#include "ui/dialogs/elementwindow.h"

#include <QRect>

#include <array>
#include <vector>

namespace Dialogs {

// A question, one group box of choices, OK and Cancel: the shape the three windows share.
class ThreeChoiceWindow : public ElementWindow {
    Q_OBJECT
public:
    QLabel* Label1() const { return label1_; }
    QGroupBox* GroupBox1() const { return groupBox1_; }

protected:
    struct Layout {
        const char* name;
        const char* title;
        QSize size;
        QRect label1;
        const char* question;
        QRect groupBox1;
        // In the order they stand in, left to right.
        std::vector<const char*> buttonNames;
        std::vector<QRect> buttons;
        std::vector<const char*> captions;
        QRect pushButton1;
    };
    ThreeChoiceWindow(QWidget* parent, const Layout& layout);

    QRadioButton* choice(int i) const { return choices_[static_cast<std::size_t>(i)]; }
    // 0 for the first button from the left, 1 for the second, and so on.
    int chosen() const;

private:
    QLabel* label1_;
    QGroupBox* groupBox1_;
    std::vector<QRadioButton*> choices_;
};

}  // namespace Dialogs

class WindowLine : public Dialogs::ThreeChoiceWindow {
    Q_OBJECT
public:
    explicit WindowLine(QWidget* parent = nullptr);

    QRadioButton* Radiobutton1() const { return choice(0); }
    QRadioButton* Radiobutton2() const { return choice(1); }
    QRadioButton* Radiobutton3() const { return choice(2); }

    void Opening();
    void PushButton1_Opening();
    void PushButton1_Pressed() override;
};

class WindowPlane : public Dialogs::ThreeChoiceWindow {
    Q_OBJECT
public:
    explicit WindowPlane(QWidget* parent = nullptr);

    QLabel* Label2() const { return label2_; }
    // 0, 1/4 and 1/2; the eighths 1/8 and 3/8 stand between them.
    QRadioButton* RadioButton1() const { return choice(0); }
    QRadioButton* RadioButton2() const { return choice(2); }
    QRadioButton* RadioButton3() const { return choice(4); }
    QRadioButton* RadioButton4() const { return choice(1); }
    QRadioButton* RadioButton5() const { return choice(3); }

    void Opening();
    void PushButton1_Pressed() override;

private:
    QLabel* label2_;
};

class WindowGlide : public Dialogs::ThreeChoiceWindow {
    Q_OBJECT
public:
    explicit WindowGlide(QWidget* parent = nullptr);

    QRadioButton* RadioButton1() const { return choice(0); }
    QRadioButton* RadioButton2() const { return choice(1); }
    QRadioButton* RadioButton3() const { return choice(2); }
    QRadioButton* RadioButton4() const { return choice(3); }  // d, the diamond glide

    void Opening();
    void PushButton1_Pressed() override;
};
