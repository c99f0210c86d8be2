// WindowExercise: the target's choice, then the exercise started on an empty diagram.
#include "ui/groups/windowexercise.h"

#include "groups/exercise.h"
#include "ui/groups/exerciseui.h"
#include "ui/groups/groupchooser.h"
#include "toolkit/toolkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

WindowExercise::WindowExercise(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WindowExercise"));
    setWindowTitle(QStringLiteral("New exercise"));
    resize(460, 470);

    radioButton1_ = new QRadioButton(QStringLiteral("The &group chosen here:"), this);
    radioButton1_->setObjectName(QStringLiteral("RadioButton1"));
    radioButton1_->setChecked(true);
    chooser_ = new GroupChooser(this);

    radioButton2_ = new QRadioButton(QStringLiteral("A &random group,"), this);
    radioButton2_->setObjectName(QStringLiteral("RadioButton2"));
    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    for (const Groups::Difficulty d : {Groups::Difficulty::Easy, Groups::Difficulty::Medium,
                                       Groups::Difficulty::Hard})
        comboBox1_->addItem(QString::fromStdString(Groups::difficulty_name(d)), static_cast<int>(d));
    checkBox2_ = new QCheckBox(QStringLiteral("in &any setting"), this);
    checkBox2_->setObjectName(QStringLiteral("CheckBox2"));
    label1_ = new QLabel(QStringLiteral("Easy: P with mirrors, 2-fold axes and centres only. Medium: "
                                        "a centring, or glides and 2₁ axes. Hard: both."), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);

    checkBox1_ = new QCheckBox(QStringLiteral("&Hide the group's name until it is built"), this);
    checkBox1_->setObjectName(QStringLiteral("CheckBox1"));
    checkBox1_->setChecked(true);

    pushButton1_ = new QPushButton(QStringLiteral("Start"), this);
    pushButton1_->setObjectName(QStringLiteral("PushButton1"));
    pushButton1_->setDefault(true);
    pushButton2_ = new QPushButton(QStringLiteral("Cancel"), this);
    pushButton2_->setObjectName(QStringLiteral("PushButton2"));

    chooser_->setToolTip(QStringLiteral("Type a number or a symbol in any setting to narrow the list"));
    checkBox1_->setToolTip(QStringLiteral("The status line says only whether the diagram generates the "
                                          "target, until it does or File ▸ Show exercise target"));

    auto* random = new QHBoxLayout;
    random->addWidget(radioButton2_);
    random->addWidget(comboBox1_);
    random->addWidget(checkBox2_);
    random->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(pushButton2_);
    buttons->addWidget(pushButton1_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(radioButton1_);
    layout->addWidget(chooser_, 1);
    layout->addLayout(random);
    layout->addWidget(label1_);
    layout->addWidget(checkBox1_);
    layout->addLayout(buttons);

    // Typing or picking in the list means the list; the difficulty means a random group.
    connect(chooser_->textfield1(), &QLineEdit::textEdited, radioButton1_, [this] { radioButton1_->setChecked(true); });
    connect(chooser_, &GroupChooser::currentChanged, this, [this] {
        if (chooser_->TreeView1()->hasFocus())
            radioButton1_->setChecked(true);
    });
    connect(comboBox1_, &QComboBox::activated, radioButton2_, [this] { radioButton2_->setChecked(true); });
    connect(checkBox2_, &QCheckBox::clicked, radioButton2_, [this] { radioButton2_->setChecked(true); });
    connect(chooser_, &GroupChooser::chooseRequested, this, &WindowExercise::PushButton1_Pressed);
    connect(pushButton1_, &QPushButton::clicked, this, &WindowExercise::PushButton1_Pressed);
    connect(pushButton2_, &QPushButton::clicked, this, &QWidget::close);
}

// The filter, not the first radio button, takes the keys, so a name can be typed at once.
void WindowExercise::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    chooser_->textfield1()->setFocus();
}

void WindowExercise::PushButton1_Pressed()
{
    const auto d = static_cast<Groups::Difficulty>(comboBox1_->currentData().toInt());
    const Groups::Entry* target = radioButton1_->isChecked()
        ? chooser_->chosen()
        : Groups::random_target(d, checkBox2_->isChecked(), ExerciseUi::seed());
    if (target == nullptr) {
        Toolkit::beep();
        return;
    }
    if (!ExerciseUi::start(*target, checkBox1_->isChecked()))
        return;
    emit started();
    close();
}

void WindowExercise::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
