// WindowExercise: File ▸ New exercise…, choosing the target group (typed, from the list, or
// at random of a difficulty) and whether the student sees its name.
#pragma once

#include <QWidget>

class GroupChooser;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class WindowExercise : public QWidget {
    Q_OBJECT
public:
    explicit WindowExercise(QWidget* parent = nullptr);

    // "The group chosen here", with the list below it.
    QRadioButton* RadioButton1() const { return radioButton1_; }
    GroupChooser* Chooser() const { return chooser_; }
    // "A random group", of the difficulty in ComboBox1 (easy, medium, hard), in any
    // setting when CheckBox2 is ticked, in the standard settings otherwise.
    QRadioButton* RadioButton2() const { return radioButton2_; }
    QComboBox* ComboBox1() const { return comboBox1_; }
    QCheckBox* CheckBox2() const { return checkBox2_; }
    // "Hide the group's name until it is built", ticked at first.
    QCheckBox* CheckBox1() const { return checkBox1_; }
    QPushButton* PushButton1() const { return pushButton1_; }  // Start
    QPushButton* PushButton2() const { return pushButton2_; }  // Cancel

    // "Start": a new diagram with the chosen target; beeps when none is chosen.
    void PushButton1_Pressed();

signals:
    void started();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* radioButton1_;
    GroupChooser* chooser_;
    QRadioButton* radioButton2_;
    QComboBox* comboBox1_;
    QCheckBox* checkBox2_;
    QLabel* label1_;
    QCheckBox* checkBox1_;
    QPushButton* pushButton1_;
    QPushButton* pushButton2_;
};
