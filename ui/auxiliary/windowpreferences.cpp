// WindowPreferences: fixed layout, the live handlers and the opening steps.
#include "ui/auxiliary/windowpreferences.h"

#include "engine/module1.h"
#include "render/allelements.h"
#include "ui/auxiliary/fixedwindow.h"
#include "ui/auxiliary/settings.h"
#include "toolkit/toolkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Each radio set is one exclusive group of its own; its members keep a normal font
// inside their bold-captioned group box.
template<std::size_t N>
QButtonGroup* makeSet(QWidget* parent, const char* name, std::array<QRadioButton*, N>& members,
                      const std::array<const char*, N>& captions, const std::array<int, N>& lefts,
                      const std::array<int, N>& widths, int top)
{
    auto* set = new QButtonGroup(parent);
    set->setExclusive(true);
    for (std::size_t i = 0; i < N; ++i) {
        auto* member = new QRadioButton(QString::fromLatin1(captions[i]), parent);
        member->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        member->setGeometry(lefts[i], top, widths[i], 20);
        QFont normal = member->font();
        normal.setBold(false);
        member->setFont(normal);
        set->addButton(member, static_cast<int>(i));
        members[i] = member;
    }
    return set;
}

QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QRect& place, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    FixedWindow::bold(box);
    return box;
}

// Members laid out on the window move into the group box, keeping their place on screen.
template<std::size_t N>
void adopt(QGroupBox* box, const std::array<QRadioButton*, N>& members)
{
    for (QRadioButton* member : members) {
        const QPoint place = member->pos() - box->pos();
        member->setParent(box);
        member->move(place);
        member->show();
    }
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QRect& place, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    return box;
}

void select(QButtonGroup* set, Module1::Integer index)
{
    if (QAbstractButton* member = set->button(static_cast<int>(index)))
        member->setChecked(true);
}

}  // namespace

// The design's 275 x 313 window, and a column on its right for what a new run shows.
WindowPreferences::WindowPreferences(QWidget* parent)
    : FixedWindow::Dialog(parent, "WindowPreferences", QStringLiteral("Preferences"), 466, 313)
{
    groupBox1_ = makeGroupBox(this, "GroupBox1", {9, 5, 257, 64}, QStringLiteral("Line thickness"));
    set1_ = makeSet<5>(this, "RadioButton1", radioButton1_, {"1", "2", "3", "4", "5"},
                       {15, 66, 117, 168, 220}, {32, 32, 32, 32, 32}, 29);
    staticText3_ = FixedWindow::label(this, "StaticText3", {64, 49, 59, 20}, QStringLiteral("default"));
    FixedWindow::greyed(staticText3_);

    groupBox2_ = makeGroupBox(this, "GroupBox2", {9, 74, 257, 64}, QStringLiteral("Font size"));
    set2_ = makeSet<5>(this, "RadioButton2", radioButton2_, {"-2", "-1", "+0", "+1", "+2"},
                       {15, 63, 112, 160, 209}, {43, 43, 50, 45, 43}, 98);
    staticText4_ = FixedWindow::label(this, "StaticText4", {108, 118, 59, 20}, QStringLiteral("default"));
    FixedWindow::greyed(staticText4_);

    label2_ = FixedWindow::label(this, "Label2", {20, 146, 88, 20}, QStringLiteral("Window size"));
    FixedWindow::bold(label2_);
    FixedWindow::greyed(label2_);
    popupMenu1_ = new QComboBox(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    popupMenu1_->setGeometry(111, 145, 150, 20);
    for (const WindowSize& row : kWindowSizes)
        popupMenu1_->addItem(QString::fromUtf8(row.text));

    // Set 4 lives in its group box from the start, so its places are the box's.
    groupBox4_ = makeGroupBox(this, "GroupBox4", {9, 173, 257, 64},
                              QStringLiteral("Saving size times window size"));
    set4_ = makeSet<6>(groupBox4_, "RadioButton4", radioButton4_, {"1/2", "1", "2", "3", "4", "5"},
                       {15 - 9, 60 - 9, 100 - 9, 140 - 9, 180 - 9, 220 - 9},
                       {43, 43, 43, 43, 43, 43}, 197 - 173);
    label8_ = FixedWindow::label(this, "Label8", {176, 217, 59, 20}, QStringLiteral("default"));
    FixedWindow::greyed(label8_);

    checkBoxTimestamp_ = checkBox(this, "CheckBoxTimestamp", {9, 241, 163, 20},
                                  QStringLiteral("Time stamp printing"));
    staticText8_ = FixedWindow::label(this, "StaticText8", {168, 244, 36, 36}, QStringLiteral("Live Edit"));
    staticText8_->setWordWrap(true);
    FixedWindow::greyed(staticText8_);
    checkBoxStep_ = checkBox(this, "CheckBoxStep", {10, 264, 163, 20}, QStringLiteral("Show step index"));
    // Below the Close button, so it may run the window's whole width.
    checkBoxDerived_ = checkBox(this, "CheckBoxDerived", {10, 287, 256, 20},
                                QStringLiteral("Derived elements in colour"));

    groupBox5_ = makeGroupBox(this, "GroupBox5", {275, 5, 182, 92}, QStringLiteral("At start, show"));
    checkBoxStartSymbols_ = checkBox(groupBox5_, "CheckBoxStartSymbols", {8, 24, 170, 20},
                                     QStringLiteral("symmetry elements"));
    checkBoxStartPositions_ = checkBox(groupBox5_, "CheckBoxStartPositions", {8, 46, 170, 20},
                                       QStringLiteral("equivalent positions"));
    checkBoxStartAll_ = checkBox(groupBox5_, "CheckBoxStartAll", {8, 68, 170, 20},
                                 QStringLiteral("all symmetry elements"));
    for (QCheckBox* box : {checkBoxStartSymbols_, checkBoxStartPositions_, checkBoxStartAll_}) {
        QFont normal = box->font();
        normal.setBold(false);
        box->setFont(normal);
    }

    pushButton1_ = FixedWindow::button(this, "PushButton1", {206, 252, 60, 20}, QStringLiteral("Close"));
    pushButton1_->setDefault(true);

    addTips();

    // A radio handler runs when a member becomes selected, not when it is deselected.
    connect(set1_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            RadioButton1_ValueChanged(id);
    });
    connect(set2_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            RadioButton2_ValueChanged(id);
    });
    connect(set4_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            RadioButton4_ValueChanged(id);
    });
    connect(checkBoxTimestamp_, &QCheckBox::toggled, this, &WindowPreferences::CheckBoxTimestamp_ValueChanged);
    connect(checkBoxStep_, &QCheckBox::toggled, this, &WindowPreferences::CheckBoxStep_ValueChanged);
    connect(checkBoxDerived_, &QCheckBox::toggled, this, &WindowPreferences::CheckBoxDerived_ValueChanged);
    for (QCheckBox* box : {checkBoxStartSymbols_, checkBoxStartPositions_, checkBoxStartAll_})
        connect(box, &QCheckBox::toggled, this, &WindowPreferences::CheckBoxStart_ValueChanged);
    // Only a row the user picks resizes the main window.
    connect(popupMenu1_, &QComboBox::activated, this, &WindowPreferences::PopupMenu1_SelectionChanged);
    connect(pushButton1_, &QPushButton::clicked, this, &WindowPreferences::PushButton1_Pressed);

    Opening();
}

QRadioButton* WindowPreferences::RadioButton1(int index) const
{
    return radioButton1_.at(static_cast<std::size_t>(index));
}

QRadioButton* WindowPreferences::RadioButton2(int index) const
{
    return radioButton2_.at(static_cast<std::size_t>(index));
}

QRadioButton* WindowPreferences::RadioButton4(int index) const
{
    return radioButton4_.at(static_cast<std::size_t>(index));
}

// HANDLERS

void WindowPreferences::PushButton1_Pressed()
{
    close();
}

void WindowPreferences::RadioButton1_ValueChanged(int index)
{
    Module1::linethickness = index + 1;
    Toolkit::requestRepaint();
}

void WindowPreferences::RadioButton2_ValueChanged(int index)
{
    Module1::ifont = 2 * (index - 1);
    Toolkit::requestRepaint();
}

// Only saved and printed plots carry the stamp: nothing on screen changes.
void WindowPreferences::CheckBoxTimestamp_ValueChanged()
{
    Module1::istamp = checkBoxTimestamp_->isChecked();
}

// The main window takes the row's size as far as its screen allows: the first version set it
// even past the screen's edge, hiding the status line.
void WindowPreferences::PopupMenu1_SelectionChanged()
{
    const int row = popupMenu1_->currentIndex();
    if (row >= 0 && row < static_cast<int>(kWindowSizes.size())) {
        Toolkit::setMainWidth(kWindowSizes[static_cast<std::size_t>(row)].width);
        Toolkit::setMainHeight(kWindowSizes[static_cast<std::size_t>(row)].height);
        Toolkit::fitMainWindow();
    }
    Toolkit::requestRepaint();
}

void WindowPreferences::RadioButton4_ValueChanged(int index)
{
    Module1::ipf = index;
    Toolkit::requestRepaint();
}

void WindowPreferences::CheckBoxStep_ValueChanged()
{
    Module1::istep = checkBoxStep_->isChecked();
    Toolkit::requestRepaint();
}

// Off draws every element in ink, ready for a black-and-white print.
void WindowPreferences::CheckBoxDerived_ValueChanged()
{
    Module1::derivedcolour = checkBoxDerived_->isChecked();
    Toolkit::requestRepaint();
}

// What the next run shows at start; this run's views stay as the Display menu has them.
void WindowPreferences::CheckBoxStart_ValueChanged()
{
    Settings::Values& kept = Settings::values();
    kept.symbolsAtStart = checkBoxStartSymbols_->isChecked();
    kept.positionsAtStart = checkBoxStartPositions_->isChecked();
    kept.allElementsAtStart = checkBoxStartAll_->isChecked();
}

// Every control says what it changes and whether the views change at once.
void WindowPreferences::addTips()
{
    const QString thickness = QStringLiteral("Width of the lines in the views, in pixels; 2 is the default");
    groupBox1_->setToolTip(thickness);
    for (QRadioButton* b : radioButton1_)
        b->setToolTip(thickness);
    const QString font = QStringLiteral("Size of the labels in the views, in steps of 2 points; +0 is the default");
    groupBox2_->setToolTip(font);
    for (QRadioButton* b : radioButton2_)
        b->setToolTip(font);
    const QString saving = QStringLiteral("Size of saved pictures as a multiple of the window size; 4 is the default");
    groupBox4_->setToolTip(saving);
    for (QRadioButton* b : radioButton4_)
        b->setToolTip(saving);
    staticText3_->setToolTip(thickness);
    staticText4_->setToolTip(font);
    label8_->setToolTip(saving);
    const QString size = QStringLiteral("Size of the drawing area of the main window, as far as the screen allows");
    label2_->setToolTip(size);
    popupMenu1_->setToolTip(size);
    checkBoxTimestamp_->setToolTip(QStringLiteral("Write the date and time under each saved or printed view"));
    checkBoxStep_->setToolTip(QStringLiteral("Show the number of symmetry operations and the lattice "
                                             "centering in the top left corner of each view"));
    checkBoxDerived_->setToolTip(QStringLiteral("Draw the elements your elements imply in orange; "
                                                "off draws everything in black, for printing"));
    staticText8_->setToolTip(QStringLiteral("Changes take effect at once"));
    const QString start = QStringLiteral("What the views show when Orbelle starts; the Display menu "
                                         "switches them during a run");
    groupBox5_->setToolTip(start);
    checkBoxStartSymbols_->setToolTip(QStringLiteral("Show the symmetry-element symbols at start"));
    checkBoxStartPositions_->setToolTip(QStringLiteral("Show the equivalent positions at start, so the "
                                                       "first element visibly does something"));
    checkBoxStartAll_->setToolTip(QStringLiteral("Show every symmetry element of the group at start, "
                                                 "not only those entered"));
    pushButton1_->setToolTip(QStringLiteral("Close Preferences (Enter or Escape); changes are kept"));
}

// OPENING

void WindowPreferences::Opening()
{
    // These steps only show the current values: no handler may run, so no setting is
    // written, nothing repaints and the main window keeps its size.
    const QSignalBlocker quiet1(set1_);
    const QSignalBlocker quiet2(set2_);
    const QSignalBlocker quiet4(set4_);
    const QSignalBlocker quietStamp(checkBoxTimestamp_);
    const QSignalBlocker quietStep(checkBoxStep_);
    const QSignalBlocker quietDerived(checkBoxDerived_);
    const QSignalBlocker quietPopup(popupMenu1_);
    const QSignalBlocker quietStart1(checkBoxStartSymbols_);
    const QSignalBlocker quietStart2(checkBoxStartPositions_);
    const QSignalBlocker quietStart3(checkBoxStartAll_);

    pushButton1_->resize(pushButton1_->width(), 30);
    popupMenu1_->resize(popupMenu1_->width(), 30);
    adopt(groupBox1_, radioButton1_);
    adopt(groupBox2_, radioButton2_);
    placeBesideMainWindow();
    checkBoxTimestamp_->setChecked(Module1::istamp);
    checkBoxStep_->setChecked(Module1::istep);
    checkBoxDerived_->setChecked(Module1::derivedcolour);
    const Settings::Values& kept = Settings::values();
    checkBoxStartSymbols_->setChecked(kept.symbolsAtStart);
    checkBoxStartPositions_->setChecked(kept.positionsAtStart);
    checkBoxStartAll_->setChecked(kept.allElementsAtStart);
    selectWindowSizeRow();
    select(set1_, Module1::linethickness - 1);
    select(set2_, static_cast<Module1::Integer>(static_cast<double>(Module1::ifont) / 2 + 1));
    select(set4_, Module1::ipf);
}

// 15 pixels right of the main window, bottom edges level, pushed left to end at the main
// screen's right edge. Outer rectangles are compared; this window's frame is not known
// before it is shown, so it is taken to be as thick as the main window's.
void WindowPreferences::placeBesideMainWindow()
{
    QWidget* main = Toolkit::mainWindow();
    if (main == nullptr)
        return;
    const QRect outer = main->frameGeometry();
    const QSize frame = outer.size() - main->size();
    const QSize mine = size() + frame;
    const double left = std::min(static_cast<double>(outer.x() + outer.width() + 15),
                                 static_cast<double>(Toolkit::mainScreenWidth() - mine.width()));
    const int top = outer.y() + outer.height() - mine.height();
    move(static_cast<int>(left), top);
}

// Only the width is compared, but for 1200 whose two rows differ in height.
void WindowPreferences::selectWindowSizeRow()
{
    const QSize area = Toolkit::mainSize();
    int row = 2;
    switch (area.width()) {
    case 640: row = 0; break;
    case 800: row = 1; break;
    case 1200: row = area.height() == 600 ? 7 : 3; break;
    case 1440: row = 4; break;
    case 1280: row = 5; break;
    case 1920: row = 6; break;
    default: break;
    }
    popupMenu1_->setCurrentIndex(row);
}
